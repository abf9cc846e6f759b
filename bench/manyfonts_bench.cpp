// A custom RTF text with many fonts, each used once (as text pasted together
// from many sources can be): read, placed in the custom text template, laid
// out on pages and written as PDF, or as RTF and DOCX. Every distinct font is a character format
// of its own; linear cost shows as a constant "fonts/s" from the smallest
// count to the largest.
#include "engine/docx/docxexport.h"
#include "engine/report.h"
#include "engine/rtf/rtfexport.h"
#include "engine/rtf/rtfreader.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

QByteArray rtfWithFonts(int fonts)
{
    QByteArray table = "{\\fonttbl";
    QByteArray body;
    for (int i = 0; i < fonts; ++i) {
        const QByteArray n = QByteArray::number(i);
        table += "{\\f" + n + " Schrift " + n + ";}";
        body += "\\f" + n + " Wort" + n + ' ';
        if (i % 40 == 39)
            body += "\\par\n";
    }
    return "{\\rtf1\\ansi" + table + "}\\fs20 " + body + "\\par}";
}

enum Stage { Read, Layout, Pdf, Word };

void BM_ManyFonts(benchmark::State &bench)
{
    const auto stage = Stage(bench.range(0));
    const int fonts = int(bench.range(1));
    const QByteArray rtf = rtfWithFonts(fonts);
    QTemporaryDir dir;
    for (auto _ : bench) {
        QTextDocument document;
        engine::readRtf(rtf, document);
        if (stage == Read)
            continue;
        engine::Report report;
        report.loadFromFile(QStringLiteral(BRIXTAL_SAMPLE "/../templates/RTF_Import.fr3"));
        report.setRichDocument(QStringLiteral("Rich"), document);
        report.prepare();
        bench.counters["pages"] = report.preparedPageCount();
        if (stage == Layout)
            continue;
        if (stage == Word) {
            benchmark::DoNotOptimize(report.exportWith(engine::rtfExporter(), dir.filePath(QStringLiteral("fonts.rtf"))).ok);
            benchmark::DoNotOptimize(report.exportWith(engine::docxExporter(), dir.filePath(QStringLiteral("fonts.docx"))).ok);
            continue;
        }
        engine::PdfExportOptions options;
        options.openAfterExport = false;
        benchmark::DoNotOptimize(report.exportPdf(dir.filePath(QStringLiteral("fonts.pdf")), options).ok);
    }
    bench.SetComplexityN(fonts);
    bench.counters["fonts/s"] = benchmark::Counter(double(fonts), benchmark::Counter::kIsRate);
}

void counts(benchmark::internal::Benchmark *b)
{
    for (int stage : {Read, Layout, Pdf, Word})
        for (int fonts : {1000, 2500, 5000, 10000, 20000})
            b->Args({stage, fonts});
}

BENCHMARK(BM_ManyFonts)->Apply(counts)->ArgNames({"stage", "fonts"})->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

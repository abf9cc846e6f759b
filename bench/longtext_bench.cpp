// Long texts, with their cost as they grow: one memo (a text block) and one
// custom RTF text, each holding one line of words (one paragraph) or a
// single word, and a custom text of many empty paragraphs, laid out on pages
// and written as PDF.
// Linear cost shows as a constant rate ("MB/s", "paragraphs/s") from the
// smallest size to the largest; the memo is cut at the engine's memo limit,
// so its cost stops growing there.
#include "engine/report.h"
#include "engine/rtf/rtfreader.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

enum Shape { Words, OneWord };

// bytes of text of the shape: words with blanks (a paragraph, which the
// layout breaks into lines), or one word.
QByteArray text(Shape shape, qsizetype bytes)
{
    const QByteArray sentence = shape == OneWord ? QByteArray("x")
                                                 : QByteArray("Daemmung der Fassade verringert Waermebruecken ");
    QByteArray out;
    out.reserve(bytes + sentence.size());
    while (out.size() < bytes)
        out += sentence;
    out.truncate(bytes);
    return out;
}

const char *kMemoTemplate = R"(<report>
  <page name="Page1" width="210" height="297" left="20" top="15" right="15" bottom="12">
    <masterdata name="M" height="40">
      <memo name="MemoLong" left="0" top="0" width="661" height="20" size="10" align="justify">x</memo>
    </masterdata>
  </page>
</report>)";

void writePdf(benchmark::State &bench, engine::Report &report, const QTemporaryDir &dir)
{
    report.prepare();
    engine::PdfExportOptions options;
    options.openAfterExport = false;
    benchmark::DoNotOptimize(report.exportPdf(dir.filePath(QStringLiteral("long.pdf")), options).ok);
    bench.counters["pages"] = report.preparedPageCount();
}

void setSize(benchmark::State &bench, qsizetype bytes)
{
    bench.SetComplexityN(bytes);
    bench.counters["MB"] = double(bytes) / (1 << 20);
    bench.counters["MB/s"] = benchmark::Counter(double(bytes) / (1 << 20), benchmark::Counter::kIsRate);
}

void BM_LongMemoToPdf(benchmark::State &bench)
{
    const auto shape = Shape(bench.range(0));
    const qsizetype bytes = bench.range(1) << 20;
    const QString memo = QString::fromLatin1(text(shape, bytes));
    QTemporaryDir dir;
    const QString design = dir.filePath(QStringLiteral("long.fr3"));
    QFile file(design);
    file.open(QIODevice::WriteOnly);
    file.write(kMemoTemplate);
    file.close();
    for (auto _ : bench) {
        engine::Report report;
        report.loadFromFile(design);
        report.setMemoText(QStringLiteral("MemoLong"), memo);
        writePdf(bench, report, dir);
    }
    setSize(bench, bytes);
}

// A custom text as the custom text page reads it: RTF into the rich view
// of the program's custom text template.
void customTextToPdf(benchmark::State &bench, const QByteArray &body)
{
    const QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20\\qj " + body + "\\par}";
    QTemporaryDir dir;
    for (auto _ : bench) {
        QTextDocument document;
        engine::readRtf(rtf, document);
        engine::Report report;
        report.loadFromFile(QStringLiteral(BRIXTAL_SAMPLE "/../templates/RTF_Import.fr3"));
        report.setRichDocument(QStringLiteral("Rich"), document);
        writePdf(bench, report, dir);
    }
}

void BM_LongCustomTextToPdf(benchmark::State &bench)
{
    const qsizetype bytes = bench.range(1) << 20;
    customTextToPdf(bench, text(Shape(bench.range(0)), bytes));
    setSize(bench, bytes);
}

// Empty paragraphs, tens of thousands: taller than one document's layout
// copes with.
void BM_ManyParagraphsToPdf(benchmark::State &bench)
{
    const qsizetype paragraphs = bench.range(0);
    QByteArray body;
    for (qsizetype i = 0; i < paragraphs; ++i)
        body += "\\par\n";
    customTextToPdf(bench, body);
    bench.SetComplexityN(paragraphs);
    bench.counters["paragraphs/s"] = benchmark::Counter(double(paragraphs), benchmark::Counter::kIsRate);
}

// Shapes: a paragraph of words, one word; sizes in megabytes.
void sizes(benchmark::internal::Benchmark *b)
{
    for (int shape : {Words, OneWord})
        for (int megabytes : {1, 4, 16})
            b->Args({shape, megabytes});
}

BENCHMARK(BM_LongMemoToPdf)->Apply(sizes)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_LongCustomTextToPdf)->Apply(sizes)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_ManyParagraphsToPdf)->Arg(15000)->Arg(60000)->Arg(240000)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// Texts nobody expects, with their cost as it grows: a custom RTF whose one
// paragraph has n formatted runs, read as the custom text page reads it,
// and the same text read, laid out on the custom text template and written
// as PDF. Linear cost shows as a constant time per run.
#include "engine/report.h"
#include "engine/rtf/rtfreader.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace {

QByteArray rtfWithRuns(int runs)
{
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard ";
    rtf.reserve(rtf.size() + qsizetype(runs) * 16);
    for (int i = 0; i < runs; ++i)
        rtf += (i % 2 ? "{\\b Wort} " : "{\\i Wort} ");
    rtf += "\\par}";
    return rtf;
}

void BM_ReadRtfRunsInOneParagraph(benchmark::State &bench)
{
    const int runs = int(bench.range(0));
    const QByteArray rtf = rtfWithRuns(runs);
    for (auto _ : bench) {
        QTextDocument document;
        benchmark::DoNotOptimize(engine::readRtf(rtf, document).ok);
    }
    bench.SetComplexityN(runs);
    bench.counters["runs"] = runs;
}
BENCHMARK(BM_ReadRtfRunsInOneParagraph)
    ->Arg(5000)
    ->Arg(50000)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity();

// The custom text template: one rich view that runs over as many pages as
// its text needs.
void BM_CustomRtfRunsToPdf(benchmark::State &bench)
{
    const int runs = int(bench.range(0));
    const QByteArray rtf = rtfWithRuns(runs);
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : bench) {
        QTextDocument document;
        engine::readRtf(rtf, document);
        engine::Report report;
        report.loadFromFile(QStringLiteral(BRIXTAL_SAMPLE "/../templates/RTF_Import.fr3"));
        report.setRichDocument(QStringLiteral("Rich"), document);
        report.prepare();
        pages = report.preparedPageCount();
        engine::PdfExportOptions options;
        options.openAfterExport = false;
        benchmark::DoNotOptimize(report.exportPdf(dir.filePath(QStringLiteral("runs.pdf")), options).ok);
    }
    bench.SetComplexityN(runs);
    bench.counters["runs"] = runs;
    bench.counters["pages"] = pages;
}
BENCHMARK(BM_CustomRtfRunsToPdf)
    ->Arg(5000)
    ->Arg(50000)
    ->Arg(500000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Complexity();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// What loading a report costs as it grows: its entry list (every measure of
// the sample catalogue and N custom texts of one custom group) added to an
// empty report, as the report file's "Items" are when a report is loaded.
// Linear cost shows as a level "per entry" figure from the smallest list to
// the largest.
#include "app/appstate.h"
#include "app/customtexts.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/customgroups.h"
#include "report/reportcomposer.h"
#include "report/reportfile.h"
#include "report/reportentries.h"
#include "report/reporttree.h"

#include <QFile>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

// The IDs of the sample installation's measures, in index order.
QStringList sampleMeasureIds()
{
    QStringList ids;
    QFile index(QStringLiteral(BRIXTAL_SAMPLE "/data/selectedindex.txt"));
    if (index.open(QIODevice::ReadOnly))
        for (const QByteArray &line : index.readAll().split('\n'))
            if (const qsizetype eq = line.indexOf('='); eq > 0)
                ids << QString::fromLatin1(line.mid(eq + 1).trimmed());
    return ids;
}

void BM_LoadReportEntries(benchmark::State &bench)
{
    const int customTexts = int(bench.range(0));
    AppState state;
    state.dirs.data = QStringLiteral(BRIXTAL_SAMPLE "/data/");
    CatalogueTree catalogue;
    CustomGroup group{QStringLiteral("Eigene Texte"), {}};
    QString list = sampleMeasureIds().join(QLatin1Char(';')) + QLatin1Char(';');
    for (int i = 0; i < customTexts; ++i) {
        const QString file = QStringLiteral("text_%1").arg(i);
        group.entries.append({QStringLiteral("Eigener Text %1").arg(i), file});
        list += file + QLatin1Char(';');
    }
    appendCustomGroups(catalogue, state, {group});
    const int entries = int(reportEntryIds(list).size());
    for (auto _ : bench) {
        auto root = makeReportRoot();
        ReportComposer composer(state, catalogue, *root);
        const int found = addReportEntries(composer, state, catalogue, list);
        if (found != entries)
            bench.SkipWithError("an entry was not found");
        benchmark::DoNotOptimize(root);
    }
    bench.counters["entries"] = entries;
    bench.counters["per entry"] = benchmark::Counter(entries, benchmark::Counter::kIsIterationInvariantRate |
                                                                  benchmark::Counter::kInvert);
}

BENCHMARK(BM_LoadReportEntries)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

// What a selection costs: reading every file of all measures once, and the
// whole preview of one BBSR measure (TreeChange, everything it reads from
// disk). Runs on the sample installation when it is there, otherwise on a
// generated one of 88 measures with the same files.
#include "app/appstate.h"
#include "app/streamdialogs.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/costtable.h"
#include "catalogue/listfile.h"
#include "catalogue/measurefolder.h"
#include "catalogue/measureindex.h"
#include "catalogue/sections.h"
#include "catalogue/tablefile.h"
#include "catalogue/textblockreader.h"
#include "catalogue/uvalues.h"
#include "forms/tfrmmain.h"
#include "support/filetree.h"
#include "support/measurefixture.h"

#include <QApplication>
#include <QDirIterator>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The staged installation of the build (sample data with its generated
// pictures), else the sample sources, else nothing: then one is generated.
QString sampleRoot()
{
    for (const char *root : {BRIXTAL_STAGE, BRIXTAL_SAMPLE})
        if (QFileInfo::exists(QLatin1String(root) + QStringLiteral("/data/selectedindex.txt")))
            return QLatin1String(root);
    return {};
}

// A developer-layout installation: the sample copied, or a generated one.
struct BenchInstallation {
    QTemporaryDir copy;
    std::unique_ptr<measurefixture::Installation> generated;
    QString root;
    std::string label;

    explicit BenchInstallation(bool encoded)
    {
        const QString sample = sampleRoot();
        if (!sample.isEmpty() && !encoded) {
            for (const char *dir : {"Programm", "images", "data", "customRTFs"})
                testsupport::copyTree(sample + QLatin1Char('/') + QLatin1String(dir),
                         copy.path() + QLatin1Char('/') + QLatin1String(dir));
            measurefixture::writeRaw(copy.path() + QStringLiteral("/bin/_useDevPath.txt"), "");
            root = copy.path();
            label = "sample";
            return;
        }
        generated =
            std::make_unique<measurefixture::Installation>(encoded, measurefixture::Layout::Developer);
        QStringList ids;
        for (int i = 1; i <= 88; ++i)
            ids << (i == 3 ? QStringLiteral("da1") : QStringLiteral("m%1").arg(i));
        measurefixture::writeSelectedIndex(*generated, ids);
        for (const QString &id : ids)
            measurefixture::writeMeasure(*generated, id, 4);
        generated->writeImage(generated->root() + QStringLiteral("/images/Bullet.bmp"), Qt::darkGreen, "BMP",
                              {8, 8});
        root = generated->root();
        label = encoded ? "generated, encoded" : "generated";
    }
    Directories dirs() const
    {
        return {root + "/bin/../", root + "/bin/../data/", root + "/bin/../reports/", root + "/bin/../",
                root + "/bin/../Export/"};
    }
};

AppState stateOf(const BenchInstallation &inst)
{
    AppState state;
    state.dirs = inst.dirs();
    state.encodedData = dataDirectoryIsEncoded(state.dirs);
    QString ignored;
    QTextStream sink(&ignored);
    StreamDialogs dialogs(sink);
    loadTextBlockTable(state, dialogs);
    return state;
}

// Every file the preview and the report pages read of one measure.
void readMeasure(const AppState &state, const QString &id, UserDialogs &dialogs)
{
    const QString key = state.measureKey(id);
    for (const char *caption : {"Kurzbeschreibung", "ZuBeachten"})
        benchmark::DoNotOptimize(readTextBlock(state, textBlockPath(state, key, QLatin1String(caption)),
                                               TextBlockForm::Report, dialogs));
    for (const QString &section : sectionsFor(state.textBlocks, id))
        benchmark::DoNotOptimize(
            readTextBlock(state, textBlockPath(state, key, section), TextBlockForm::Report, dialogs));
    benchmark::DoNotOptimize(readProsCons(state, key));
    benchmark::DoNotOptimize(constructionListText(state, key));
    benchmark::DoNotOptimize(readCostRows(state, key));
    benchmark::DoNotOptimize(uValueText(state, key, 0));
    benchmark::DoNotOptimize(uValueText(state, key, 1));
    benchmark::DoNotOptimize(stateText(state, key, 1));
    benchmark::DoNotOptimize(stateText(state, key, 2));
    for (const char *table : {measurefiles::thermalData, measurefiles::pictureLegend, measurefiles::footnotes,
                              measurefiles::economicNotes})
        benchmark::DoNotOptimize(readTableFile(state, measureFolderFile(state, key, table)));
    benchmark::DoNotOptimize(readTextSource(state, key));
}

void BM_ReadAllMeasuresOnce(benchmark::State &bench)
{
    const bool encoded = bench.range(0) != 0;
    BenchInstallation inst(encoded);
    const AppState state = stateOf(inst);
    QStringList ids;
    for (int n = 1; n <= 88; ++n)
        if (const QString id = measureIdOf(state, n); !id.isEmpty())
            ids << id;
    QString ignored;
    QTextStream sink(&ignored);
    StreamDialogs dialogs(sink);
    for (auto _ : bench)
        for (const QString &id : ids)
            readMeasure(state, id, dialogs);
    bench.counters["measures"] = double(ids.size());
    bench.SetLabel(inst.label);
}
BENCHMARK(BM_ReadAllMeasuresOnce)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One selection in the BBSR text base: the tree's change handler with
// everything it reads (index, text blocks, lists, tables, pictures).
void BM_TreeChangeBbsr(benchmark::State &bench)
{
    const bool encoded = bench.range(0) != 0;
    BenchInstallation inst(encoded);
    AppState state;
    QString ignored;
    QTextStream sink(&ignored);
    StreamDialogs dialogs(sink);
    NoInstallationRecord registry;
    StartupContext context;
    context.programFolder = inst.root + QStringLiteral("/bin/");
    context.workingDir = inst.root + QStringLiteral("/bin");
    context.registry = &registry;
    TFrmMain window(state, dialogs, context);
    window.BtnSFPSwitchClick();
    // Alternate between two measures so that every step is a real change.
    const CatalogueNode *nodes[] = {window.catalogue().findByNumber(1), window.catalogue().findByNumber(2)};
    int i = 0;
    for (auto _ : bench)
        window.selectNode(nodes[i++ % 2]);
    bench.counters["messages"] = double(dialogs.messageCount()); // e.g. a missing bullet picture
    bench.SetLabel(inst.label);
}
BENCHMARK(BM_TreeChangeBbsr)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The number of a measure in an index of n lines whose match is the last
// line, as every leaf of an export asks it: the cost must grow with n, not
// with its square (30,000 lines once took 20 s per export).
void BM_MeasureNumberOfLongIndex(benchmark::State &bench)
{
    const int lines = int(bench.range(0));
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("selectedindex.txt")));
    file.open(QIODevice::WriteOnly);
    for (int n = 1; n <= lines; ++n)
        file.write(QStringLiteral("%1=m%1\r\n").arg(n).toLatin1());
    file.close();
    AppState state;
    state.dirs.data = dir.path() + u'/';
    const QString last = QStringLiteral("m%1").arg(lines);
    for (auto _ : bench)
        benchmark::DoNotOptimize(measureNumberOf(state, last));
    bench.SetComplexityN(lines);
}
BENCHMARK(BM_MeasureNumberOfLongIndex)->Arg(3000)->Arg(30000)->Arg(300000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

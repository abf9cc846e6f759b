// What a consultant waits for in the preview of a long report: the first
// key press of a search (the text index is built then), every further key
// press, and opening the preview with the side panel shown against hidden.
// The report: 500 pages, each a heading and about 2,500 characters of
// justified HTML text with the marker word once, page numbers in the footer.
#include "engine/report.h"
#include "engine/search/pagetextindex.h"
#include "engine/ui/previewdialog.h"
#include "engine/ui/previewsettings.h"

#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kPages = 500;

QString pageText(QRandomGenerator &random, int page)
{
    const QStringList words =
        QString::fromUtf8("Die Dämmung der Außenwand verringert die Wärmeverluste über die Fassade deutlich und "
                          "verbessert die Behaglichkeit in den Räumen. Größere Dachüberstände schützen die neue "
                          "Fassade vor Schlagregen; Fenster werden in die Dämmebene gesetzt, damit keine "
                          "Wärmebrücken entstehen.")
            .split(u' ');
    QString text = QStringLiteral("<b>Maßnahme %1:</b> ").arg(page + 1);
    const int marker = int(random.bounded(2400));
    while (text.size() < 2500) {
        if (text.size() > marker && !text.contains(QLatin1String("Kellerdecke")))
            text += QStringLiteral("Kellerdecke ");
        text += words.at(random.bounded(words.size())) + u' ';
    }
    return text;
}

// Prepared once for all benchmarks.
const engine::PreparedDocument &report()
{
    static QTemporaryDir dir;
    static engine::Report report;
    static bool prepared = false;
    if (!prepared) {
        const QString path = dir.filePath(QStringLiteral("bench.fr3"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the template");
        file.write(R"(<report><page name="P">
            <masterdata name="M" height="900">
              <memo name="Titel" width="700" height="30" size="14" bold="true">x</memo>
              <memo name="Text" top="40" width="700" height="850" html="true" align="justify" size="10">x</memo>
            </masterdata>
            <pagefooter name="F" height="20"><systemmemo name="S" width="300">Seite [PAGE#] von [TOTALPAGES#]</systemmemo></pagefooter>
            </page></report>)");
        file.close();
        if (!report.loadFromFile(path))
            qFatal("cannot load the template");
        QRandomGenerator random(11);
        for (int page = 0; page < kPages; ++page) {
            report.setMemoText(QStringLiteral("Titel"), QStringLiteral("Maßnahme %1").arg(page + 1));
            report.setMemoText(QStringLiteral("Text"), pageText(random, page));
            report.prepare(page == 0);
        }
        prepared = true;
    }
    return report.preparedDocument();
}

// The first key press: the index is built, then searched.
void BM_FirstKeyPress(benchmark::State &state)
{
    const engine::PreparedDocument &document = report();
    for (auto _ : state) {
        const engine::PageTextIndex index(document);
        benchmark::DoNotOptimize(index.find(QStringLiteral("K")));
    }
    state.counters["pages"] = double(document.pages.size());
}
BENCHMARK(BM_FirstKeyPress)->Unit(benchmark::kMillisecond);

// Every further key press: "Kellerdecke" typed letter by letter, each a
// search of all pages (one iteration is one key press, the short prefixes
// with thousands of hits among them).
void BM_KeyPress(benchmark::State &state)
{
    const engine::PageTextIndex index(report());
    const QString word = QStringLiteral("Kellerdecke");
    int length = 0;
    size_t hits = 0;
    for (auto _ : state) {
        length = length % int(word.size()) + 1;
        hits = index.find(word.left(length)).size();
    }
    state.counters["hits_whole_word"] = double(index.find(word).size());
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_KeyPress)->Unit(benchmark::kMillisecond);

// Opening the preview until the first page is on the screen, with the side
// panel (thumbnails) shown or hidden.
void BM_OpenPreview(benchmark::State &state)
{
    const engine::PreparedDocument &document = report();
    QTemporaryDir dir;
    auto settings = std::make_shared<QSettings>(dir.filePath(QStringLiteral("Brixtal.conf")), QSettings::IniFormat);
    engine::PreviewSettings kept;
    kept.panelShown = state.range(0) != 0;
    kept.windowSize = QSize(1100, 900);
    engine::writePreviewSettings(*settings, kept);
    engine::PreviewServices services;
    services.settings = settings;
    for (auto _ : state) {
        engine::PreviewDialog dialog(document, services);
        dialog.show();
        dialog.repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        dialog.reject(); // keeps the settings as they were
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenPreview)->ArgName("panel")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

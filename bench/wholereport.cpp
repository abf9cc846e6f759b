// Generates the whole report of every catalogue measure in the iSFP or the
// BBSR text base (one leaf per measure, in catalogue order) the way the
// program does, and writes it as PDF, RTF or DOCX. Used by whole-report.sh, which times it.
//   whole-report-generator ROOT pdf|rtf|docx OUTPUT [isfp|bbsr [COPIES]]
// COPIES (default 1) puts every measure that many times into the report, so
// that the cost can be seen to grow with the pages.
#include "app/appstate.h"
#include "app/configuration.h"
#include "app/streamdialogs.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/measureindex.h"
#include "engine/pageheap.h"
#include "engine/report.h"
#include "generation/templatefiller.h"
#include "generation/measureclass.h"
#include "generation/reportgenerator.h"
#include "report/reporttree.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>
#include <cstdlib>

int main(int argc, char *argv[])
{
    // As the program starts.
    engine::preparePageHeap();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4 || argc > 6)
        return 2;
    const bool bbsr = argc >= 5 && QByteArray(argv[4]) == "bbsr";
    const int copies = argc == 6 ? std::max(1, atoi(argv[5])) : 1;
    const QString root = QString::fromLocal8Bit(argv[1]) + "/";
    QTextStream err(stderr);
    StreamDialogs dialogs(err);
    AppState state;
    state.dirs = {root, root + "data/", root + "reports/", root, root + "Export/"};
    state.encodedData = dataDirectoryIsEncoded(state.dirs);
    loadTextBlockTable(state, dialogs);
    if (bbsr) {
        // The BBSR text base as it starts: two columns at its own font size.
        state.activeTextBase = Bbsr;
        state.print.fontSize = state.print.fontSizeBbsr;
        applyLayout(state.print, state.print.layout);
    } else {
        applyLayout(state.print, 0);
    }

    CatalogueTree catalogue;
    auto report = makeReportRoot();
    for (int copy = 0; copy < copies; ++copy)
        for (int i = 0; i < catalogue.nodeCount(); ++i) {
            const CatalogueNode *node = catalogue.nodeAt(i);
            const QString id = node->children.empty() ? measureIdOf(state, node->number) : QString();
            if (id.isEmpty())
                continue;
            const MeasureClass cls = classOfMeasure(state, id);
            // The template name a leaf gets when it is added in the text base.
            const char *templateName = isDescriptionClass(cls)       ? templates::isfpDescription
                                       : cls == MeasureClass::Special ? templates::specialTwoColumns
                                       : bbsr                         ? templates::standardTwoColumns
                                                                      : templates::isfp;
            report->append(std::make_unique<TreeLeaf>(QString::number(copy * catalogue.nodeCount() + i), node->text,
                                                      QString::fromLatin1(templateName), id));
        }
    engine::Report engineReport;
    TemplateFiller access(&engineReport);
    ReportGenerator generator({state, dialogs, engineReport, access, catalogue, {}, false});
    generator.setOutputPath(QString::fromLocal8Bit(argv[3]));
    ReportRunOptions options;
    options.titlePage = options.index = false;
    QElapsedTimer timer;
    timer.start();
    const QByteArray format = argv[2];
    const OutputMode mode = format == "pdf" ? OutputMode::Pdf : format == "docx" ? OutputMode::Docx : OutputMode::Rtf;
    const GenerationOutcome outcome = generator.generateReport(mode, *report, options);
    QTextStream(stdout) << MyTree::countBelow(report.get(), false) << " entries, "
                        << engineReport.preparedPageCount() << " pages, " << timer.elapsed() << " ms\n";
    return outcome.produced ? 0 : 1;
}

#include "cli/argumentbytes.h"
#include "cli/reportfilemode.h"
#include "engine/filesizesignal.h"
#include "engine/pageheap.h"
#include "engine/windowlessplatform.h"
#include "generation/batchexport.h"

#include <QGuiApplication>
#include <QTextStream>

// brixtal-report: the PDF, RTF and DOCX of a whole report file, or of one measure
// or custom text, without a window.
int main(int argc, char *argv[])
{
    engine::preparePageHeap();
    engine::reportFileSizeLimitAsError();
    // Fonts and page layout need a GUI application, but never a display: the
    // tool shows nothing, so a platform set for other programs (xcb without
    // a display would abort) is not taken.
    engine::useWindowlessPlatform();
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Brixtal"));
    QTextStream err(stderr);

    if (const QString problem = argumentBytesProblem(argc, argv); !problem.isEmpty()) {
        err << problem << Qt::endl;
        return 2;
    }
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        QTextStream(stdout) << reportFileUsage() << Qt::endl << Qt::endl << batchUsage() << Qt::endl;
        return 0;
    }
    QString error;
    if (isReportFileCall(arguments)) {
        ReportFileOptions options;
        if (!parseReportFileArguments(arguments, options, error)) {
            err << error << Qt::endl << reportFileUsage() << Qt::endl;
            return 2;
        }
        return runReportFileExport(options, err);
    }
    BatchOptions options;
    if (!parseBatchArguments(arguments, options, error)) {
        err << error << Qt::endl << batchUsage() << Qt::endl;
        return 2;
    }
    return runBatchExport(options, err);
}

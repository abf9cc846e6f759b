#include "generation/batchexport.h"

#include <QGuiApplication>
#include <QTextStream>

// brixtal-report: the PDF and RTF of one measure or custom text, without a window.
int main(int argc, char *argv[])
{
    // Fonts and page layout need a GUI application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Brixtal"));
    QTextStream err(stderr);

    BatchOptions options;
    QString error;
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    if (arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"))) {
        QTextStream(stdout) << batchUsage() << Qt::endl;
        return 0;
    }
    if (!parseBatchArguments(arguments, options, error)) {
        err << error << Qt::endl << batchUsage() << Qt::endl;
        return 2;
    }
    return runBatchExport(options, err);
}

#include "forms/application.h"

#include "app/appstate.h"
#include "app/directories.h"
#include "forms/focusframestyle.h"
#include "forms/qtuserdialogs.h"
#include "forms/tfrmberichtsoptionen.h"
#include "forms/tfrmmain.h"
#include "forms/tfrmoptionen.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

void loadGermanQtTexts(QApplication &app)
{
    // "Ja"/"Nein" and the file dialogs come from Qt's own German catalogue.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace

int runBrixtal(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brixtal"));
    // The desktop entry "brixtal.desktop" and its icon, as installed.
    QGuiApplication::setDesktopFileName(QStringLiteral("brixtal"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("brixtal")));
    // One look on every desktop, with a focus frame that can be seen.
    QApplication::setStyle(new FocusFrameStyle);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    loadGermanQtTexts(app);
    // The windows were designed for "MS Sans Serif"; use the closest font here.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});

    try {
        AppState state;
        QtUserDialogs dialogs;
        SystemInstallationRegistry registry;
        StartupContext context;
        context.programFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
        context.workingDir = QDir::currentPath();
        context.registry = &registry;
        const QStringList args = QCoreApplication::arguments();
        context.firstArgument = args.size() > 1 ? args.at(1) : QString();

        TFrmMain mainWindow(state, dialogs, context);
        dialogs.setParent(&mainWindow);
        // The two dialogs are created with the main window, as the program's
        // three forms always were; the commands open fresh ones with the data
        // of the moment, these stay hidden and go with the main window.
        new TFrmOptionen(state.print.layout, state.print.contentChoice, state.print.fontSize,
                         state.activeTextBase, &mainWindow);
        new TFrmBerichtsOptionen(state.title, context.programFolder, dialogs, &mainWindow);
        mainWindow.show();
        return app.exec();
    } catch (const std::exception &e) {
        QtUserDialogs().information(QString::fromLocal8Bit(e.what()));
        return 0;
    }
}

#pragma once

#include "app/appstate.h"
#include "app/directories.h"
#include "catalogue/cataloguetree.h"
#include "forms/tfrmmain.h"
#include "support/fakedialogs.h"
#include "support/testsupport.h"
#include "ui_tfrmmain.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// The main window started on a copy of a fixture installation in the
// developer layout (marker file in the working directory).
struct MainWindowFixture {
    QTemporaryDir root;
    AppState state;
    FakeDialogs dialogs;
    NoInstallationRecord registry;
    std::unique_ptr<TFrmMain> window;

    // firstArgument: what the program is started with (a report file), empty for nothing.
    explicit MainWindowFixture(const QString &installation = testsupport::fixture(QStringLiteral("install")),
                               const QString &firstArgument = {})
    {
        testsupport::copyTree(installation, root.path());
        start(firstArgument);
    }
    void start(const QString &firstArgument = {})
    {
        StartupContext context;
        context.firstArgument = firstArgument;
        context.programFolder = root.path() + QStringLiteral("/bin/");
        context.workingDir = root.path() + QStringLiteral("/bin");
        context.registry = &registry;
        // Never the user's own remembered window and report files.
        context.settingsFile = root.path() + QStringLiteral("/desk.ini");
        window = std::make_unique<TFrmMain>(state, dialogs, context);
    }
    // Shortcuts reach only the active window, as a user's key presses do:
    // shown and activated first. False when the window system would not.
    [[nodiscard]] bool showActive()
    {
        window->show();
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }
    QString path(const QString &relative) const { return root.path() + QLatin1Char('/') + relative; }
};

// The sample catalogue with the program's templates, started in the main window.
inline QString sampleInstallation(QTemporaryDir &dir)
{
    testsupport::copyTree(testsupport::fixture("install"), dir.path());
    QDir(dir.path() + "/data").removeRecursively();
    for (const char *sub : {"data", "customRTFs"})
        testsupport::copyTree(testsupport::sampleDir() + "/" + sub, dir.path() + "/" + sub);
    testsupport::copyTree(QStringLiteral(BRIXTAL_TEMPLATES), dir.path() + "/reports");
    return dir.path();
}

// The sample installation in a main window, for tests that drive its controls.
struct SampleWindow {
    QTemporaryDir install;
    MainWindowFixture f{sampleInstallation(install)};
    TFrmMain &w = *f.window;
    Ui::TFrmMain &ui = *w.ui();

    // Adds a catalogue node to the report as the "Hinzufügen" button does.
    void add(const CatalogueNode *node)
    {
        w.selectNode(node);
        QTest::mouseClick(ui.BtnAdd, Qt::LeftButton);
    }
};

// Texts of a node's children, in order.
inline QStringList childTexts(const CatalogueNode *node)
{
    QStringList texts;
    for (const auto &c : node->children)
        texts << c->text;
    return texts;
}

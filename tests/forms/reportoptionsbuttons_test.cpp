/*
 * Clicks the print-options and title-page buttons and checks the layout label and the title key
 * file in the user directory. whenModalOpens sets the action for the next modal dialog before the
 * click that opens it, because the dialog blocks until it closes.
 */
#include "mainwindowfixture.h"

#include "app/textfiles.h"
#include "report/titledefaults.h"
#include "support/modaldialogs.h"
#include "ui_tfrmmain.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace testsupport;

TEST(ReportOptionButtons, OptionsShowTheAcceptedLayoutInTheReportView)
{
    MainWindowFixture f;
    Ui::TFrmMain &ui = *f.window->ui();
    ASSERT_FALSE(f.state.print.columnChoiceEnabled);
    ASSERT_EQ(f.state.activeTextBase, Isfp);
    ASSERT_EQ(ui.LblLayout->text(), QStringLiteral("Einspaltig"));
    // With the column choice off, the dialog is expected at its reduced width of 460; BtnWeiter
    // accepts it.
    const auto acceptReduced = [] {
        whenModalOpens([](QDialog &d) {
            EXPECT_EQ(d.width(), 460) << "no column choice: the reduced dialog";
            d.findChild<QPushButton *>(QStringLiteral("BtnWeiter"))->click();
        });
    };

    // iSFP pages print from their own one-column template whatever the
    // layout: the label says so, while the accepted layout is kept for BBSR.
    acceptReduced();
    ui.BtnDruckOptionen->click();
    EXPECT_EQ(f.state.print.layout, 1);
    EXPECT_EQ(ui.LblLayout->text(), QStringLiteral("Einspaltig"));

    ui.BtnSFPSwitch->click();
    ASSERT_EQ(f.state.activeTextBase, Bbsr);
    acceptReduced();
    ui.BtnDruckOptionen->click();
    // After the switch to BBSR, the same accepted layout 1 shows as "Zweispaltig".
    EXPECT_EQ(ui.LblLayout->text(), QStringLiteral("Zweispaltig"));
    EXPECT_EQ(f.state.print.layout, 1);

    // A cancelled dialog leaves the label.
    f.state.print.layoutLabel = QStringLiteral("unverändert");
    whenModalOpens([](QDialog &d) { d.findChild<QPushButton *>(QStringLiteral("BtnCancel"))->click(); });
    ui.BtnDruckOptionen->click();
    EXPECT_EQ(ui.LblLayout->text(), QStringLiteral("Zweispaltig"));
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join('\n').toStdString();
}

TEST(ReportOptionButtons, TitlePageButtonWritesTheKeyFileOfTheUserDirectory)
{
    MainWindowFixture f;
    const QString keyFile = fsPath(titleDefaultsPath(f.state.dirs.user));
    // The key file does not exist yet, so its presence afterwards comes from this click.
    ASSERT_FALSE(QFile::exists(keyFile));
    whenModalOpens([](QDialog &d) {
        d.findChild<QLineEdit *>(QStringLiteral("Ed2"))->setText(QStringLiteral("Familie"));
        d.findChild<QPushButton *>(QStringLiteral("BtnApply"))->click();
    });
    f.window->ui()->BtnBerichtsOptionen->click();
    EXPECT_EQ(f.state.title[2], QStringLiteral("Familie"));
    const auto lines = readAnsiLines(keyFile);
    ASSERT_TRUE(lines.has_value());
    // The lines read back must give the whole title, not only the edited field.
    EXPECT_EQ(titleValuesFromLines(*lines), f.state.title);
    EXPECT_TRUE(f.dialogs.messages.isEmpty());
}

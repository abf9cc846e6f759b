/*
 * Tests the print-options dialog through runPrintOptions. Each test builds an AppState with
 * stateWith and scripts the modal dialog from a whenModalOpens callback. The callback finds radio
 * groups and buttons by object name and caption, clicks them as a user would, then accepts or
 * cancels. Afterwards the test checks which PrintOptions fields were written back, including the
 * separate iSFP and BBSR memories of font size and layout. userClick moves focus before clicking,
 * because one test depends on the font size being taken when its group loses focus.
 */
#include "app/appstate.h"
#include "forms/reportoptionscommands.h"
#include "forms/tfrmoptionen.h"
#include "support/modaldialogs.h"
#include "support/testsupport.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Looks the group up by object name; a missing one is recorded as a failure that names it.
QGroupBox *group(QWidget &dialog, const char *name)
{
    auto *box = dialog.findChild<QGroupBox *>(QLatin1String(name));
    EXPECT_NE(box, nullptr) << name;
    return box;
}

// Searches every radio button below the group for an exact caption; without a match it records a
// failure and returns nullptr.
QRadioButton *item(QWidget &dialog, const char *groupName, const QString &text)
{
    for (QRadioButton *button : group(dialog, groupName)->findChildren<QRadioButton *>())
        if (button->text() == text)
            return button;
    ADD_FAILURE() << groupName << " has no item " << text.toStdString();
    return nullptr;
}

QString selected(QWidget &dialog, const char *groupName)
{
    for (QRadioButton *button : group(dialog, groupName)->findChildren<QRadioButton *>())
        if (button->isChecked())
            return button->text();
    return {};
}

QPushButton *button(QWidget &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

// As a mouse click does: the control takes the focus, then reacts.
void userClick(QAbstractButton *control)
{
    // Setting focus first lets any handler that reacts to the previous control losing focus run
    // before the click's own handler.
    control->setFocus(Qt::MouseFocusReason);
    control->click();
}

// For iSFP the layout handed to applyLayout is always 0, e.g. stateWith(Isfp, 1, 10, true) applies
// 0 although print.layout is set to 1 first.
AppState stateWith(int textBase, int layout, int fontSize, bool columnChoice)
{
    AppState state;
    state.activeTextBase = textBase;
    state.print.layout = layout;
    state.print.fontSize = fontSize;
    state.print.columnChoiceEnabled = columnChoice;
    applyLayout(state.print, textBase == Isfp ? 0 : layout);
    return state;
}

} // namespace

TEST(PrintOptionsDialog, BbsrTwoColumnsForceEightPointsAndSelectTheTwoColumnTemplates)
{
    AppState state = stateWith(Bbsr, 0, 12, true);
    state.print.contentChoice = 1;
    whenModalOpens([](QDialog &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Druckoptionen"));
        EXPECT_EQ(d.size(), QSize(585, 237));
        EXPECT_EQ(selected(d, "RGLayout"), QStringLiteral("Einspaltig"));
        EXPECT_EQ(selected(d, "RGFontSize"), QStringLiteral("12"));
        EXPECT_TRUE(group(d, "RGFontSize")->isEnabled());
        // Two columns disable the font group and force 8 points.
        userClick(item(d, "RGLayout", QStringLiteral("Zweispaltig")));
        EXPECT_FALSE(group(d, "RGFontSize")->isEnabled());
        EXPECT_EQ(selected(d, "RGFontSize"), QStringLiteral("8"));
        // This content choice is stored as 2, replacing the 1 set above.
        userClick(item(d, "RGTextConfig", QStringLiteral("Komplettdruck außer Baukosten")));
        userClick(button(d, "BtnWeiter"));
    });
    EXPECT_TRUE(runPrintOptions(nullptr, state));
    EXPECT_EQ(state.print.layout, 1);
    EXPECT_EQ(state.print.contentChoice, 2);
    EXPECT_EQ(state.print.fontSize, 8);
    EXPECT_EQ(state.print.fontSizeBbsr, 8);
    EXPECT_EQ(state.print.layoutBbsr, 1);
    EXPECT_EQ(state.print.layoutLabel, QStringLiteral("Zweispaltig"));
    EXPECT_EQ(state.print.currentStandardTemplate, QStringLiteral("Standard.fr3"));
    EXPECT_EQ(state.print.currentSpecialTemplate, QStringLiteral("Special.fr3"));
}

TEST(PrintOptionsDialog, BbsrOneColumnTakesTheFontSizeChosenWhenTheGroupIsLeft)
{
    // "12" chosen, then the group is left towards "Übernehmen" by mouse - or
    // not left at all when Enter accepts; both must give 12.
    for (const bool byEnter : {false, true}) {
        AppState state = stateWith(Bbsr, 1, 8, true);
        whenModalOpens([byEnter](QDialog &d) {
            EXPECT_FALSE(group(d, "RGFontSize")->isEnabled()) << "two columns: no font size";
            userClick(item(d, "RGLayout", QStringLiteral("Einspaltig")));
            ASSERT_TRUE(group(d, "RGFontSize")->isEnabled());
            QRadioButton *twelve = item(d, "RGFontSize", QStringLiteral("12"));
            userClick(twelve);
            if (byEnter) {
                // Return is delivered to the focused "12" button, which can hold focus only while
                // the dialog is active.
                ASSERT_TRUE(twelve->hasFocus()) << "the dialog must be active for this case";
                QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                QApplication::sendEvent(twelve, &enter);
            } else {
                userClick(button(d, "BtnWeiter"));
            }
        });
        EXPECT_TRUE(runPrintOptions(nullptr, state)) << byEnter;
        EXPECT_EQ(state.print.fontSize, 12) << byEnter;
        EXPECT_EQ(state.print.fontSizeBbsr, 12) << byEnter;
        EXPECT_EQ(state.print.layoutBbsr, 0) << byEnter;
        EXPECT_EQ(state.print.layout, 0) << byEnter;
        EXPECT_EQ(state.print.layoutLabel, QStringLiteral("Einspaltig")) << byEnter;
        EXPECT_EQ(state.print.currentStandardTemplate, QStringLiteral("Standard_1_Spalte.fr3")) << byEnter;
        // Accepting in BBSR leaves the iSFP font memory at its value.
        EXPECT_EQ(state.print.fontSizeIsfp, 10) << "the iSFP memory stays";
    }
}

TEST(PrintOptionsDialog, IsfpOffersOnlyTheFontSizeAndKeepsTheContentChoice)
{
    AppState state = stateWith(Isfp, 1, 10, true);
    state.print.contentChoice = 3;
    whenModalOpens([](QDialog &d) {
        EXPECT_EQ(selected(d, "RGLayout"), QStringLiteral("Einspaltig"));
        // In iSFP the layout and content groups are shown but disabled; only the font size can
        // change, and the content choice 3 survives.
        EXPECT_FALSE(group(d, "RGLayout")->isEnabled());
        EXPECT_FALSE(group(d, "RGTextConfig")->isEnabled());
        EXPECT_TRUE(group(d, "RGFontSize")->isEnabled());
        EXPECT_EQ(selected(d, "RGFontSize"), QStringLiteral("10"));
        userClick(item(d, "RGFontSize", QStringLiteral("12")));
        userClick(button(d, "BtnWeiter"));
    });
    EXPECT_TRUE(runPrintOptions(nullptr, state));
    EXPECT_EQ(state.print.layout, 0);
    EXPECT_EQ(state.print.contentChoice, 3);
    EXPECT_EQ(state.print.fontSize, 12);
    EXPECT_EQ(state.print.fontSizeIsfp, 12);
    // Accepting in iSFP writes only the iSFP font memory; the BBSR font and layout memories keep
    // their values.
    EXPECT_EQ(state.print.fontSizeBbsr, 8) << "the BBSR memory stays";
    EXPECT_EQ(state.print.layoutBbsr, 1);
    EXPECT_EQ(state.print.layoutLabel, QStringLiteral("Einspaltig"));
}

TEST(PrintOptionsDialog, WithoutColumnChoiceOnlyTheContentChoiceIsLeft)
{
    // One row per starting state; contentEnabled is whether the content group may be used, and the
    // three expected values are the resulting current, iSFP and BBSR font sizes.
    struct Case {
        int textBase;
        int layout;
        int fontSize;
        bool contentEnabled;
        int expectedFont; // two columns forced: 8 whenever the layout had to change
        int expectedIsfpFont;
        int expectedBbsrFont;
    } cases[] = {
        {Bbsr, 0, 12, true, 8, 10, 8},
        {Bbsr, 1, 10, true, 10, 10, 10}, // already two columns: the font size stays
        {Isfp, 1, 10, false, 8, 8, 8},
    };
    for (const auto &c : cases) {
        AppState state = stateWith(c.textBase, c.layout, c.fontSize, false);
        whenModalOpens([&c](QDialog &d) {
            EXPECT_EQ(d.size(), QSize(460, 215));
            EXPECT_TRUE(group(d, "RGTextConfig")->isVisible());
            EXPECT_EQ(group(d, "RGTextConfig")->isEnabled(), c.contentEnabled);
            for (const char *hidden : {"RGLayout", "RGFontSize"})
                EXPECT_FALSE(group(d, hidden)->isVisible()) << hidden;
            for (const char *hidden : {"LblHinweis", "LblHeader"})
                EXPECT_FALSE(d.findChild<QWidget *>(QLatin1String(hidden))->isVisible()) << hidden;
            for (const char *name : {"BtnWeiter", "BtnCancel"}) {
                QPushButton *b = button(d, name);
                EXPECT_TRUE(b->isVisible());
                // With the layout and font groups hidden, both buttons move up to y 174 and stay
                // inside the narrower dialog.
                EXPECT_EQ(b->y(), 196 - 22) << name;
                EXPECT_LE(b->geometry().right(), d.width()) << name;
            }
            userClick(button(d, "BtnWeiter"));
        });
        EXPECT_TRUE(runPrintOptions(nullptr, state));
        // Without a column choice every case ends in two columns.
        EXPECT_EQ(state.print.layout, 1);
        EXPECT_EQ(state.print.layoutLabel, QStringLiteral("Zweispaltig"));
        EXPECT_EQ(state.print.fontSize, c.expectedFont);
        EXPECT_EQ(state.print.fontSizeIsfp, c.expectedIsfpFont);
        EXPECT_EQ(state.print.fontSizeBbsr, c.expectedBbsrFont);
    }
}

TEST(PrintOptionsDialog, CancelAndClosingTheWindowChangeNothing)
{
    for (const bool byFrame : {false, true}) {
        AppState state = stateWith(Bbsr, 0, 12, true);
        // PrintOptions is compared as a whole, so any field changed by the clicks before
        // cancelling would fail the check.
        const PrintOptions before = state.print;
        whenModalOpens([byFrame](QDialog &d) {
            userClick(item(d, "RGLayout", QStringLiteral("Zweispaltig")));
            userClick(item(d, "RGTextConfig", QStringLiteral("Komplettdruck außer Baukosten")));
            if (byFrame)
                d.close();
            else
                userClick(button(d, "BtnCancel"));
        });
        EXPECT_FALSE(runPrintOptions(nullptr, state));
        EXPECT_EQ(state.print, before) << byFrame;
    }
}

TEST(PrintOptionsDialog, ConstructorTakesAFontSizeTheGroupDoesNotOffer)
{
    // A loaded report may bring 9 points: nothing matching is selected and
    // accepting keeps 9.
    TFrmOptionen dialog(0, 0, 9, Bbsr);
    EXPECT_EQ(selected(dialog, "RGFontSize"), QString());
    dialog.BtnWeiterClick();
    EXPECT_TRUE(dialog.isAccepted());
    EXPECT_EQ(dialog.getFontSize(), 9);
    EXPECT_EQ(dialog.getLayout(), 0);
}

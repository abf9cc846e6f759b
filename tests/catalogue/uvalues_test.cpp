/*
 * Tests that turn a measure's thermal text into U-value HTML and that pick the state text behind
 * each marker. uValueTextOf and stateTextOf work on a string handed in, while uValueText and
 * stateText read the measure named by its key from a fixture installation, in plain and encoded
 * form alike.
 */
#include "catalogue/uvalues.h"
#include "support/measurefixture.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

TEST(UValueText, ReadsBothValuesOfTheThermalDataLayout)
{
    for (bool encoded : {false, true}) {
        measurefixture::Installation inst(encoded);
        measurefixture::writeMeasure(inst, "fd1", 3, false);
        inst.writeData("fd1/ucd/ElTd.txt", "<b>x</b>"); // the user folder is not read
        const AppState state = inst.state();
        const QString key = state.measureKey("fd1");
        // Both values come from one file: which 0 gives the first subscript and value, which 1 the
        // second.
        EXPECT_EQ(uValueText(state, key, 0), "U<sub>W</sub> 1,40 W/(m²K)") << encoded;
        EXPECT_EQ(uValueText(state, key, 1), "U<sub>AW</sub> 0,24 W/(m²K)") << encoded;
        // An unknown measure key yields an empty subscript and no value, not an error.
        EXPECT_EQ(uValueText(state, "fehlt", 0), "U<sub></sub>");
        EXPECT_EQ(uValueText(state, "fehlt", 1), "U<sub></sub>");
    }
}

TEST(UValueText, OneLetterSecondSubscriptDropsTheCharacterBeforeTheThirdBold)
{
    const QString t = "<B>K</b> U = W 1,4 <b>N</b><br> U = D 0,9x<b>Ende</b> ";
    // In the second line the "x" before the third bold is dropped, so the value is "0,9" and not
    // "0,9x".
    EXPECT_EQ(uValueTextOf(t, 0), "U<sub>W</sub> 1,4");
    EXPECT_EQ(uValueTextOf(t, 1), "U<sub>D</sub> 0,9");
}

TEST(UValueText, MalformedTextGivesADefinedResult)
{
    const QString inputs[] = {"",
                              "<b>",
                              "</b>",
                              "</b><b>",
                              "<b>a</b>",
                              "<b>a</b>12345AB<b>c</b>123456789A",
                              "</b>123456789A",
                              "<br><br><b></b><b></b><b>",
                              QString(3, QChar('<'))};
    // Every input, the empty string included, still yields a result that starts with "U<sub>".
    for (const QString &t : inputs)
        for (int which : {0, 1})
            EXPECT_TRUE(uValueTextOf(t, which).startsWith("U<sub>")) << t.toStdString() << which;
    // Absent tags count as position 0, so the second subscript is the ninth character.
    EXPECT_EQ(uValueTextOf("</b>123456789A", 1), "U<sub>9</sub>");
}

TEST(StateText, TakesTheTextBehindEachMarker)
{
    const QString t = "<b>alt</b> Ungedämmte Wand<br> <b>neu</b> Gedämmte Wand<br> ";
    // Each result keeps its leading blank and ends before the "<br>" that follows it.
    EXPECT_EQ(stateTextOf(t, 1), " Ungedämmte Wand");
    EXPECT_EQ(stateTextOf(t, 2), " Gedämmte Wand");
    EXPECT_EQ(stateTextOf("ohne Tag", 1), "");         // no "<": empty
    EXPECT_EQ(stateTextOf("1234567890<x", 2), "7890"); // no marker: from position 7
    EXPECT_EQ(stateTextOf("alt", 1), "");
    for (bool encoded : {false, true}) {
        measurefixture::Installation inst(encoded);
        measurefixture::writeMeasure(inst, "fd1", 3, false);
        const AppState state = inst.state();
        EXPECT_EQ(stateText(state, state.measureKey("fd1"), 1), " Ungedämmte Wand fd1");
        EXPECT_EQ(stateText(state, state.measureKey("fd1"), 2), " Gedämmte Wand");
    }
}

/*
 * Tests the batch command line's print options: parseBatchArguments reads the arguments into
 * BatchOptions and returns false with a German message on a bad value, and applyBatchPrintOptions
 * then overrides only the print values that were given. Absent options stay empty optionals and
 * leave the start values untouched.
 */
#include "app/printoptions.h"
#include "generation/batchexport.h"

#include <gtest/gtest.h>

// The print options of brixtal-report: what a script may give, and what
// reaches the print options.
TEST(BatchPrintOptions, ValuesAreCheckedAndTakenOut)
{
    // Each case adds extra arguments to a fixed base; empty optionals mean the option was not
    // given. --columns 1 maps to layout 0 and 2 to layout 1, and font sizes are accepted as whole
    // numbers from 4 to 72.
    struct Case {
        QStringList extra;
        bool ok;
        QString errorPart;
        std::optional<int> layout, content, fontSize;
    } cases[] = {
        {{}, true, {}, {}, {}, {}},
        {{"--columns", "1", "--content", "3", "--font-size", "12"}, true, {}, 0, 3, 12},
        {{"--columns", "2", "--font-size", "4"}, true, {}, 1, {}, 4},
        {{"--font-size", "72", "--content", "0"}, true, {}, {}, 0, 72},
        {{"--font-size", "3"}, false, "Die Schriftgröße muss eine ganze Zahl von 4 bis 72 Punkt sein, nicht \"3\".", {}, {}, {}},
        {{"--font-size", "73"}, false, "nicht \"73\"", {}, {}, {}},
        {{"--font-size", "10.5"}, false, "nicht \"10.5\"", {}, {}, {}},
        {{"--font-size", "zehn"}, false, "nicht \"zehn\"", {}, {}, {}},
        {{"--font-size"}, false, "Die Option --font-size braucht einen Wert.", {}, {}, {}},
        {{"--columns", "3"}, false, "--columns muss 1 (einspaltig) oder 2 (zweispaltig) sein, nicht \"3\".", {}, {}, {}},
        {{"--columns", "0"}, false, "nicht \"0\"", {}, {}, {}},
        {{"--content", "4"}, false, "--content muss 0, 1, 2 oder 3 sein, nicht \"4\".", {}, {}, {}},
        {{"--content", "-1"}, false, "nicht \"-1\"", {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extra.join(' ').toStdString());
        BatchOptions options;
        QString error;
        const QStringList arguments = QStringList{"--measure", "awm1", "--text-base", "bbsr", "--pdf", "x.pdf"} +
                                      c.extra;
        EXPECT_EQ(parseBatchArguments(arguments, options, error), c.ok);
        // For a rejected case only a fragment of the error text is checked, and the parsed fields
        // are not looked at.
        if (!c.ok) {
            EXPECT_TRUE(error.contains(c.errorPart)) << error.toStdString();
            continue;
        }
        // The other options are read as before.
        EXPECT_EQ(options.measure, "awm1");
        EXPECT_EQ(options.pdfPath, "x.pdf");
        EXPECT_EQ(options.print.layout, c.layout);
        EXPECT_EQ(options.print.contentChoice, c.content);
        EXPECT_EQ(options.print.fontSize, c.fontSize);
    }
    EXPECT_TRUE(batchUsage().contains("--font-size N"));
}

TEST(BatchPrintOptions, GivenValuesOverrideTheStartValues)
{
    PrintOptions print; // two columns, content 0, as the BBSR text base starts
    print.fontSize = 8;
    applyBatchPrintOptions({}, print);
    // An empty override leaves the options as they were, compared with a PrintOptions that differs
    // from the default only in its font size of 8.
    EXPECT_EQ(print, PrintOptions{.fontSize = 8});

    // Layout 0 also switches the standard and special templates to their one-column files, beside
    // taking the content choice and font size.
    applyBatchPrintOptions({0, 2, 12}, print);
    EXPECT_EQ(print.layout, 0);
    EXPECT_EQ(print.currentStandardTemplate, "Standard_1_Spalte.fr3");
    EXPECT_EQ(print.currentSpecialTemplate, "Special_1_Spalte.fr3");
    EXPECT_EQ(print.contentChoice, 2);
    EXPECT_EQ(print.fontSize, 12);
}

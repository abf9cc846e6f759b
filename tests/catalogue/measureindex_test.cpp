#include "app/appstate.h"
#include "app/errors.h"
#include "app/substitution.h"
#include "catalogue/measureindex.h"
#include "support/testsupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

TEST(MeasureIndex, LooksUpNumbersAndIdsAfresh)
{
    QTemporaryDir dir;
    AppState state;
    state.dirs.data = dir.path() + "/";
    writeAnsi(dir.filePath("selectedindex.txt"), "; Kommentar\n1=awf1\n2=awm5\n3=da1\n");

    // A comment line more than measures: every number is still found.
    EXPECT_EQ(measureIdOf(state, 2), QStringLiteral("awm5"));
    EXPECT_EQ(measureIdOf(state, 3), QStringLiteral("da1"));
    EXPECT_EQ(measureIdOf(state, 100), QString());
    EXPECT_EQ(measureIdOf(state, 0), QString());
    EXPECT_EQ(measureNumberOf(state, "da1"), 3);
    EXPECT_EQ(measureNumberOf(state, "DA1"), -1) << "IDs compare exactly";

    // Read anew on every call.
    writeAnsi(dir.filePath("selectedindex.txt"), "1=neu\n");
    EXPECT_EQ(measureIdOf(state, 1), QStringLiteral("neu"));

    // Numbers beyond the line count cannot be found by number lookup.
    writeAnsi(dir.filePath("selectedindex.txt"), "5=x\n");
    EXPECT_EQ(measureIdOf(state, 5), QStringLiteral("x"));
    EXPECT_EQ(measureNumberOf(state, "x"), -1);
}

TEST(MeasureIndex, EncodedDataAndMissingFile)
{
    QTemporaryDir dir;
    AppState state;
    state.dirs.data = dir.path() + "/";
    state.encodedData = true;
    writeAnsi(dir.filePath(encodeText("selectedindex.txt")), encodeText("1=fd1\n2=ab10\n"));
    EXPECT_EQ(measureIdOf(state, 2), QStringLiteral("ab10"));
    EXPECT_EQ(measureNumberOf(state, "fd1"), 1);

    state.encodedData = false;
    try {
        measureIdOf(state, 1);
        FAIL() << "a missing index must stop the command";
    } catch (const CommandError &e) {
        EXPECT_TRUE(e.message().contains(dir.path() + "/selectedindex.txt")) << e.message().toStdString();
    }
}

TEST(MeasureIndex, WindowAndDoorFamily)
{
    for (const char *id : {"f1pvc", "f2holz", "f3", "f4daem", "f5", "f6um", "f7nach", "f8", "f9", "f10"})
        EXPECT_TRUE(isWindowDoorMeasure(id)) << id;
    for (const char *id : {"F3", "f11", "f1", "ab1", ""})
        EXPECT_FALSE(isWindowDoorMeasure(id)) << id;
}

// An ID names a folder in the data directory: one that leads elsewhere ends
// the lookup with a message naming the file and the line; the other lines
// still work.
TEST(MeasureIndex, AnIdThatLeadsOutsideTheDataIsRefused)
{
    QTemporaryDir dir;
    AppState state;
    state.dirs.data = dir.path() + "/";
    writeAnsi(dir.filePath("selectedindex.txt"), "1=awf1\n2=../../etc\n3=a/b\n4=..\n");
    EXPECT_EQ(measureIdOf(state, 1), QStringLiteral("awf1"));
    for (int number : {2, 3, 4}) {
        SCOPED_TRACE(number);
        try {
            measureIdOf(state, number);
            ADD_FAILURE() << "no error";
        } catch (const CommandError &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("selectedindex.txt\", Zeile %1,").arg(number)))
                << e.message().toStdString();
        }
    }
    EXPECT_THROW(measureNumberOf(state, "../../etc"), CommandError);
    EXPECT_EQ(measureNumberOf(state, "awf1"), 1);
}

/*
 * Tests how the title page defaults are stored in rpOptions.txt in the user folder. The file holds
 * eleven Key=value lines with CRLF endings, written in Windows-1252, or in UTF-8 after a
 * byte-order mark when a value does not fit that encoding. A failed save is reported through the
 * dialogs with the file's name. The tests read the file back both through readAnsiLines with
 * titleValuesFromLines and through readTitleFile into an AppState. The lookup rules of
 * titleValuesFromLines and nameValue are checked on their own.
 */
#include "app/appstate.h"
#include "app/namevalues.h"
#include "app/textfiles.h"
#include "report/reportfile.h"
#include "report/titledefaults.h"
#include "support/fakedialogs.h"
#include "support/testsupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {
TitlePageData sampleData()
{
    // Index 3 is the value written as Auftraggeber_Name. Its umlauts, ß and € all fit
    // Windows-1252. The install folder given here reappears in Bild_Pfad.
    TitlePageData d = defaultTitlePageData(QStringLiteral("C:\\Brixtal"));
    d[3] = QStringLiteral("Jürgen Weiß & Söhne €");
    return d;
}
} // namespace

TEST(TitleDefaults, WritesElevenKeyLinesAsWindows1252WithCrLf)
{
    QTemporaryDir dir;
    const QString userDir = dir.path() + QLatin1Char('/');
    FakeDialogs dialogs;
    // An older, longer file must be replaced whole.
    writeBytes(dir.filePath("rpOptions.txt"), QByteArray(2000, 'x'));

    ASSERT_TRUE(saveTitleDefaults(userDir, sampleData(), dialogs));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << "saving the title data says nothing when it works";

    // € must become the single byte 0x80. Strings are split after \xdf because a hex escape would
    // otherwise swallow the following hex digit e.
    const QByteArray expected = "Objekt_Str_Nr=Musterstrasse 101\r\n"
                                "Objekt_Plz_Ort=12345 Musterort\r\n"
                                "Auftraggeber_Anrede=Eheleute\r\n"
                                "Auftraggeber_Name=J\xfcrgen Wei\xdf & S\xf6hne \x80\r\n"
                                "Auftraggeber_Str_Nr=Musterstra\xdf"
                                "e 102\r\n"
                                "Auftraggeber_Plz_Ort=12345 Musterort\r\n"
                                "Ersteller_Name=Ingenieurb\xfcro Musterb\xfcro\r\n"
                                "Ersteller_Str_Nr=Musterstra\xdf"
                                "e 103\r\n"
                                "Ersteller_Plz_Ort=12345 Musterort\r\n"
                                "Ersteller_Bearbeiter=Max Musterberater Dipl.-Ing. (FH)\r\n"
                                "Bild_Pfad=C:\\Brixtal/images/Muster.jpg\r\n";
    EXPECT_EQ(readBytes(dir.filePath("rpOptions.txt")), expected);
    // Only the target file may remain, so no temporary file from the write is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"rpOptions.txt"})) << "no temporary left";
}

TEST(TitleDefaults, ReadsBackWhatItWrote)
{
    QTemporaryDir dir;
    FakeDialogs dialogs;
    ASSERT_TRUE(saveTitleDefaults(dir.path() + QLatin1Char('/'), sampleData(), dialogs));
    // readAnsiLines gives an empty optional when it cannot read the file.
    const auto lines = readAnsiLines(titleDefaultsPath(dir.path() + QLatin1Char('/')));
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(titleValuesFromLines(*lines), sampleData());
}

TEST(TitleDefaults, FailedWriteIsReportedAndNamesTheFile)
{
    QTemporaryDir dir;
    // The folder does not exist, so the write must fail.
    const QString missingUserDir = dir.path() + QStringLiteral("/fehlt/");
    FakeDialogs dialogs;
    EXPECT_FALSE(saveTitleDefaults(missingUserDir, sampleData(), dialogs));
    // Exactly one message is shown. It starts with the fixed German sentence and names the path as
    // formatted by shown().
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        QStringLiteral("Die Daten der Titelseite konnten nicht gespeichert werden.")));
    EXPECT_TRUE(dialogs.messages[0].contains(testsupport::shown(QStringLiteral("/fehlt/rpOptions.txt"))));
    EXPECT_TRUE(dialogs.messages[0].contains(QStringLiteral("existiert nicht")));
}

// A name or picture path that Windows-1252 cannot hold is kept whole: the
// file is then UTF-8 after a byte-order mark, and the next start reads it
// back. Texts that fit stay Windows-1252 (WritesElevenKeyLines… above).
TEST(TitleDefaults, ValuesOutsideWindows1252AreWrittenAsUtf8AndReadBack)
{
    QTemporaryDir dir;
    const QString userDir = dir.path() + QLatin1Char('/');
    FakeDialogs dialogs;
    TitlePageData data = sampleData();
    data[3] = QStringLiteral("Ayşe Yılmaz");
    data[TitlePageData::kPicturePath] = QStringLiteral("C:/Bilder/zdjęcie.jpg");
    ASSERT_TRUE(saveTitleDefaults(userDir, data, dialogs));
    EXPECT_TRUE(dialogs.messages.isEmpty());
    const QByteArray bytes = readBytes(fsPath(titleDefaultsPath(userDir)));
    // The byte-order mark is followed directly by the first key line; it is not a line of its own.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBFObjekt_Str_Nr=Musterstrasse 101\r\n"));
    EXPECT_TRUE(bytes.contains("Auftraggeber_Name=Ay\xc5\x9f"
                               "e Y\xc4\xb1lmaz\r\n"));
    EXPECT_TRUE(bytes.endsWith("Bild_Pfad=C:/Bilder/zdj\xc4\x99"
                               "cie.jpg\r\n"));

    AppState state;
    state.dirs.user = userDir;
    // The test expects an empty result and state.title equal to every saved value, the UTF-8 ones
    // included.
    EXPECT_EQ(readTitleFile(state, QString()), QString());
    EXPECT_EQ(state.title, data);
}

TEST(TitleDefaults, KeyLookupIgnoresCaseSectionsAndOrderAndTakesTheFirstLine)
{
    const QStringList lines = {
        "[Daten Titelseite]",
        "objekt_str_nr=Am Hang 3",
        "Objekt_Str_Nr=zweite Zeile",
        "Auftraggeber_Name==Gleich=heit",
        "Bild_Pfad=",
        "Massnahmen=da1;f1pvc;",
        "Ersteller_Name Ohne Gleichheitszeichen",
    };
    const TitlePageData data = titleValuesFromLines(lines);
    // Keys match without regard to case, the first matching line wins over "zweite Zeile", and the
    // section line is passed over.
    EXPECT_EQ(data[0], QStringLiteral("Am Hang 3"));
    // The value is everything after the first equals sign, so further equals signs are kept.
    EXPECT_EQ(data[3], QStringLiteral("=Gleich=heit"));
    EXPECT_EQ(data[6], QString()) << "a line without equals sign names nothing";
    // Bild_Pfad is present but has an empty value.
    EXPECT_EQ(data[10], QString());
    EXPECT_EQ(data[1], QString()) << "a missing key gives the empty text";
    // nameValue also finds keys that are not title fields, again without regard to case.
    EXPECT_EQ(nameValue(lines, QStringLiteral("MASSNAHMEN")), QStringLiteral("da1;f1pvc;"));
    // A section header is not read as a key.
    EXPECT_EQ(nameValue(lines, QStringLiteral("Daten Titelseite")), QString());
}

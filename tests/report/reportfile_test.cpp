/*
 * Tests the report file: the id list taken from a report tree, and the writing of its four
 * sections. They are written as Windows-1252 with CR LF or, when a title text does not fit that
 * code page, as UTF-8 after a byte-order mark; the tests also read them back in other encodings
 * and line ends. Parsing goes through parseReportFile on lines or readReportFile on a path, and
 * both return either contents or an error text. validLines gives the lines that reportFileLines
 * writes for sampleContents, and withLine changes or drops one key, so each parse case differs
 * from a valid file by a single line. Other cases cover messages for bad numbers and bad files,
 * failed writes, loading settings into AppState and reading title files.
 */
#include "app/appstate.h"
#include "app/textfiles.h"
#include "report/reportfile.h"
#include "report/reporttree.h"
#include "report/titledefaults.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

std::unique_ptr<TreeItem> leaf(const QString &key, const QString &id)
{
    // The key is passed as both of the first two constructor arguments, and every leaf gets the
    // same template name.
    return std::make_unique<TreeLeaf>(key, key, QStringLiteral("iSFP.fr3"), id);
}

// Two categories, the second nested two levels, and a custom group; the
// custom entry is stored by its file base name.
std::unique_ptr<MyTree> composedReport()
{
    auto root = makeReportRoot();
    // Each static_cast recovers the MyTree just appended, so further nodes can be appended below
    // it.
    auto *catalogue = static_cast<MyTree *>(root->append(std::make_unique<MyTree>("0", "Maßnahmenkatalog", "", "")));
    auto *roof = static_cast<MyTree *>(catalogue->append(std::make_unique<MyTree>("40", "Steildach", "", "")));
    roof->append(leaf("41", "da1"));
    auto *wall = static_cast<MyTree *>(catalogue->append(std::make_unique<MyTree>("1", "Außenwand", "", "")));
    auto *inner = static_cast<MyTree *>(wall->append(std::make_unique<MyTree>("2", "Fachwerk", "", "")));
    // awm5 sits two levels down but is appended before f1pvc, so pre-order yields da1, awm5,
    // f1pvc.
    inner->append(leaf("3", "awm5"));
    wall->append(leaf("9", "f1pvc"));
    auto *custom = static_cast<MyTree *>(root->append(std::make_unique<MyTree>("Eigene", "Eigene", "", "")));
    custom->append(leaf("Vorwort", "vorwort_2024"));
    // A group with no leaves adds nothing to the id list.
    root->append(std::make_unique<MyTree>("Leer", "Leer", "", ""));
    return root;
}

ReportFileContents sampleContents()
{
    ReportFileContents c;
    // Same order as the pre-order of composedReport, so one list fits both helpers.
    c.items = QStringLiteral("da1;awm5;f1pvc;vorwort_2024;");
    c.title = defaultTitlePageData(QStringLiteral("C:\\Brixtal"));
    // Title index 3 is written as Auftraggeber_Name, as the expected bytes of the write test show;
    // each of its non-ASCII characters becomes a single byte in Windows-1252.
    c.title[3] = QStringLiteral("Jürgen Weiß & Söhne €");
    // These print values and the BBSR text base must come back unchanged from a write and a read.
    c.contentChoice = 2;
    c.layout = 0;
    c.fontSize = 12;
    c.textBase = Bbsr;
    return c;
}

// A complete, valid file as lines; a case replaces or drops one key.
QStringList validLines()
{
    return reportFileLines(sampleContents());
}

QStringList withLine(QStringList lines, const QString &key, const std::optional<QString> &value)
{
    // The first line that starts with exactly the key followed by '=' is changed or, for nullopt,
    // removed; the match is case-sensitive, so it relies on the spelling that reportFileLines
    // writes.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(key + QLatin1Char('='))) {
            if (value)
                lines[i] = key + QLatin1Char('=') + *value;
            else
                lines.removeAt(i);
            return lines;
        }
    }
    // A key that reportFileLines does not write fails the case, instead of letting it silently
    // parse an unchanged file.
    ADD_FAILURE() << "no line " << key.toStdString();
    return lines;
}

} // namespace

TEST(ReportFile, IdListIsThePreOrderOfTheLeaves)
{
    const auto root = composedReport();
    EXPECT_EQ(buildIdList(*root), QStringLiteral("da1;awm5;f1pvc;vorwort_2024;"));
    // An empty tree gives the empty string, not a lone separator.
    EXPECT_EQ(buildIdList(*makeReportRoot()), QString());
}

TEST(ReportFile, WritesTheTwentySixLinesAsWindows1252WithCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Mein Report.ini");
    // An older, longer file is replaced whole.
    writeBytes(path, QByteArray(3000, 'x'));
    AppState state;
    state.title = sampleContents().title;
    // These settings differ from sampleContents, and the expected print section shows them, so
    // currentReportFileContents reads them from state; Isfp is written as ISFP=1.
    state.print.contentChoice = 1;
    state.print.layout = 0;
    state.print.fontSize = 8;
    state.activeTextBase = Isfp;
    const auto root = composedReport();

    const ReportFileWrite written = writeReportFile(path, currentReportFileContents(state, *root));
    ASSERT_TRUE(written.ok) << written.message.toStdString();

    // Each section ends with an empty line, the last one included. Literals are split after \xdf
    // because a C++ hex escape takes every following hex digit, and the 'e' would join it.
    // Bild_Pfad joins the folder given to defaultTitlePageData with a forward slash.
    const QByteArray expected = "[Anwendungsdaten]\r\n"
                                "Programmname=Marvek\r\n"
                                "Programmversion=4.0.0\r\n"
                                "\r\n"
                                "[Report]\r\n"
                                "Items=da1;awm5;f1pvc;vorwort_2024;\r\n"
                                "\r\n"
                                "[Daten Titelseite]\r\n"
                                "Objekt_Str_Nr=Musterstrasse 101\r\n"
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
                                "Bild_Pfad=C:\\Brixtal/images/Muster.jpg\r\n"
                                "\r\n"
                                "[Druckoptionen]\r\n"
                                "Optionenauswahl=1\r\n"
                                "Layout=0\r\n"
                                "Schriftgroesse=8\r\n"
                                "ISFP=1\r\n"
                                "\r\n";
    EXPECT_EQ(readBytes(path), expected);
    // Only the target file remains, so nothing written along the way is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"Mein Report.ini"})) << "no temporary left";
}

TEST(ReportFile, ReadsBackWhatItWrote)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("r.ini");
    ASSERT_TRUE(writeReportFile(path, sampleContents()).ok);
    const ReportFileReading read = readReportFile(path);
    ASSERT_TRUE(read.contents.has_value()) << read.error.toStdString();
    EXPECT_EQ(*read.contents, sampleContents());
    // Splitting drops the empty piece after the final separator, giving four ids.
    EXPECT_EQ(reportEntryIds(read.contents->items), QStringList({"da1", "awm5", "f1pvc", "vorwort_2024"}));
}

TEST(ReportFile, KeysAreFoundAnywhereInAnyCaseWithoutSections)
{
    const QStringList lines = {
        "; von Hand geschrieben",
        " isfp =0",
        "LAYOUT=1",
        "irgendwas anderes",
        "schriftgroesse= 9 ",
        "  Objekt_Str_Nr = Am Hang 3",
        "Items=da1",
        "optionenauswahl=3",
        "Items=zweite Zeile zählt nicht",
        "Ersteller_Name=Büro Nord",
    };
    // Traced: key names match regardless of case and of blanks around them, lines without a known
    // key are skipped, and only the first Items line counts. Number values are trimmed, so "= 9 "
    // gives 9, while a title value keeps the blank after '='. ISFP=0 gives Bbsr.
    const ReportFileReading read = parseReportFile(lines, QStringLiteral("hand.ini"));
    ASSERT_TRUE(read.contents.has_value()) << read.error.toStdString();
    EXPECT_EQ(read.contents->textBase, Bbsr);
    EXPECT_EQ(read.contents->layout, 1);
    EXPECT_EQ(read.contents->fontSize, 9) << "a size the dialog does not offer stays allowed";
    EXPECT_EQ(read.contents->contentChoice, 3);
    EXPECT_EQ(read.contents->items, QStringLiteral("da1"));
    // Title index 6 is Ersteller_Name and index 0 is Objekt_Str_Nr, in the order the write test
    // lists the keys.
    EXPECT_EQ(read.contents->title[6], QStringLiteral("Büro Nord"));
    EXPECT_EQ(read.contents->title[0], QStringLiteral(" Am Hang 3")) << "blanks around a key name do not hide it";
    EXPECT_EQ(read.contents->title[1], QString()) << "a missing title key gives the empty text";
}

TEST(ReportFile, EntryListNotations)
{
    const struct {
        const char *list;
        QStringList ids;
    } cases[] = {
        {"da1;f1pvc;", {"da1", "f1pvc"}},
        {"da1;; f1pvc ;", {"da1", "f1pvc"}},      // doubled separator, blanks, final ";"
        {" da1;f1pvc", {"da1", "f1pvc"}},         // leading blank, no final ";"
        {";;;da1;;;;\t;  ;f1pvc;;", {"da1", "f1pvc"}},
        {"Vorwort 2024;da1", {"Vorwort 2024", "da1"}}, // blanks inside an entry stay
        {"   ", {}},
        {"", {}},
        {";", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.list);
        // Tabs are trimmed like blanks, and a list made only of blanks or separators yields no ids
        // at all.
        EXPECT_EQ(reportEntryIds(QString::fromUtf8(c.list)), c.ids);
    }
}

TEST(ReportFile, BadOrMissingNumbersAreRefusedWithTheirMessage)
{
    const QString file = QStringLiteral("/tmp/Bericht.ini");
    // Three kinds of message appear: a missing key, a value that is no integer, and an integer
    // outside its range. Each names the allowed values: ISFP 0 or 1, Optionenauswahl 0 to 3,
    // Layout 0 or 1, Schriftgroesse 4 to 72. 99999999999 is beyond the int range, so it counts as
    // no integer rather than out of range; hexadecimal and decimal-comma values are refused the
    // same way.
    const struct {
        const char *key;
        std::optional<QString> value; // nullopt: the key is missing
        const char *message;
    } cases[] = {
        // A key that is missing is named as missing; an empty value is no number.
        {"ISFP", std::nullopt,
         "In der Berichtsdatei \"/tmp/Bericht.ini\" fehlt der Schlüssel \"ISFP\". "
         "Erlaubt ist 0 für BBSR oder 1 für iSFP."},
        {"Schriftgroesse", std::nullopt,
         "In der Berichtsdatei \"/tmp/Bericht.ini\" fehlt der Schlüssel \"Schriftgroesse\". "
         "Erlaubt ist 4 bis 72 Punkt."},
        {"Layout", std::nullopt,
         "In der Berichtsdatei \"/tmp/Bericht.ini\" fehlt der Schlüssel \"Layout\". "
         "Erlaubt ist 0 für einspaltig oder 1 für zweispaltig."},
        {"ISFP", "", "'' ist kein gültiger Integerwert"},
        {"ISFP", "ja", "'ja' ist kein gültiger Integerwert"},
        {"Schriftgroesse", "10pt", "'10pt' ist kein gültiger Integerwert"},
        {"Schriftgroesse", "10,5", "'10,5' ist kein gültiger Integerwert"},
        {"Optionenauswahl", std::nullopt,
         "In der Berichtsdatei \"/tmp/Bericht.ini\" fehlt der Schlüssel \"Optionenauswahl\". Erlaubt ist 0 bis 3."},
        {"Optionenauswahl", "99999999999", "'99999999999' ist kein gültiger Integerwert"},
        {"Layout", "0x1", "'0x1' ist kein gültiger Integerwert"},
        {"ISFP", "2",
         "Die Berichtsdatei \"/tmp/Bericht.ini\" enthält einen ungültigen Wert: ISFP=2. "
         "Erlaubt ist 0 für BBSR oder 1 für iSFP."},
        {"ISFP", "-1",
         "Die Berichtsdatei \"/tmp/Bericht.ini\" enthält einen ungültigen Wert: ISFP=-1. "
         "Erlaubt ist 0 für BBSR oder 1 für iSFP."},
        {"Optionenauswahl", "4",
         "Die Berichtsdatei \"/tmp/Bericht.ini\" enthält einen ungültigen Wert: Optionenauswahl=4. "
         "Erlaubt ist 0 bis 3."},
        {"Layout", "2",
         "Die Berichtsdatei \"/tmp/Bericht.ini\" enthält einen ungültigen Wert: Layout=2. "
         "Erlaubt ist 0 für einspaltig oder 1 für zweispaltig."},
        {"Schriftgroesse", "3",
         "Die Berichtsdatei \"/tmp/Bericht.ini\" enthält einen ungültigen Wert: Schriftgroesse=3. "
         "Erlaubt ist 4 bis 72 Punkt."},
        {"Schriftgroesse", "73",
         "Die Berichtsdatei \"/tmp/Bericht.ini\" enthält einen ungültigen Wert: Schriftgroesse=73. "
         "Erlaubt ist 4 bis 72 Punkt."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + (c.value ? c.value->toStdString() : "(fehlt)"));
        const ReportFileReading read =
            parseReportFile(withLine(validLines(), QString::fromLatin1(c.key), c.value), file);
        EXPECT_FALSE(read.contents.has_value());
        // The program's words for a number, then which key of which file
        // (named with the system's separators).
        const QString message = QString::fromUtf8(c.message).replace(file, QDir::toNativeSeparators(file));
        // Only the integer-conversion message starts with a quote, and it gets a second line
        // naming the key and the file; the missing and out-of-range messages already name both.
        EXPECT_EQ(read.error, message.startsWith('\'')
                                  ? message + "\n(Schlüssel \"" + c.key + "\" der Berichtsdatei \"" +
                                        QDir::toNativeSeparators(file) + "\")"
                                  : message);
    }
}

// A file that has nothing of a report file (empty, binary, a PDF chosen by
// mistake) is called what it is, not a number that is missing.
TEST(ReportFile, AFileWithoutAnyOfItsSectionsOrKeysIsNoReportFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("x.ini");
    for (const QByteArray &content : {QByteArray(), QByteArray("\x00\x01\x02\xff\xfe", 5),
                                      QByteArray("%PDF-1.7\n1 0 obj\n<< /Type /Catalog >>\nendobj\n")}) {
        // The trace shows the first eight bytes in hex, since the content itself may not be
        // printable.
        SCOPED_TRACE(content.left(8).toHex().toStdString());
        writeBytes(path, content);
        const ReportFileReading read = readReportFile(path);
        EXPECT_FALSE(read.contents.has_value());
        EXPECT_EQ(read.error, QStringLiteral("Die Datei \"%1\" ist keine Berichtsdatei: sie enthält keinen der "
                                             "Abschnitte [Report], [Daten Titelseite] und [Druckoptionen].")
                                  .arg(QDir::toNativeSeparators(path)));
    }
}

// Saved by another editor: UTF-8 with or without a byte-order mark, UTF-16
// with one. The names come back as written and the first key is not lost
// behind the mark.
TEST(ReportFile, ReadsTheEncodingsOtherEditorsSaveIn)
{
    const QString text = QStringLiteral("ISFP=1\r\nItems=awm5;\r\nAuftraggeber_Name=Familie Özdemir – Weiß\r\n"
                                        "Optionenauswahl=0\r\nLayout=1\r\nSchriftgroesse=10\r\n");
    // The byte-order mark is prepended by hand to the encoded text.
    auto utf16 = [&](QStringConverter::Encoding encoding, const QByteArray &bom) {
        return bom + QStringEncoder(encoding, QStringEncoder::Flag::Stateless).encode(text);
    };
    const struct {
        const char *name;
        QByteArray bytes;
        QString client;
    } cases[] = {
        {"Windows-1252", toAnsiFileContent("ISFP=1\nAuftraggeber_Name=Familie Özdemir\nOptionenauswahl=0\nLayout=1\n"
                                           "Schriftgroesse=10\nItems=awm5;"),
         "Familie Özdemir"},
        {"UTF-8", text.toUtf8(), "Familie Özdemir – Weiß"},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" + text.toUtf8(), "Familie Özdemir – Weiß"},
        {"UTF-16LE with BOM", utf16(QStringConverter::Utf16LE, QByteArray("\xFF\xFE", 2)), "Familie Özdemir – Weiß"},
        {"UTF-16BE with BOM", utf16(QStringConverter::Utf16BE, QByteArray("\xFE\xFF", 2)), "Familie Özdemir – Weiß"},
    };
    // The Windows-1252 case is built with LF line ends and a shorter name, while the other cases
    // share one text with CR LF. Each case must yield textBase 1, the name and the items.
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + ".ini");
        writeBytes(path, c.bytes);
        const ReportFileReading read = readReportFile(path);
        ASSERT_TRUE(read.contents.has_value()) << read.error.toStdString();
        EXPECT_EQ(read.contents->textBase, 1) << "the first key, right behind the mark";
        EXPECT_EQ(read.contents->title[3], c.client);
        EXPECT_EQ(read.contents->items, "awm5;");
    }
}

// A report file is read the same whatever its line ends: LF, CR LF, or a
// CR alone as old Mac editors save.
TEST(ReportFile, EveryLineEndReadsTheSameReport)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("r.ini");
    ASSERT_TRUE(writeReportFile(path, sampleContents()).ok);
    const QByteArray crLf = readBytes(path);
    ASSERT_TRUE(crLf.contains("\r\n"));
    for (const char *lineEnd : {"\n", "\r", "\r\n"}) {
        SCOPED_TRACE(QByteArray(lineEnd).toHex().toStdString());
        // The copy keeps crLf intact: replace changes the array it is called on, and the next pass
        // needs the CR LF original.
        writeBytes(path, QByteArray(crLf).replace("\r\n", lineEnd));
        const ReportFileReading read = readReportFile(path);
        ASSERT_TRUE(read.contents.has_value()) << read.error.toStdString();
        EXPECT_EQ(*read.contents, sampleContents());
    }
}

// A wrong file of any size is refused before it is read, naming its size.
TEST(ReportFile, AFileTooLargeToBeAReportFileIsNotRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("riesig.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 1536 MiB is reported as "1,5 GB", since 1536 / 1024 = 1.5, written with a decimal comma. The
    // refusal must come from the size alone, as nothing is ever written into the file.
    ASSERT_TRUE(file.resize(qint64(1536) * 1024 * 1024)); // sparse: nothing is written
    file.close();
    const ReportFileReading read = readReportFile(path);
    EXPECT_FALSE(read.contents.has_value());
    EXPECT_EQ(read.error, QStringLiteral("Die Datei \"%1\" ist mit 1,5 GB zu groß für eine Textdatei des Programms "
                                         "(höchstens 8 MB) und wird nicht gelesen.")
                              .arg(QDir::toNativeSeparators(path)));
}

TEST(ReportFile, NumbersAtTheEdgesOfTheirRangesAreTaken)
{
    const struct {
        const char *key;
        const char *value;
        // A pointer to member lets one table check a different int field in each row.
        int ReportFileContents::*field;
        int expected;
    } cases[] = {
        {"Schriftgroesse", "4", &ReportFileContents::fontSize, 4},
        {"Schriftgroesse", "72", &ReportFileContents::fontSize, 72},
        {"Schriftgroesse", "+14", &ReportFileContents::fontSize, 14},
        {"Optionenauswahl", "0", &ReportFileContents::contentChoice, 0},
        {"Optionenauswahl", "3", &ReportFileContents::contentChoice, 3},
        {"ISFP", "1", &ReportFileContents::textBase, 1},
        {"Layout", "1 ", &ReportFileContents::layout, 1}, // a stray blank, e.g. from a CR CR LF line end
    };
    // Traced: "4" and "72" are the inclusive ends of the font size range, "+14" shows that a
    // leading plus sign is taken, and "1 " shows that a trailing blank is ignored.
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        const ReportFileReading read = parseReportFile(
            withLine(validLines(), QString::fromLatin1(c.key), QString::fromLatin1(c.value)), "r.ini");
        ASSERT_TRUE(read.contents.has_value()) << read.error.toStdString();
        EXPECT_EQ((*read.contents).*c.field, c.expected);
    }
}

TEST(ReportFile, UnreadableFileIsNamed)
{
    QTemporaryDir dir;
    const ReportFileReading read = readReportFile(dir.filePath("fehlt.ini"));
    EXPECT_FALSE(read.contents.has_value());
    EXPECT_EQ(read.error, QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(QDir::toNativeSeparators(dir.filePath("fehlt.ini"))));
    EXPECT_FALSE(readReportFile(dir.path()).contents.has_value()) << "a folder is no report file";
}

TEST(ReportFile, FailedWriteKeepsTheOldFileAndNamesIt)
{
    QTemporaryDir dir;
    // The parent folder does not exist, so the write fails; the message starts with a fixed text
    // naming the path as given, followed by the reason.
    const QString inMissingFolder = dir.filePath("fehlt/r.ini");
    const ReportFileWrite missing = writeReportFile(inMissingFolder, sampleContents());
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(missing.message.startsWith(
        QStringLiteral("Die Berichtsdatei \"%1\" konnte nicht gespeichert werden.\nGrund: ").arg(inMissingFolder)))
        << missing.message.toStdString();

    if (!testsupport::folderWriteProtectionHolds())
        GTEST_SKIP() << "write-protected folders do not stop this user (root, or Windows' folder attribute)";
    const QString path = dir.filePath("alt.ini");
    writeBytes(path, "alter Inhalt");
    // The owner may read and enter the folder but not write to it, so no file can be created or
    // replaced in it.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const ReportFileWrite written = writeReportFile(path, sampleContents());
    // Write permission comes back before any expectation, so QTemporaryDir can still remove the
    // folder afterwards.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(written.ok);
    // The old bytes are unchanged: a refused write leaves the existing file as it was.
    EXPECT_EQ(readBytes(path), QByteArray("alter Inhalt"));
}

// Names outside Windows-1252 are kept whole (the file becomes UTF-8 after a
// byte-order mark) and read back; line breaks stay inside their line.
TEST(ReportFile, NamesOutsideWindows1252RoundTripAndLineBreaksStayInTheirLine)
{
    // utf8 says whether the written file must start with the byte-order mark followed by the first
    // section; the German name fits Windows-1252, so that file stays single-byte.
    const struct Case {
        const char *name;
        QString value;
        bool utf8;
    } cases[] = {
        {"German", QStringLiteral("Jürgen Weiß & Söhne"), false},
        {"Turkish", QStringLiteral("Ayşe Yılmaz"), true},
        {"Polish", QStringLiteral("Łukasz Kowalski"), true},
        {"Vietnamese", QStringLiteral("Nguyễn Thị Thu"), true},
        {"Greek", QStringLiteral("Δημήτρης Παπαδόπουλος"), true},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("r.ini");
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        ReportFileContents c = sampleContents();
        c.title[3] = k.value;
        // The embedded newline comes back as one blank, giving "Am Hang 3 Hinterhaus".
        c.title[0] = QStringLiteral("Am Hang 3\nHinterhaus");
        const ReportFileWrite written = writeReportFile(path, c);
        ASSERT_TRUE(written.ok);
        EXPECT_EQ(readBytes(path).startsWith("\xEF\xBB\xBF[Anwendungsdaten]\r\n"), k.utf8);
        const ReportFileReading read = readReportFile(path);
        ASSERT_TRUE(read.contents.has_value());
        EXPECT_EQ(read.contents->title[3], k.value);
        EXPECT_EQ(read.contents->title[0], QStringLiteral("Am Hang 3 Hinterhaus"));
        EXPECT_EQ(read.contents->title[1], c.title[1]) << "the following keys are still in place";
        EXPECT_EQ(read.contents->items, c.items);
        EXPECT_EQ(read.contents->textBase, c.textBase);
    }
}

TEST(ReportFile, LoadedSettingsGoToTheFilesTextBase)
{
    AppState state;
    state.print.layoutBbsr = 0;
    ReportFileContents c = sampleContents(); // BBSR, one column, 12 pt, content choice 2
    // The file's text base is BBSR, so its font size goes to the BBSR memory while the ISFP size
    // keeps its 10. Layout 0 gives the one-column label and the one-column standard template.
    takeReportFileSettings(state, c);
    EXPECT_EQ(state.title, c.title);
    EXPECT_EQ(state.print.fontSizeBbsr, 12);
    EXPECT_EQ(state.print.fontSizeIsfp, 10) << "the other text base keeps its size";
    EXPECT_EQ(state.print.layoutBbsr, 0) << "the BBSR layout memory is not changed by loading";
    EXPECT_EQ(state.print.contentChoice, 2);
    EXPECT_EQ(state.print.layout, 0);
    EXPECT_EQ(state.print.fontSize, 12);
    EXPECT_EQ(state.print.layoutLabel, QStringLiteral("Einspaltig"));
    EXPECT_EQ(state.print.currentStandardTemplate, QStringLiteral("Standard_1_Spalte.fr3"));

    c.textBase = Isfp;
    c.layout = 1;
    c.fontSize = 6;
    // Switched to ISFP, two columns and 6 pt: only the ISFP size memory changes, and the BBSR size
    // stays at the 12 from the first call.
    takeReportFileSettings(state, c);
    EXPECT_EQ(state.print.fontSizeIsfp, 6);
    EXPECT_EQ(state.print.fontSizeBbsr, 12);
    EXPECT_EQ(state.print.currentSpecialTemplate, QStringLiteral("Special.fr3"));
}

TEST(ReportFile, RecognisesReportFilesAmongTitleFiles)
{
    // A single lowercase items key is enough. The rejected lines carry ISFP only as a value and as
    // a section outside the three report sections, and massnahmen is the key that readTitleFile
    // reads.
    EXPECT_TRUE(looksLikeReportFile(validLines()));
    EXPECT_TRUE(looksLikeReportFile({"items=da1"}));
    EXPECT_FALSE(looksLikeReportFile({"Objekt_Str_Nr=ISFP", "Massnahmen=da1;", "[ISFP]"}));
}

TEST(TitleFile, ReadsTitleDataAndReturnsTheEntryList)
{
    QTemporaryDir dir;
    AppState state;
    state.dirs.user = dir.path();
    const TitlePageData start = defaultTitlePageData(QStringLiteral("/opt/brixtal"));

    // A start file without Ersteller_Name empties that field.
    state.title = start;
    // The massnahmen value is returned as written, leading blank and doubled separator included,
    // and keys match regardless of case. Ersteller_Name is missing and Bild_Pfad is empty, so
    // title indices 6 and 10 both end up empty.
    writeAnsi(dir.filePath("start.txt"), "Objekt_Str_Nr=Am Hang 3\nmassnahmen= da1;;f1pvc\nBild_Pfad=\n");
    EXPECT_EQ(readTitleFile(state, dir.filePath("start.txt")), QStringLiteral(" da1;;f1pvc"));
    EXPECT_EQ(state.title[0], QStringLiteral("Am Hang 3"));
    EXPECT_EQ(state.title[6], QString());
    EXPECT_EQ(state.title[10], QString());

    // A start file that does not exist leaves the start values.
    state.title = start;
    EXPECT_EQ(readTitleFile(state, dir.filePath("gibt es nicht.txt")), QString());
    EXPECT_EQ(state.title, start);

    // Without a file name the title data of the last run come back, with no entries.
    TitlePageData last = start;
    last[3] = QStringLiteral("Familie Özdemir");
    // The path from titleDefaultsPath has its backslashes turned into forward slashes before it is
    // written; the file holds titleKeyValueLines joined with LF.
    writeAnsi(titleDefaultsPath(state.dirs.user).replace('\\', '/'), titleKeyValueLines(last).join('\n') + '\n');
    state.title = start;
    // An empty name reads that defaults file from state.dirs.user, and the last run's title data,
    // with index 3 changed, replace the start values.
    EXPECT_EQ(readTitleFile(state, QString()), QString());
    EXPECT_EQ(state.title, last);
}

#include "engine/ansi.h"
#include "app/substitution.h"
#include "app/textfiles.h"
#include "support/testsupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

TEST(Ansi, RoundTripsEveryByte)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(ansi::encode(ansi::decode(all)), all);
    EXPECT_EQ(ansi::decode("\x80\xe4\xf6\xfc\xdf"), QStringLiteral("€äöüß"));
}

TEST(Substitution, EncodesLettersAndDigitsOnlyAndDecodesBack)
{
    const QString plain = QStringLiteral("fd1/Kurzbeschreibung.txt <b>Wärme</b>\r\n 0-9 z");
    const QString encoded = encodeText(plain);
    EXPECT_NE(encoded, plain);
    EXPECT_EQ(encoded.size(), plain.size());
    EXPECT_EQ(decodeText(encoded), plain);
    // Capitals, umlauts, punctuation and line breaks pass unchanged.
    for (int i = 0; i < plain.size(); ++i) {
        const QChar c = plain[i];
        const bool inAlphabet = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!inAlphabet)
            EXPECT_EQ(encoded[i], c) << i;
        else
            EXPECT_TRUE((encoded[i] >= 'a' && encoded[i] <= 'z') || (encoded[i] >= '0' && encoded[i] <= '9'));
    }
    // Decoding line by line equals decoding the whole.
    QStringList lines = encoded.split(QStringLiteral("\r\n"));
    decodeLines(lines);
    EXPECT_EQ(lines.join(QStringLiteral("\r\n")), plain);
}

TEST(ReadTextFile, JoinsLinesByBlanksAndTurnsBracketsIntoParentheses)
{
    QTemporaryDir dir;
    const QString f = dir.filePath("t.txt");
    struct Case {
        QByteArray bytes;
        QString expected;
    } cases[] = {
        {"a\r\nb\r\n", "a b "},
        {"a  b\r\n[x]\r\n", "a b (x) "},
        {"a   b", "a  b "},                 // three blanks: one pass reduces only once
        {"text\r\r\nmore\r\r\n", "text more "}, // an extra CR reads as a blank
        {"\xe4\xf6\xfc", QStringLiteral("äöü ")},
        {"", ""},
    };
    for (const auto &c : cases) {
        writeBytes(f, c.bytes);
        EXPECT_EQ(readTextFile(f, false), c.expected) << c.bytes.toStdString();
    }
    EXPECT_EQ(readTextFile(dir.filePath("missing.txt"), false), QString());
}

// Every reader of text files splits lines here: LF, CR LF and a CR alone
// (old Mac editors) end a line alike; a CR left in front of a CR LF reads
// as a trailing blank.
TEST(ReadAnsiLines, EveryLineEndEndsALine)
{
    QTemporaryDir dir;
    const QString f = dir.filePath("t.txt");
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\rb", {"a", "b"}},
        {"a\r\rb\r", {"a", "", "b"}},     // an empty line between CRs
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}}, // mixed
        {"a\r\r\nb\r\n", {"a ", "b"}},   // an extra CR before CR LF
        {"a\r\r\r\nb", {"a  ", "b"}},
        {"\r", {""}},
        {"", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        writeBytes(f, c.bytes);
        const auto lines = readAnsiLines(f);
        ASSERT_TRUE(lines);
        EXPECT_EQ(*lines, c.lines);
    }
}

// A text file beyond the limit is not read at all (neither minutes of
// reading nor the memory of a wrong gigabyte file), and the reason names
// the file and its size. Exactly at the limit it is read.
TEST(ReadAnsiLines, FilesBeyondTheSizeLimitAreNotRead)
{
    QTemporaryDir dir;
    const QString atLimit = dir.filePath("grenze.txt");
    const QString beyond = dir.filePath("zu gross.ini");
    for (const auto &[path, size] : {std::pair{atLimit, kMaxTextFileBytes}, std::pair{beyond, kMaxTextFileBytes + 1}}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(size));
    }
    const auto read = readAnsiLines(atLimit);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->join(QString()).size(), kMaxTextFileBytes);
    EXPECT_EQ(textFileProblem(atLimit), QString());

    EXPECT_FALSE(readAnsiLines(beyond));
    EXPECT_FALSE(readKeyFileLines(beyond));
    EXPECT_EQ(readTextFile(beyond, false), QString());
    EXPECT_EQ(textFileProblem(beyond),
              QStringLiteral("ist mit 8,0 MB zu groß für eine Textdatei des Programms (höchstens 8 MB) und wird "
                             "nicht gelesen"));
    EXPECT_EQ(textFileOpenMessage(beyond, QStringLiteral("sonst")),
              QStringLiteral("Die Datei \"%1\" ist mit 8,0 MB zu groß für eine Textdatei des Programms "
                             "(höchstens 8 MB) und wird nicht gelesen.")
                  .arg(shown(beyond)));
    EXPECT_EQ(textFileOpenMessage(dir.filePath("fehlt.txt"), QStringLiteral("sonst")), QStringLiteral("sonst"));
}

TEST(ReadTextFile, ReadsLongLinesWhole)
{
    QTemporaryDir dir;
    const QByteArray longLine(5000, 'x');
    writeBytes(dir.filePath("long.txt"), longLine + "\r\nend\r\n");
    const auto lines = readAnsiLines(dir.filePath("long.txt"));
    ASSERT_TRUE(lines);
    ASSERT_EQ(lines->size(), 2);
    EXPECT_EQ(lines->at(0).size(), 5000);
}

TEST(ReadTextFile, DecodesEachLineWhenAsked)
{
    QTemporaryDir dir;
    writeAnsi(dir.filePath("e.txt"), encodeText("eins\nzwei"));
    EXPECT_EQ(readTextFile(dir.filePath("e.txt"), true), QStringLiteral("eins zwei "));
}

TEST(WriteTextFile, WritesAnsiWithCrLfAndReportsTheOutcome)
{
    QTemporaryDir dir;
    const QString f = dir.filePath("out.txt");
    const auto ok = writeTextFile(f, QStringLiteral("Wärme\nDämmung"));
    EXPECT_TRUE(ok.ok);
    EXPECT_EQ(outcomeMessage(ok), QStringLiteral("Datei erfolgreich gespeichert."));
    EXPECT_EQ(readBytes(f), QByteArray("W\xe4rme\r\nD\xe4mmung\r\n"));

    const QString bad = dir.filePath("no/such/folder/out.txt");
    const auto failed = writeTextFile(bad, QStringLiteral("x"));
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(outcomeMessage(failed), QStringLiteral("Folgende Datei konnte nicht geöffnet werden: ") + shown(bad) +
                                          QStringLiteral("\nGrund: der Ordner \"") + shown(dir.filePath("no/such/folder")) +
                                          QStringLiteral("\" existiert nicht."));
}

// Files stay Windows-1252 byte for byte as long as their text fits it; a
// text that does not is written as UTF-8 after a byte-order mark, and both
// line readers give back exactly the lines that were written.
TEST(TextFileContent, KeepsWindows1252WhereItFitsAndOtherwiseWritesUtf8WithAMark)
{
    const QByteArray mark("\xEF\xBB\xBF");
    struct Case {
        const char *name;
        QString text;
        QByteArray bytes;
    } cases[] = {
        {"plain ASCII", QStringLiteral("Objekt_Str_Nr=Lindenweg 7\nBild_Pfad="),
         QByteArray("Objekt_Str_Nr=Lindenweg 7\r\nBild_Pfad=")},
        {"German and the euro sign", QStringLiteral("Ingenieurbüro Weiß\r\n1.234,50 €"),
         QByteArray("Ingenieurb\xfcro Wei\xdf\r\n1.234,50 \x80")},
        {"Turkish name", QStringLiteral("Auftraggeber_Name=Ayşe Yılmaz\nÖzdemir"),
         mark + QByteArray("Auftraggeber_Name=Ay\xc5\x9f"
                           "e Y\xc4\xb1lmaz\r\n\xc3\x96zdemir")},
        {"Polish and Greek", QStringLiteral("Łukasz\nΔημήτρης"),
         mark + QStringLiteral("Łukasz\r\nΔημήτρης").toUtf8()},
        {"outside the basic plane", QStringLiteral("Haus 🏠"), mark + QStringLiteral("Haus 🏠").toUtf8()},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toTextFileContent(c.text), c.bytes);
        const QString path = dir.filePath("f.txt");
        ASSERT_TRUE(writeFileAtomically(path, toTextFileContent(c.text)).ok);
        QString unified = c.text;
        unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        const QStringList lines = unified.split(QLatin1Char('\n'));
        EXPECT_EQ(readAnsiLines(path), lines);
        EXPECT_EQ(readKeyFileLines(path), lines);
    }
}

// Files written before (Windows-1252 without a mark) read as they always did;
// a UTF-8 file with its mark reads whole through readTextFile as well.
TEST(TextFileContent, OldFilesAndMarkedFilesReadThroughEveryReader)
{
    QTemporaryDir dir;
    const QString old = dir.filePath("alt.txt");
    writeBytes(old, "{F\xf6rderung} Text, datei;\r\n");
    EXPECT_EQ(readAnsiLines(old), QStringList({QStringLiteral("{Förderung} Text, datei;")}));
    EXPECT_EQ(readKeyFileLines(old), QStringList({QStringLiteral("{Förderung} Text, datei;")}));
    const QString marked = dir.filePath("neu.txt");
    ASSERT_TRUE(writeTextFile(marked, QStringLiteral("{Kundin} Ayşe [2026], ayse;")).ok);
    EXPECT_TRUE(readBytes(marked).startsWith("\xEF\xBB\xBF{"));
    EXPECT_EQ(readTextFile(marked, false), QStringLiteral("{Kundin} Ayşe (2026), ayse; "));
}

// Paths joined from folders and names ("…/bin/../reports/", a folder with
// its separator and a name with its own) are shown clean in messages.
TEST(ShownPath, MessagesShowCleanPaths)
{
    const struct {
        QString path, shownAs;
    } cases[] = {
        {"/opt/brixtal/bin/../reports/iSFP.fr3", "/opt/brixtal/reports/iSFP.fr3"},
        {"/home/nutzer/Brixtal//customRTFs", "/home/nutzer/Brixtal/customRTFs"},
        {"/home/nutzer/Brixtal/\\customRTFs\\index.txt", "/home/nutzer/Brixtal/customRTFs/index.txt"},
        {"/a/./b/", "/a/b"},
        {"Export/../bericht.pdf", "bericht.pdf"},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(shownPath(c.path), shown(c.shownAs));
    }
    // As the messages of a reader and a writer show them.
    QTemporaryDir dir;
    const QString unclean = dir.path() + QStringLiteral("//Export/../fehlt/x.txt");
    const WriteOutcome written = writeTextFile(unclean, QStringLiteral("x"));
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.reason, QStringLiteral("der Ordner \"%1\" existiert nicht").arg(shown(dir.filePath("fehlt"))));
    EXPECT_TRUE(written.errorMessage.contains(shown(dir.filePath("fehlt/x.txt")))) << written.errorMessage.toStdString();
}

TEST(FsPath, BackslashesBecomeSlashesOutsideWindows)
{
#ifndef Q_OS_WIN
    EXPECT_EQ(fsPath(QStringLiteral("/opt/brixtal\\data\\fd1/x.txt")), QStringLiteral("/opt/brixtal/data/fd1/x.txt"));
#endif
    EXPECT_FALSE(directoryExists(QString()));
}

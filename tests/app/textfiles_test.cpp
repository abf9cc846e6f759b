#include "engine/ansi.h"
#include "app/substitution.h"
#include "app/textfiles.h"
#include "support/testsupport.h"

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

TEST(FsPath, BackslashesBecomeSlashesOutsideWindows)
{
#ifndef Q_OS_WIN
    EXPECT_EQ(fsPath(QStringLiteral("/opt/brixtal\\data\\fd1/x.txt")), QStringLiteral("/opt/brixtal/data/fd1/x.txt"));
#endif
    EXPECT_FALSE(directoryExists(QString()));
}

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

TEST(FsPath, BackslashesBecomeSlashesOutsideWindows)
{
#ifndef Q_OS_WIN
    EXPECT_EQ(fsPath(QStringLiteral("/opt/brixtal\\data\\fd1/x.txt")), QStringLiteral("/opt/brixtal/data/fd1/x.txt"));
#endif
    EXPECT_FALSE(directoryExists(QString()));
}

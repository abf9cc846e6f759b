/*
 * Tests writeEncodedDataCopy, which writes a plain data folder as an encoded copy. Before each
 * fixture test, the committed sample is encoded into a fresh temporary folder. The tests then
 * check several things: every stored name and file decodes back to its plain original, and the
 * program's readers accept the copy once encodedData is set. User folders keep their names and
 * pictures keep their bytes. A copy is refused without dataset.ini, into a folder that already
 * holds files, or into a folder inside the source. Two helpers compute each plain file's expected
 * stored path and list the files below a folder.
 */
#include "engine/ansi.h"
#include "app/appstate.h"
#include "app/encodeddatacopy.h"
#include "app/substitution.h"
#include "app/textblocktable.h"
#include "app/textfiles.h"
#include "catalogue/measureindex.h"
#include "support/testsupport.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The stored path of a plain relative path: every segment encoded, user folders kept.
QString storedPath(const QString &plainRoot, const QString &relative)
{
    // The segments are walked in order so that each prefix can be looked up in the plain tree; the
    // plain entries must therefore exist.
    QStringList out;
    QString walked = plainRoot;
    for (const QString &segment : relative.split(QLatin1Char('/'))) {
        walked += QLatin1Char('/') + segment;
        // encodedEntryName is told whether the entry is a folder. For "awf1/ucd/TxtKurz.txt" the
        // first two segments are folders and the last is a file.
        out.append(encodedEntryName(segment, QFileInfo(walked).isDir()));
    }
    return out.join(QLatin1Char('/'));
}

// Hidden files are included and subfolders are entered, so a stray dotfile in the copy would also
// be compared.
QStringList filesBelow(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    // Sorting makes two listings comparable whatever order the iterator visits entries in.
    files.sort();
    return files;
}

// The committed sample, encoded as a delivered installation would hold it.
class EncodedSample : public ::testing::Test {
protected:
    // The encoded target is a folder that does not exist yet inside the fixture's own temporary
    // folder, because a target that already holds files is refused.
    void SetUp() override
    {
        plain = sampleDir() + "/data";
        encoded = tmp.filePath("encoded");
        outcome = writeEncodedDataCopy(plain, encoded);
    }

    QTemporaryDir tmp;
    QString plain, encoded;
    EncodedCopyOutcome outcome;
};

} // namespace

TEST_F(EncodedSample, DecodingNamesAndLinesGivesThePlainFilesBack)
{
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    const QStringList plainFiles = filesBelow(plain);
    // The copy must hold exactly as many files as the plain sample.
    EXPECT_EQ(outcome.files, plainFiles.size());
    QStringList expected;
    for (const QString &relative : plainFiles) {
        const QString stored = storedPath(plain, relative);
        expected.append(stored);
        const QByteArray original = readBytes(plain + "/" + relative);
        const QByteArray copy = readBytes(encoded + "/" + stored);
        // Encoding keeps sizes, so a size mismatch means a file was cut or padded.
        ASSERT_EQ(copy.size(), original.size()) << relative.toStdString();
        ASSERT_TRUE(isEncodedTextFile(relative));
        // The stored bytes are read as ANSI, decoded, and written back to bytes, which must
        // reproduce the plain file exactly.
        EXPECT_EQ(ansi::encode(decodeText(ansi::decode(copy))), original) << relative.toStdString();
        // A copy equal to its original would mean the file passed through unencoded.
        EXPECT_NE(copy, original) << relative.toStdString();
    }
    expected.sort();
    // Comparing the full sorted listings also catches extra files in the target.
    EXPECT_EQ(filesBelow(encoded), expected);
    // nothing plain is left that would switch the program to plain data
    EXPECT_FALSE(QFileInfo::exists(encoded + "/dataset.ini"));
    EXPECT_TRUE(QFileInfo::exists(encoded + "/" + encodeText("dataset.ini")));
}

TEST_F(EncodedSample, TheProgramReadsTheCopyAsEncodedData)
{
    ASSERT_TRUE(outcome.ok);
    AppState state;
    // Both the flag and the data folder (with its trailing slash) must be set for the readers to
    // look for stored names.
    state.encodedData = true;
    state.dirs.data = encoded + "/";
    EXPECT_EQ(measureIdOf(state, 55), QStringLiteral("da1"));
    EXPECT_EQ(measureIdOf(state, 88), QStringLiteral("f10"));
    EXPECT_EQ(measureNumberOf(state, QStringLiteral("awm5")), 8);

    // storedName gives the encoded name under which dataset.ini lies in the copy.
    auto lines = readAnsiLines(encoded + "/" + state.storedName("dataset.ini"));
    ASSERT_TRUE(lines.has_value());
    // The lines are decoded in place before parsing, so the table compares equal to the one parsed
    // from the plain file.
    decodeLines(*lines);
    const TextBlockTable table = parseTextBlockTable(*lines);
    const TextBlockTable original = parseTextBlockTable(*readAnsiLines(plain + "/dataset.ini"));
    EXPECT_EQ(table.captions, original.captions);
    EXPECT_EQ(table.fileNames, original.fileNames);

    const QString key = state.measureKey("fd1");
    EXPECT_EQ(state.readDataText(state.measureFolder(key) + state.storedName("ElTd.txt")),
              readTextFile(plain + "/fd1/ElTd.txt", false));
}

TEST(EncodedCopy, UserFoldersKeepTheirPlainNamesAndPicturesTheirBytes)
{
    QTemporaryDir tmp;
    const QString plain = tmp.filePath("plain"), encoded = tmp.filePath("encoded");
    writeAnsi(plain + "/dataset.ini", "Kurzbeschreibung=TxtKurz.txt\n");
    writeAnsi(plain + "/awf1/TxtKurz.txt", "Geliefert: UAW = 0,20 W/(m²K)\n");
    writeAnsi(plain + "/awf1/ucd/TxtKurz.txt", "Eigener Text<br>zweite Zeile\n");
    // A "ucd" folder with a time-stamp suffix is kept plain too, just as "ucd" itself is.
    writeAnsi(plain + "/awf1/ucd_11_12_2026_14_05_09/TxtKurz.txt", "ältere Fassung\n");
    // A file named like a user folder is not a folder, so its name is encoded.
    writeAnsi(plain + "/awf1/ucd.txt", "eine Datei, kein Benutzerordner\n");
    QByteArray picture;
    // The picture holds all 256 byte values, so any change to its content would show.
    for (int b = 0; b < 256; ++b)
        picture.append(char(b));
    writeBytes(plain + "/awf1/RpBbsrAs.jpg", picture);

    const EncodedCopyOutcome outcome = writeEncodedDataCopy(plain, encoded);
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    // There are six files: dataset.ini, four text files and the picture.
    EXPECT_EQ(outcome.files, 6);
    const QString measure = encoded + "/" + encodeText("awf1");
    const QString name = encodeText("TxtKurz.txt");
    for (const char *folder : {"ucd", "ucd_11_12_2026_14_05_09"}) {
        const QString plainFile = plain + "/awf1/" + folder + "/TxtKurz.txt";
        // The folder part of the stored path stays plain while the measure and file names are
        // encoded.
        const QString storedFile = measure + "/" + folder + "/" + name;
        ASSERT_TRUE(QFileInfo::exists(storedFile)) << folder;
        EXPECT_EQ(ansi::encode(decodeText(ansi::decode(readBytes(storedFile)))), readBytes(plainFile))
            << folder;
    }
    EXPECT_TRUE(QFileInfo::exists(measure + "/" + encodeText("ucd.txt")));
    EXPECT_EQ(readBytes(measure + "/" + encodeText("RpBbsrAs.jpg")), picture);
}

TEST(EncodedCopyRefusal, NeedsPlainDataAndAnEmptyTargetOutsideTheSource)
{
    QTemporaryDir tmp;
    const QString source = tmp.filePath("source"), target = tmp.filePath("target");
    // With only selectedindex.txt present the source is not plain data. The refusal must name
    // dataset.ini and must not create the target.
    writeAnsi(source + "/selectedindex.txt", "1=awf1\n");
    EncodedCopyOutcome o = writeEncodedDataCopy(source, target);
    EXPECT_FALSE(o.ok);
    EXPECT_TRUE(o.message.contains("dataset.ini"));
    EXPECT_FALSE(QFileInfo::exists(target));

    writeAnsi(source + "/dataset.ini", "Kurzbeschreibung=TxtKurz.txt\n");
    writeAnsi(target + "/keep.txt", "schon da\n");
    o = writeEncodedDataCopy(source, target);
    EXPECT_FALSE(o.ok);
    // writeAnsi stored CR LF, so the unchanged file still ends in "\r\n".
    EXPECT_EQ(readBytes(target + "/keep.txt"), QByteArray("schon da\r\n"));
    EXPECT_EQ(filesBelow(target), QStringList{"keep.txt"});

    // A target inside the source is refused before anything is created.
    o = writeEncodedDataCopy(source, source + "/inner");
    EXPECT_FALSE(o.ok);
    EXPECT_FALSE(QFileInfo::exists(source + "/inner"));
}

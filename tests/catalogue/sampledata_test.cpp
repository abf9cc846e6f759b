// Checks over the committed sample installation (sample/) and the pictures
// that the build draws into the staged installation.
#include "app/customtexts.h"
#include "app/textblocktable.h"
#include "app/textfiles.h"
#include "support/testsupport.h"

#include <QDirIterator>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Every sample path starts here: the data folder with a trailing slash, so an ID or file name can
// be appended directly.
QString dataDir()
{
    return sampleDir() + "/data/";
}

// When dataset.ini cannot be read the table is empty. Lookups then miss, and the callers'
// assertions report it instead of the helper throwing.
TextBlockTable sampleTable()
{
    const auto lines = readAnsiLines(dataDir() + "dataset.ini");
    return lines ? parseTextBlockTable(*lines) : TextBlockTable{};
}

// Each line is cut at its first '=': the part before it is the number and everything after it is
// the ID. A line without a number gives 0, which the numbering check reports, and a missing file
// gives an empty index.
QList<std::pair<int, QString>> sampleIndex()
{
    QList<std::pair<int, QString>> index;
    const QStringList lines = readAnsiLines(dataDir() + "selectedindex.txt").value_or(QStringList{});
    for (const QString &line : lines)
        index.append({line.section('=', 0, 0).toInt(), line.section('=', 1)});
    return index;
}

// The eight regular section captions, in the order sectionsOf keeps them.
const QStringList kSections = {"Einleitung",    "Konstruktion",  "Wärmeschutz", "Wärmebrücken",
                               "Feuchteschutz", "Luftdichtheit", "Brandschutz", "Schallschutz"};
const QStringList kSpecial = {"da1", "da2", "ad1", "ad2", "ad3", "ad4"};
const QStringList kPictureCaptions = {"VorschauISFP1", "VorschauISFP2", "VorschauBBSR1", "VorschauBBSR2",
                                      "ReportISFP1",   "ReportISFP2",   "ReportBBSR1",   "ReportBBSR2"};
// A caption whose file every measure folder must hold, besides the short texts.
const QString kStateCaption = QStringLiteral("Abbildungen für Ausgangssituation + Sanierungsmaßnahme");

// The sections a measure offers: the special measures have their own three,
// some measures go without fire, sound or air-tightness sections.
QStringList sectionsOf(const QString &id)
{
    // The special IDs skip the regular sections entirely.
    if (kSpecial.contains(id))
        return {"Einleitung", "Konstruktive Aspekte", "Bauphysikalische Aspekte"};
    // Maps a section to the IDs that go without it. For "fd1" only "Schallschutz" lists it, so
    // seven sections remain, and for "ebw1" both fire and sound protection drop out. A section
    // missing from the map gives an empty list and is always kept.
    static const QMap<QString, QStringList> leftOut = {
        {"Schallschutz", {"fd1", "fd3", "fd6", "fdb2", "fdb4", "fdb5", "ebw1"}},
        {"Brandschutz", {"ebw1", "ebb2", "ebb3"}},
        {"Luftdichtheit", {"ebb2", "ebb3"}}};
    QStringList sections;
    for (const QString &s : kSections)
        if (!leftOut.value(s).contains(id))
            sections.append(s);
    return sections;
}

} // namespace

TEST(SampleData, SelectedIndexNumbersEveryMeasureWithThePrescribedIds)
{
    const auto index = sampleIndex();
    // ASSERT, not EXPECT, because the loops below index up to 88 and would read out of range on a
    // shorter index.
    ASSERT_EQ(index.size(), 88);
    QSet<QString> ids;
    for (int i = 0; i < index.size(); ++i) {
        // Numbers start at 1 and run without gaps in line order.
        EXPECT_EQ(index[i].first, i + 1);
        EXPECT_TRUE(QRegularExpression("^[a-z]+[0-9]+[a-z]*$").match(index[i].second).hasMatch())
            << index[i].second.toStdString();
        ids.insert(index[i].second);
    }
    // 88 distinct IDs across 88 lines means no ID appears twice.
    EXPECT_EQ(ids.size(), 88);
    const QMap<int, QString> prescribed = {
        {55, "da1"},    {56, "da2"},  {57, "ad1"},    {58, "ad2"},  {59, "ad3"},  {60, "ad4"},
        {61, "ebw1"},   {62, "ebw2"}, {63, "ebb1"},   {64, "ebb2"}, {65, "ebb3"}, {77, "f1pvc"},
        {78, "f2holz"}, {79, "f3"},   {80, "f4daem"}, {81, "f5"},   {82, "f6um"}, {83, "f7nach"},
        {86, "f8"},     {87, "f9"},   {88, "f10"},    {66, "ab1"},  {67, "ab2"},  {68, "ab3"},
        {69, "ab4"},    {70, "ab5"},  {71, "ab6"},    {72, "ab7"},  {73, "ab8"},  {84, "ab9"},
        {85, "ab10"}};
    // The key is a measure number, so the list entry is key minus one. For example, 55 must hold
    // "da1" at index 54.
    for (auto it = prescribed.begin(); it != prescribed.end(); ++it)
        EXPECT_EQ(index[it.key() - 1].second, it.value()) << it.key();
    // the flat roofs (29-42) hold the IDs without sound protection, awm5 is a massive wall (4-12)
    QStringList flat, massive;
    // Flat roofs are numbers 29 to 42 and massive walls 4 to 12. The checks below only ask that
    // the named IDs fall inside these ranges.
    for (int n = 29; n <= 42; ++n)
        flat.append(index[n - 1].second);
    for (int n = 4; n <= 12; ++n)
        massive.append(index[n - 1].second);
    for (const char *id : {"fd1", "fd3", "fd6", "fdb2", "fdb4", "fdb5"})
        EXPECT_TRUE(flat.contains(id)) << id;
    EXPECT_TRUE(massive.contains("awm5"));
}

TEST(SampleData, DatasetIniNamesEveryCaptionTheProgramAsksFor)
{
    const TextBlockTable table = sampleTable();
    QStringList asked = {"Kurzbeschreibung",         "SoGehtEs",   "ZuBeachten", "Konstruktive Aspekte",
                         "Bauphysikalische Aspekte", "TextQuelle", kStateCaption};
    asked += kSections + kPictureCaptions;
    for (const QString &caption : asked) {
        // A negative index means the caption is missing. ASSERT stops the test there, because
        // fileNames[i] below would be out of range.
        const int i = table.indexOf(caption);
        ASSERT_GE(i, 0) << caption.toStdString();
        EXPECT_FALSE(table.fileNames[i].isEmpty()) << caption.toStdString();
        // The first and the last match are the same entry, so the caption appears only once in the
        // table.
        EXPECT_EQ(table.lastIndexOf(caption), i) << "caption twice: " << caption.toStdString();
    }
    // what a new user folder must receive: the lists and the cost table too
    for (const char *name : {"TblKon.txt", "ElAsSm.txt", "TblBk.txt"})
        EXPECT_TRUE(table.fileNames.contains(name)) << name;
    // a real ini: sections and comments (skipped) and a value with a comment after a comma
    const QString raw = readTextFile(dataDir() + "dataset.ini", false);
    // The parsed table ignores sections and comments, so the raw text is read to confirm the file
    // really contains both.
    EXPECT_TRUE(raw.contains("(iSFP)") && raw.contains("; "));
    // The value for Kurzbeschreibung must come out as the bare file name.
    EXPECT_EQ(table.fileNameOf("Kurzbeschreibung"), "TxtKurz.txt");
}

TEST(SampleData, EveryMeasureFolderHoldsEveryFileItsReadersOpen)
{
    const TextBlockTable table = sampleTable();
    for (const auto &[number, id] : sampleIndex()) {
        // Files every measure folder needs whatever its captions; the caption-dependent files are
        // added next.
        QStringList files = {"TblKon.txt", "ElAsSm.txt", "TblBk.txt", "ElTd.txt",
                             "TxtAp.txt",  "ElEk1.txt",  "ElEk2.txt"};
        for (const QString &caption :
             QStringList{"Kurzbeschreibung", "SoGehtEs", "ZuBeachten", "TextQuelle", kStateCaption} +
                 sectionsOf(id))
            files.append(table.fileNameOf(caption));
        for (const QString &file : files) {
            const QString path = dataDir() + id + "/" + file;
            EXPECT_TRUE(fileExists(path)) << path.toStdString();
            // A file that holds nothing once trimControl has run counts as missing content.
            EXPECT_FALSE(trimControl(readTextFile(path, false)).isEmpty()) << path.toStdString();
        }
        // sections that a measure leaves out are not delivered either
        for (const QString &section :
             kSections + QStringList{"Konstruktive Aspekte", "Bauphysikalische Aspekte"})
            if (!sectionsOf(id).contains(section)) {
                // Each section sectionsOf leaves out for this ID, including the two special ones
                // for regular measures, must have no file.
                EXPECT_FALSE(fileExists(dataDir() + id + "/" + table.fileNameOf(section)))
                    << id.toStdString() << " " << section.toStdString();
            }
    }
}

TEST(SampleData, TextFilesAreWindows1252WithCrLf)
{
    int files = 0, umlauts = 0;
    // Every .txt and .ini file anywhere under the sample folder is checked.
    QDirIterator it(sampleDir(), {"*.txt", "*.ini"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QByteArray bytes = readBytes(path);
        ++files;
        // The file must end in CR LF. That also keeps the bytes[i + 1] read for a '\r' below
        // inside the array.
        ASSERT_TRUE(bytes.endsWith("\r\n")) << path.toStdString();
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b == '\n') {
                ASSERT_EQ(bytes[i - 1], '\r') << path.toStdString() << " offset " << i;
            }
            if (b == '\r') {
                ASSERT_EQ(bytes[i + 1], '\n') << path.toStdString() << " offset " << i;
            }
            // UTF-8 would show as a lead byte followed by a continuation byte
            if (b == 0xC3 || b == 0xC2) {
                // The bound check keeps a lead byte at the very end from reading past the array.
                ASSERT_FALSE(i + 1 < bytes.size() &&
                             (static_cast<unsigned char>(bytes[i + 1]) & 0xC0) == 0x80)
                    << path.toStdString();
            }
            ASSERT_FALSE(b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D)
                << "undefined in Windows-1252: " << path.toStdString();
            // Counts the four listed single-byte letters across all files. Over 1000 of them shows
            // the text really uses Windows-1252 letters and is not plain ASCII.
            umlauts += (b == 0xE4 || b == 0xF6 || b == 0xFC || b == 0xDF);
        }
        // Besides the bytes, no decoded line may be longer than 999 characters.
        const QStringList lines = readAnsiLines(path).value_or(QStringList{});
        for (const QString &line : lines)
            EXPECT_LE(line.size(), 999) << path.toStdString();
    }
    // 88 × 15 = 1320, so the test needs more files than that.
    EXPECT_GT(files, 88 * 15); // at least fifteen text files in every measure folder
    EXPECT_GT(umlauts, 1000);
}

TEST(SampleData, CustomTextsHaveTwoGroupsWithTheirRtfPages)
{
    const QList<CustomGroup> groups =
        parseCustomTextIndex(readTextFile(sampleDir() + "/customRTFs/index.txt", false));
    // index.txt must yield exactly two groups; each entry then names an RTF file by its base name.
    ASSERT_EQ(groups.size(), 2);
    int entries = 0;
    for (const CustomGroup &g : groups)
        for (const CustomTextEntry &e : g.entries) {
            ++entries;
            // Each page must start with the RTF header "{\rtf1".
            EXPECT_TRUE(
                readBytes(sampleDir() + "/customRTFs/" + e.fileBaseName + ".rtf").startsWith("{\\rtf1"))
                << e.fileBaseName.toStdString();
        }
    // At least three entries across both groups.
    EXPECT_GE(entries, 3);
}

// The build draws the pictures into the staged installation.
TEST(StagedSample, EveryMeasureHasItsPicturesAndTheInstallationItsImages)
{
    const QString staged = buildDir() + "/data/";
    // Skipped, not failed, when the build has not staged the installation yet.
    if (!QFileInfo(staged + "dataset.ini").isFile())
        GTEST_SKIP() << "no staged installation in " << staged.toStdString();
    const TextBlockTable table = sampleTable();
    // The two fixed picture names plus the files that the picture captions name in dataset.ini.
    QStringList pictures = {"Ap.jpg", "Td.jpg"};
    for (const QString &caption : kPictureCaptions)
        pictures.append(table.fileNameOf(caption));
    for (const auto &[number, id] : sampleIndex())
        for (const QString &picture : pictures) {
            const QString path = staged + id + "/" + picture;
            EXPECT_TRUE(fileExists(path)) << path.toStdString();
        }
    // a sample of them opens as a picture
    for (const char *path : {"data/awm5/RpBbsrSm.jpg", "data/ab4/VsIsfpAs.jpg", "data/f3/Td.jpg",
                             "images/Muster.jpg", "images/Bullet.bmp"})
        EXPECT_FALSE(QImage(buildDir() + "/" + path).isNull()) << path;
    // Bullet.bmp must be exactly 9 by 9 pixels.
    EXPECT_EQ(QImage(buildDir() + "/images/Bullet.bmp").size(), QSize(9, 9));
    // Each custom text entry also needs a readable .jpg with the same base name.
    for (const CustomGroup &g :
         parseCustomTextIndex(readTextFile(sampleDir() + "/customRTFs/index.txt", false)))
        for (const CustomTextEntry &e : g.entries)
            EXPECT_FALSE(QImage(buildDir() + "/customRTFs/" + e.fileBaseName + ".jpg").isNull())
                << e.fileBaseName.toStdString();
}

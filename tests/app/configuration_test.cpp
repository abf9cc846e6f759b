/*
 * Tests installation path resolution, text-block table parsing and custom-text index parsing. A
 * fake registry (MapRegistry) and temporary directories with marker files drive the path tests.
 * Parsing tests feed literal lines and check both the kept entries and the messages about refused
 * ones.
 */
#include "app/appstate.h"
#include "app/configuration.h"
#include "app/customtexts.h"
#include "app/directories.h"
#include "app/textblocktable.h"
#include "support/fakedialogs.h"
#include "support/testsupport.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The wow64 flag picks which map answers. A name a map lacks gives an empty QString, from
// QMap::value.
class MapRegistry : public InstallationRegistry {
public:
    QMap<QString, QString> values, wow64Values;
    QString value(const QString &name, bool wow64) const override
    {
        return (wow64 ? wow64Values : values).value(name);
    }
};

} // namespace

// The marker in the working directory makes every folder relative to the program folder f + "../";
// the registry's InstallDir is ignored.
TEST(InstallationPaths, DeveloperLayoutFollowsTheMarkersInTheWorkingDirectory)
{
    QTemporaryDir work;
    MapRegistry registry;
    registry.values["InstallDir"] = "C:\\Brixtal";
    const QString f = "/opt/brixtal/bin/";

    writeBytes(work.filePath("_useDevPath.txt"), "");
    Directories d = resolveInstallationPaths(f, work.path(), registry);
    EXPECT_EQ(d.program, f + "../");
    EXPECT_EQ(d.user, f + "../");
    EXPECT_EQ(d.report, f + "../reports/");
    EXPECT_EQ(d.exports, f + "../Export/");
    EXPECT_EQ(d.data, f + "../data/");

    // With the second marker as well, the data folder moves seven "../" above f and still ends in
    // "data/".
    writeBytes(work.filePath("_useDropboxData.txt"), "");
    d = resolveInstallationPaths(f, work.path(), registry);
    EXPECT_TRUE(d.data.startsWith(f + "../../../../../../../")) << d.data.toStdString();
    EXPECT_TRUE(d.data.endsWith("data/"));
}

// An InstallDir stored without a trailing separator still finds the version
// and the marker files in its "Programm" folder.
TEST(InstallationPaths, InstallDirWithoutSeparatorFindsTheProgramFiles)
{
    QTemporaryDir install, work;
    writeBytes(install.filePath("Programm/vInf.ini"), "4.2.1");
    writeBytes(install.filePath("Programm/_enableTextEditing.txt"), "");
    MapRegistry registry;
    registry.values = {{"InstallDir", install.path()}};
    const Directories d = resolveInstallationPaths("/x/", work.path(), registry);
    EXPECT_EQ(readProgramVersion(d), "4.2.1");
    EXPECT_TRUE(administratorModeEnabled(d));
}

TEST(InstallationPaths, RegistryLayout)
{
    QTemporaryDir work;
    MapRegistry registry;
    // Program, data and reports come from InstallDir, the user folder from DataDir, and the export
    // folder from UserDir plus "Export".
    registry.values = {{"InstallDir", "C:\\Brixtal"}, {"DataDir", "D:\\Nutzer"}, {"UserDir", "E:\\Ablage"}};
    // The dropbox marker alone does not switch to the developer layout.
    writeBytes(work.filePath("_useDropboxData.txt"), "");
    Directories d = resolveInstallationPaths("/x/", work.path(), registry);
    EXPECT_EQ(d.program, "C:\\Brixtal\\") << "a missing separator is added";
    EXPECT_EQ(d.data, "C:\\Brixtal\\data\\");
    EXPECT_EQ(d.report, "C:\\Brixtal\\reports\\");
    EXPECT_EQ(d.user, "D:\\Nutzer\\");
    EXPECT_EQ(d.exports, "E:\\Ablage\\Export\\");
    // With no EditDir, editsRoot() falls back to the data folder.
    EXPECT_EQ(d.edits, "") << "no EditDir: user folders beside the catalogue";
    EXPECT_EQ(d.editsRoot(), d.data);
    registry.values["EditDir"] = "D:\\Nutzer\\data";
    EXPECT_EQ(resolveInstallationPaths("/x/", work.path(), registry).editsRoot(), "D:\\Nutzer\\data\\");
    // Removed again so that the later checks on this registry see no EditDir.
    registry.values.remove("EditDir");

    // Without InstallDir the 32-bit view is read instead, all three values from it.
    MapRegistry wow;
    // wow.values has no InstallDir, so all three values come from wow64Values. Its own DataDir is
    // never used.
    wow.values = {{"DataDir", "ignored"}};
    wow.wow64Values = {{"InstallDir", "C:\\B32"}, {"DataDir", "D:\\N32"}, {"UserDir", "E:\\A32"}};
    d = resolveInstallationPaths("/x/", work.path(), wow);
    EXPECT_EQ(d.data, "C:\\B32\\data\\");
    EXPECT_EQ(d.user, "D:\\N32\\");

    // A value already ending in "/" keeps its forward slashes, and no backslash is added.
    registry.values["InstallDir"] = "C:/Brixtal/";
    EXPECT_EQ(resolveInstallationPaths("/x/", work.path(), registry).program, "C:/Brixtal/");

    // Nothing recorded: the suffixes alone.
    d = resolveInstallationPaths("/x/", work.path(), MapRegistry());
    EXPECT_EQ(d.program, "");
    EXPECT_EQ(d.data, "\\data\\");
    EXPECT_EQ(d.report, "\\reports\\");
    EXPECT_EQ(d.user, "\\");
    EXPECT_EQ(d.exports, "\\Export\\");
}

// No version file gives the empty text. The lines of the file are joined without separators, so
// "4.2" and ".1" give "4.2.1".
TEST(InstallationPaths, VersionFileLinesAreJoined)
{
    QTemporaryDir dir;
    Directories d;
    d.program = dir.path() + "/";
    EXPECT_EQ(readProgramVersion(d), QString());
    writeBytes(dir.filePath("Programm/vInf.ini"), "4.2\r\n.1\r\n");
    EXPECT_EQ(readProgramVersion(d), QStringLiteral("4.2.1"));
}

TEST(TextBlockTable, ParsesTheLinesOfDatasetIni)
{
    const TextBlockTable t = parseTextBlockTable({
        "[Textbausteine]",
        "; Kommentar=x",
        "",
        "Kurzbeschreibung=Kurz.txt",
        "Bild=a.jpg,b.jpg",          // the value is cut before its first comma
        "Quelle=[alt].txt",          // "[" anywhere: skipped
        "Notiz=a;b",                 // ";" anywhere: skipped
        " Wärmeschutz = W.txt ",     // blanks stay
        "ohneGleich",                // no "=": empty caption, whole line as value
        "Kurzbeschreibung=Zweit.txt", // duplicates kept
    });
    // Five of the ten lines survive. The header, the comment, the empty line and the lines with
    // "[" or ";" are dropped.
    EXPECT_EQ(t.captions, (QStringList{"Kurzbeschreibung", "Bild", " Wärmeschutz ", "", "Kurzbeschreibung"}));
    EXPECT_EQ(t.fileNames, (QStringList{"Kurz.txt", "a.jpg", " W.txt ", "ohneGleich", "Zweit.txt"}));
    // indexOf finds the first duplicate, lastIndexOf the last, and lastFileNameOf gives the file
    // of the last.
    EXPECT_EQ(t.indexOf("Kurzbeschreibung"), 0);
    EXPECT_EQ(t.lastIndexOf("Kurzbeschreibung"), 4);
    EXPECT_EQ(t.indexOf("kurzbeschreibung"), -1) << "exact, case-sensitive";
    EXPECT_EQ(t.lastFileNameOf("Kurzbeschreibung"), QStringLiteral("Zweit.txt"));
}

TEST(CustomTextIndex, GroupsAndEntries)
{
    struct Case {
        const char *what;
        QString text;
        QList<QPair<QString, QStringList>> groups; // title -> "name=file" entries
    } cases[] = {
        {"two groups", "{Eigene Texte} A, a; B , b ; {Anhang} C, c; ",
         {{"Eigene Texte", {"A=a", "B=b"}}, {"Anhang", {"C=c"}}}},
        {"blanks inside the braces stay", "{ Mit Blank } A, a;", {{" Mit Blank ", {"A=a"}}}},
        {"last entry without ';' is lost", "{Gr} A, a; B, b", {{"Gr", {"A=a"}}}},
        {"only entry without ';' stays, file empty", "{Gr} A, a", {{"Gr", {"A="}}}},
        {"one-character title ends the list", "{Gr} A, a; {X} B, b; {Hx} C, c;", {{"Gr", {"A=a"}}}},
        {"no brace: no group", "A, a; B, b;", {}},
        {"text after the last ';' is ignored", "{Gr} A, a; Rest ohne Semikolon", {{"Gr", {"A=a"}}}},
    };
    // ASSERT_EQ ends the whole test at the first case whose group count differs, so the later
    // cases are not run.
    for (const Case &c : cases) {
        const QList<CustomGroup> groups = parseCustomTextIndex(c.text);
        ASSERT_EQ(groups.size(), c.groups.size()) << c.what;
        for (int i = 0; i < groups.size(); ++i) {
            EXPECT_EQ(groups[i].title, c.groups[i].first) << c.what;
            QStringList entries;
            for (const CustomTextEntry &e : groups[i].entries)
                entries << e.displayName + "=" + e.fileBaseName;
            EXPECT_EQ(entries, c.groups[i].second) << c.what;
        }
    }
}

// Names from a data file are file names inside their folder: "../" and
// separators would read files anywhere on the machine.
TEST(TextBlockTable, NamesLeadingOutsideTheFolderAreRefusedWithTheirLine)
{
    // A refused name keeps its caption with an empty file name, so captions and file names stay
    // aligned by index. Each message counts file lines from 1, header included.
    QStringList refused;
    const TextBlockTable t = parseTextBlockTable(
        {"[Textbausteine]", "Kurzbeschreibung=../../../etc/passwd", "Quelle=Q.txt", "Bild=a\\b.jpg", "Rest=.."},
        &refused);
    EXPECT_EQ(t.captions, (QStringList{"Kurzbeschreibung", "Quelle", "Bild", "Rest"}));
    EXPECT_EQ(t.fileNames, (QStringList{"", "Q.txt", "", ""}));
    EXPECT_EQ(refused, (QStringList{"Zeile 2: ../../../etc/passwd", "Zeile 4: a\\b.jpg", "Zeile 5: .."}));
}

TEST(TextBlockTable, MissingDataAreNamedInPlainWords)
{
    QTemporaryDir dir;
    AppState state;
    FakeDialogs dialogs;
    state.dirs.data = dir.path() + "/fehlt/";
    // encodedData is derived from the directories before loading, as the program does.
    state.encodedData = dataDirectoryIsEncoded(state.dirs);
    loadTextBlockTable(state, dialogs);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_EQ(dialogs.messages[0], QStringLiteral("Der Datenordner \"%1\" wurde nicht gefunden. Ohne ihn "
                                                  "kann der Maßnahmenkatalog nicht angezeigt werden.")
                                       .arg(shown(dir.filePath("fehlt"))));

    // Once the folder exists, the message changes to the missing dataset.ini, and the table stays
    // empty.
    QDir(dir.path()).mkdir("fehlt");
    dialogs.messages.clear();
    loadTextBlockTable(state, dialogs);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(
        QStringLiteral("Im Datenordner \"%1\" fehlt die Datei \"dataset.ini\"").arg(shown(dir.filePath("fehlt")))))
        << dialogs.messages[0].toStdString();
    EXPECT_TRUE(state.textBlocks.captions.isEmpty());
}

// The limits files rely on stay (a title of one character ends the list, at
// most 200 groups), but what is left out is told, naming the file; an entry
// whose file would lie outside "customRTFs" is left out.
TEST(CustomTextIndex, WhatIsLeftOutIsTold)
{
    // B is left out for its path. The one-character title {X} stops the list, so {Hx} is never
    // read and only group Gr remains.
    QStringList skipped;
    QList<CustomGroup> groups =
        parseCustomTextIndex("{Gr} A, a; B, ../../etc/passwd; {X} C, c; {Hx} D, d;", &skipped);
    ASSERT_EQ(groups.size(), 1);
    ASSERT_EQ(groups[0].entries.size(), 1);
    EXPECT_EQ(groups[0].entries[0].fileBaseName, QStringLiteral("a"));
    ASSERT_EQ(skipped.size(), 2);
    EXPECT_TRUE(skipped[0].contains(QStringLiteral("\"B\"")) && skipped[0].contains(QStringLiteral("../../etc/passwd")));
    EXPECT_TRUE(skipped[1].contains(QStringLiteral("\"{X}\"")) && skipped[1].contains(QStringLiteral("(2 Gruppen)")))
        << skipped[1].toStdString();

    // 203 groups against the limit of 200: 200 are kept, and one message names the 3 left out,
    // starting at "{Gruppe 201}".
    QString many;
    for (int i = 1; i <= 203; ++i)
        many += QStringLiteral("{Gruppe %1} T%1, t%1; ").arg(i);
    skipped.clear();
    groups = parseCustomTextIndex(many, &skipped);
    EXPECT_EQ(groups.size(), 200);
    ASSERT_EQ(skipped.size(), 1);
    EXPECT_TRUE(skipped[0].contains(QStringLiteral("3 weitere Gruppen ab \"{Gruppe 201}\""))) << skipped[0].toStdString();

    QTemporaryDir dir;
    AppState state;
    state.dirs.user = dir.path() + "/";
    // readCustomTextIndex reads customRTFs/index.txt under the user folder. Its messages reach the
    // user through dialogs, prefixed with the file's path.
    writeAnsi(dir.filePath("customRTFs/index.txt"), "{Gr} A, a; {X} B, b;");
    FakeDialogs dialogs;
    EXPECT_EQ(readCustomTextIndex(state, dialogs).size(), 1);
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages[0].startsWith(QStringLiteral("In der Datei \"%1\":\n").arg(shown(dir.filePath("customRTFs/index.txt")))))
        << dialogs.messages[0].toStdString();
}

TEST(CustomTextIndex, LaterEntryOfTheSameNameWins)
{
    // Both groups feed one map keyed by display name, so the later "A" replaces the earlier and
    // maps to "b".
    CustomTextMap map;
    addToCustomTextMap(map, parseCustomTextIndex("{Gr} A, a; {Hx} A, b;"));
    EXPECT_EQ(map.value("A"), QStringLiteral("b"));
}

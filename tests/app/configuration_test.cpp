#include "app/customtexts.h"
#include "app/directories.h"
#include "app/textblocktable.h"
#include "support/testsupport.h"

#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class MapRegistry : public InstallationRegistry {
public:
    QMap<QString, QString> values, wow64Values;
    QString value(const QString &name, bool wow64) const override
    {
        return (wow64 ? wow64Values : values).value(name);
    }
};

} // namespace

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

    writeBytes(work.filePath("_useDropboxData.txt"), "");
    d = resolveInstallationPaths(f, work.path(), registry);
    EXPECT_TRUE(d.data.startsWith(f + "../../../../../../../")) << d.data.toStdString();
    EXPECT_TRUE(d.data.endsWith("data/"));
}

TEST(InstallationPaths, RegistryLayout)
{
    QTemporaryDir work;
    MapRegistry registry;
    registry.values = {{"InstallDir", "C:\\Brixtal"}, {"DataDir", "D:\\Nutzer"}, {"UserDir", "E:\\Ablage"}};
    // The dropbox marker alone does not switch to the developer layout.
    writeBytes(work.filePath("_useDropboxData.txt"), "");
    Directories d = resolveInstallationPaths("/x/", work.path(), registry);
    EXPECT_EQ(d.program, "C:\\Brixtal");
    EXPECT_EQ(d.data, "C:\\Brixtal\\data\\");
    EXPECT_EQ(d.report, "C:\\Brixtal\\reports\\");
    EXPECT_EQ(d.user, "D:\\Nutzer\\");
    EXPECT_EQ(d.exports, "E:\\Ablage\\Export\\");

    // Without InstallDir the 32-bit view is read instead, all three values from it.
    MapRegistry wow;
    wow.values = {{"DataDir", "ignored"}};
    wow.wow64Values = {{"InstallDir", "C:\\B32"}, {"DataDir", "D:\\N32"}, {"UserDir", "E:\\A32"}};
    d = resolveInstallationPaths("/x/", work.path(), wow);
    EXPECT_EQ(d.data, "C:\\B32\\data\\");
    EXPECT_EQ(d.user, "D:\\N32\\");

    // Nothing recorded: the suffixes alone.
    d = resolveInstallationPaths("/x/", work.path(), MapRegistry());
    EXPECT_EQ(d.program, "");
    EXPECT_EQ(d.data, "\\data\\");
    EXPECT_EQ(d.report, "\\reports\\");
    EXPECT_EQ(d.user, "\\");
    EXPECT_EQ(d.exports, "\\Export\\");
}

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
    EXPECT_EQ(t.captions, (QStringList{"Kurzbeschreibung", "Bild", " Wärmeschutz ", "", "Kurzbeschreibung"}));
    EXPECT_EQ(t.fileNames, (QStringList{"Kurz.txt", "a.jpg", " W.txt ", "ohneGleich", "Zweit.txt"}));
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

TEST(CustomTextIndex, LaterEntryOfTheSameNameWins)
{
    CustomTextMap map;
    addToCustomTextMap(map, parseCustomTextIndex("{Gr} A, a; {Hx} A, b;"));
    EXPECT_EQ(map.value("A"), QStringLiteral("b"));
}

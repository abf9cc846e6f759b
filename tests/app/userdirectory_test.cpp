/*
 * Tests prepareUserDirectories and the installation record. FirstStart builds a temporary
 * installation holding two delivered custom texts, with user and export folders that do not exist
 * yet and are written with trailing backslashes. The UserDirectories tests check several cases:
 * folders are created, delivered texts are copied only where "customRTFs" is missing, a folder
 * that cannot be made is named, and nothing is created without a record. The InstallationRecord
 * tests check how expandUserFolder handles "~" and %VAR%. They also check that
 * SystemInstallationRegistry reads a config file outside Windows and the HKLM key on Windows.
 */
#include "app/directories.h"
#include "app/userdirectory.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// An installation with two delivered custom texts, and a user who has not
// started the program yet.
struct FirstStart {
    // root owns the temporary tree, so every folder the test creates is removed with the struct.
    QTemporaryDir root;
    Directories dirs;
    FirstStart()
    {
        const QString install = root.filePath("share/brixtal/");
        writeBytes(install + "customRTFs/index.txt", "{Gruppe}\r\n  Text, Text;\r\n");
        writeBytes(install + "customRTFs/Text.rtf", "{\\rtf1 Text}");
        dirs.program = install;
        // The tests later look these folders up under forward-slash paths, so the trailing
        // backslashes must be taken as separators.
        dirs.user = root.filePath("home/.local/share/Brixtal") + "\\";
        dirs.exports = root.filePath("home/Brixtal") + "\\Export\\";
    }
};

} // namespace

TEST(UserDirectories, FirstStartCreatesTheFoldersWithTheDeliveredCustomTexts)
{
    FirstStart start;
    // An empty list means no problems were reported.
    EXPECT_TRUE(prepareUserDirectories(start.dirs).isEmpty());
    const QString user = start.root.filePath("home/.local/share/Brixtal/");
    EXPECT_TRUE(QFileInfo(user + "Tmp").isDir());
    EXPECT_EQ(readBytes(user + "customRTFs/Text.rtf"), "{\\rtf1 Text}");
    EXPECT_EQ(readBytes(user + "customRTFs/index.txt"), "{Gruppe}\r\n  Text, Text;\r\n");
    // The copied texts must be writable so that the user can edit them.
    EXPECT_TRUE(QFileInfo(user + "customRTFs/Text.rtf").isWritable());
    // The export folder's missing parent "home/Brixtal" is created along with it.
    EXPECT_TRUE(QFileInfo(start.root.filePath("home/Brixtal/Export")).isDir());
}

TEST(UserDirectories, AnExistingUserFolderIsLeftAsTheUserHasIt)
{
    FirstStart start;
    const QString user = start.root.filePath("home/.local/share/Brixtal/");
    writeBytes(user + "customRTFs/index.txt", "{Eigene}\r\n  Mein Text, Mein;\r\n");
    EXPECT_TRUE(prepareUserDirectories(start.dirs).isEmpty());
    EXPECT_EQ(readBytes(user + "customRTFs/index.txt"), "{Eigene}\r\n  Mein Text, Mein;\r\n");
    // Because "customRTFs" already exists, no delivered text is copied, not even one the user
    // lacks.
    EXPECT_FALSE(QFileInfo::exists(user + "customRTFs/Text.rtf"));
}

// A user folder that exists without "customRTFs/" (made by hand, or by
// something else first) gets the delivered custom texts: without them every
// custom text would vanish from reports.
TEST(UserDirectories, AUserFolderWithoutCustomTextsIsCompleted)
{
    FirstStart start;
    const QString user = start.root.filePath("home/.local/share/Brixtal/");
    // The user folder exists but holds only rpOptions.txt, which must survive untouched.
    writeBytes(user + "rpOptions.txt", "Objekt_Str_Nr=Lindenweg 7\r\n");
    EXPECT_TRUE(prepareUserDirectories(start.dirs).isEmpty());
    EXPECT_EQ(readBytes(user + "customRTFs/index.txt"), "{Gruppe}\r\n  Text, Text;\r\n");
    EXPECT_EQ(readBytes(user + "customRTFs/Text.rtf"), "{\\rtf1 Text}");
    EXPECT_TRUE(QFileInfo(user + "Tmp").isDir());
    EXPECT_EQ(readBytes(user + "rpOptions.txt"), "Objekt_Str_Nr=Lindenweg 7\r\n");
}

TEST(UserDirectories, AFolderThatCannotBeCreatedIsNamed)
{
    FirstStart start;
    // A file sits where the export folder's parent should be, so creating Export fails. This gives
    // exactly one problem, and it names that folder.
    writeBytes(start.root.filePath("home/Brixtal"), "a file where the export folder's parent should be");
    const QStringList problems = prepareUserDirectories(start.dirs);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith("Der Ordner \"")) << problems[0].toStdString();
    EXPECT_TRUE(problems[0].contains("Export")) << problems[0].toStdString();
}

TEST(UserDirectories, NothingIsCreatedWithoutARecord)
{
    // No record: the folders are the bare suffixes, which would land at the
    // root. (A unique name: other start-ups may have made "/Export" already.)
    const QString atRoot = QStringLiteral("brixtal-no-record-%1").arg(QCoreApplication::applicationPid());
    // Fields are in order program, data, reports, user, exports. With an empty program folder the
    // others are bare suffixes, and the export one would resolve to a folder at the root.
    Directories none{"", "\\data\\", "\\reports\\", "\\", "\\" + atRoot + "\\"};
    EXPECT_TRUE(prepareUserDirectories(none).isEmpty());
    // Nothing may be created there, and no problem is reported either.
    EXPECT_FALSE(QFileInfo::exists("/" + atRoot));
}

TEST(InstallationRecord, UserFoldersMayStartAtTheHomeFolder)
{
#ifdef Q_OS_WIN
    // On Windows the record comes from the registry, which the last test covers.
    GTEST_SKIP() << "the record is the registry on Windows (InstallationRecord.ReadsTheKeyItselfOnWindows)";
#endif
    QTemporaryDir config;
    writeBytes(config.filePath("Brixtal.conf"),
               "[General]\nInstallDir=/usr/share/brixtal/\nDataDir=~/.local/share/Brixtal\nUserDir=~\n");
    // With this call, system-scope native settings are looked up in the temporary folder, so the
    // registry reads Brixtal.conf there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, config.path());
    SystemInstallationRegistry registry;
    // A value without "~" passes through unchanged.
    EXPECT_EQ(registry.value("InstallDir", false), "/usr/share/brixtal/");
    EXPECT_EQ(registry.value("DataDir", false), QDir::homePath() + "/.local/share/Brixtal");
    // A lone "~" becomes the home folder itself, without a trailing separator.
    EXPECT_EQ(registry.value("UserDir", false), QDir::homePath());
}

TEST(InstallationRecord, ValuesNameEachUsersFolders)
{
    // The profile variable is set and the unset one is cleared, so that the expansion results are
    // fixed.
    qputenv("BRIXTAL_TEST_PROFILE", "C:\\Users\\Anna\\AppData\\Local");
    qunsetenv("BRIXTAL_TEST_UNSET");
    const struct {
        QString value;
        QString expected;
    } cases[] = {
        {"~", QDir::homePath()},
        {"~/.local/share/Brixtal", QDir::homePath() + "/.local/share/Brixtal"},
        {"~\\Brixtal", QDir::homePath() + "\\Brixtal"},
        {"%BRIXTAL_TEST_PROFILE%\\Brixtal", "C:\\Users\\Anna\\AppData\\Local\\Brixtal"},
        {"%BRIXTAL_TEST_PROFILE%%BRIXTAL_TEST_PROFILE%", "C:\\Users\\Anna\\AppData\\LocalC:\\Users\\Anna\\AppData\\Local"},
        // An unknown variable stays visible instead of vanishing.
        {"%BRIXTAL_TEST_UNSET%\\Brixtal", "%BRIXTAL_TEST_UNSET%\\Brixtal"},
        // Neither a "~" inside a name nor a lone "%" is anything special.
        {"/srv/~user/100%", "/srv/~user/100%"},
        {"C:\\Brixtal~1\\50% 70%", "C:\\Brixtal~1\\50% 70%"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(expandUserFolder(c.value), c.expected) << c.value.toStdString();
    // The variable is removed so that later tests do not see it.
    qunsetenv("BRIXTAL_TEST_PROFILE");
}

#ifdef Q_OS_WIN
TEST(InstallationRecord, ReadsTheKeyItselfOnWindows)
{
    // What an installer writes: values directly in HKLM\Software\Brixtal.
    QSettings key("HKEY_LOCAL_MACHINE\\Software\\Brixtal", QSettings::NativeFormat);
    // An existing installation record is never overwritten.
    if (!key.value("InstallDir").toString().isEmpty())
        GTEST_SKIP() << "an installation's record is present; it is left alone";
    key.setValue("InstallDir", "C:\\Programme\\Brixtal");
    key.setValue("DataDir", "%BRIXTAL_TEST_PROFILE%\\Brixtal");
    key.sync();
    // Without write access to HKLM, sync reports an error and the test skips.
    if (key.status() != QSettings::NoError)
        GTEST_SKIP() << "HKLM cannot be written by this user";
    // The variable is set after writing the key, since expansion happens when the value is read.
    qputenv("BRIXTAL_TEST_PROFILE", "C:\\Users\\Anna");
    SystemInstallationRegistry registry;
    const QString installDir = registry.value("InstallDir", false);
    const QString dataDir = registry.value("DataDir", false);
    // The keys are removed right after reading, before the checks, leaving HKLM as it was found.
    key.remove("InstallDir");
    key.remove("DataDir");
    key.sync();
    EXPECT_EQ(installDir, "C:\\Programme\\Brixtal");
    EXPECT_EQ(dataDir, "C:\\Users\\Anna\\Brixtal");
    qunsetenv("BRIXTAL_TEST_PROFILE");
}
#endif

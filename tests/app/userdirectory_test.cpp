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
    QTemporaryDir root;
    Directories dirs;
    FirstStart()
    {
        const QString install = root.filePath("share/brixtal/");
        writeBytes(install + "customRTFs/index.txt", "{Gruppe}\r\n  Text, Text;\r\n");
        writeBytes(install + "customRTFs/Text.rtf", "{\\rtf1 Text}");
        dirs.program = install;
        dirs.user = root.filePath("home/.local/share/Brixtal") + "\\";
        dirs.exports = root.filePath("home/Brixtal") + "\\Export\\";
    }
};

} // namespace

TEST(UserDirectories, FirstStartCreatesTheFoldersWithTheDeliveredCustomTexts)
{
    FirstStart start;
    EXPECT_TRUE(prepareUserDirectories(start.dirs).isEmpty());
    const QString user = start.root.filePath("home/.local/share/Brixtal/");
    EXPECT_TRUE(QFileInfo(user + "Tmp").isDir());
    EXPECT_EQ(readBytes(user + "customRTFs/Text.rtf"), "{\\rtf1 Text}");
    EXPECT_EQ(readBytes(user + "customRTFs/index.txt"), "{Gruppe}\r\n  Text, Text;\r\n");
    EXPECT_TRUE(QFileInfo(user + "customRTFs/Text.rtf").isWritable());
    EXPECT_TRUE(QFileInfo(start.root.filePath("home/Brixtal/Export")).isDir());
}

TEST(UserDirectories, AnExistingUserFolderIsLeftAsTheUserHasIt)
{
    FirstStart start;
    const QString user = start.root.filePath("home/.local/share/Brixtal/");
    writeBytes(user + "customRTFs/index.txt", "{Eigene}\r\n  Mein Text, Mein;\r\n");
    EXPECT_TRUE(prepareUserDirectories(start.dirs).isEmpty());
    EXPECT_EQ(readBytes(user + "customRTFs/index.txt"), "{Eigene}\r\n  Mein Text, Mein;\r\n");
    EXPECT_FALSE(QFileInfo::exists(user + "customRTFs/Text.rtf"));
}

// A user folder that exists without "customRTFs/" (made by hand, or by
// something else first) gets the delivered custom texts: without them every
// custom text would vanish from reports.
TEST(UserDirectories, AUserFolderWithoutCustomTextsIsCompleted)
{
    FirstStart start;
    const QString user = start.root.filePath("home/.local/share/Brixtal/");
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
    Directories none{"", "\\data\\", "\\reports\\", "\\", "\\" + atRoot + "\\"};
    EXPECT_TRUE(prepareUserDirectories(none).isEmpty());
    EXPECT_FALSE(QFileInfo::exists("/" + atRoot));
}

TEST(InstallationRecord, UserFoldersMayStartAtTheHomeFolder)
{
    QTemporaryDir config;
    writeBytes(config.filePath("Brixtal.conf"),
               "[General]\nInstallDir=/usr/share/brixtal/\nDataDir=~/.local/share/Brixtal\nUserDir=~\n");
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, config.path());
    SystemInstallationRegistry registry;
    EXPECT_EQ(registry.value("InstallDir", false), "/usr/share/brixtal/");
    EXPECT_EQ(registry.value("DataDir", false), QDir::homePath() + "/.local/share/Brixtal");
    EXPECT_EQ(registry.value("UserDir", false), QDir::homePath());
}

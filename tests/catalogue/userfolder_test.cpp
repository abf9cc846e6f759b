#include "catalogue/userfolder.h"

#include "app/substitution.h"
#include "catalogue/costtable.h"
#include "catalogue/listfile.h"
#include "catalogue/measurefolder.h"
#include "catalogue/textblockwriters.h"
#include "support/fakedialogs.h"
#include "support/measurefixture.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using measurefixture::Installation;

namespace {

const QString kResetQuestion =
    QStringLiteral("Möchten Sie alle von Ihnen gemachten Textänderungen für diese "
                   "Maßnahme wirklich zurücksetzen? Diese Aktion kann nicht rückgängig "
                   "gemacht werden.");

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// Permissions do not stop root; a write-only kernel attribute refuses reading even then.
bool makeUnreadable(const QString &path)
{
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    if (QFile f(path); !f.open(QIODevice::ReadOnly))
        return true;
#ifndef Q_OS_WIN
    // As root on Linux: a link to a kernel attribute that can only be written.
    for (const QString writeOnly : {"/sys/bus/pci/rescan", "/sys/class/zram-control/hot_remove"}) {
        QFile attribute(writeOnly);
        if (QFileInfo(writeOnly).isFile() && !attribute.open(QIODevice::ReadOnly))
            return QFile::remove(path) && QFile::link(writeOnly, path);
    }
#endif
    return false;
}

QStringList foldersIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(UserFolder, FirstSaveCreatesACompleteCopyOfTheListedFiles)
{
    for (bool encoded : {false, true}) {
        SCOPED_TRACE(encoded ? "encoded" : "plain");
        Installation inst(encoded);
        measurefixture::writeMeasure(inst, "awf1", 3, true);
        const AppState state = inst.state();
        const QString key = state.measureKey("awf1");
        const QString measure = state.measureFolder(key);
        const QString user = measure + "ucd/";
        FakeDialogs dialogs;

        ASSERT_TRUE(ensureUserFolder(state, key, dialogs));
        EXPECT_TRUE(dialogs.messages.isEmpty());
        QStringList expected;
        for (const QString &name : state.textBlocks.fileNames)
            if (QFile::exists(measure + state.storedName(name)))
                expected << state.storedName(name);
        expected.sort();
        expected.removeDuplicates();
        EXPECT_EQ(filesIn(user), expected);
        for (const QString &name : expected)
            EXPECT_EQ(measurefixture::readRaw(user + name), measurefixture::readRaw(measure + name))
                << name.toStdString();
        // Files the text-block table does not name stay behind ("ElEk1.txt").
        EXPECT_FALSE(QFile::exists(user + state.storedName("ElEk1.txt")));
        EXPECT_EQ(textFolderOf(state, key), user);

        // An existing user folder is not touched.
        measurefixture::writeRaw(user + state.storedName("Einleitung.txt"), "eigen");
        ASSERT_TRUE(ensureUserFolder(state, key, dialogs));
        EXPECT_EQ(measurefixture::readRaw(user + state.storedName("Einleitung.txt")), "eigen");
    }
}

TEST(UserFolder, AFolderThatCannotBeMadeOrFilledIsReportedAndNotUsed)
{
    Installation inst;
    measurefixture::writeMeasure(inst, "awf1", 3, false);
    const AppState state = inst.state();
    const QString measure = state.measureFolder("awf1");
    const QStringList delivered = filesIn(measure);
    FakeDialogs dialogs;

    // "ucd" taken by a file: the folder cannot be created, and the save must
    // not fall back to the delivered measure folder.
    measurefixture::writeRaw(measure + "ucd", "");
    EXPECT_FALSE(ensureUserFolder(state, "awf1", dialogs));
    EXPECT_EQ(dialogs.messages,
              QStringList({"Folgender Ordner konnte nicht angelegt werden: " +
                           testsupport::shown(QDir::cleanPath(measure + "ucd") + "/") + "\nGrund: an seiner Stelle liegt eine Datei gleichen Namens."}));
    QFile::remove(measure + "ucd");

    // A write-protected measure folder: the reason is told, and the folder
    // is named as the system knows it, "bin/../data" cleaned.
    if (testsupport::folderWriteProtectionHolds()) {
        AppState dotted = state;
        dotted.dirs.data = state.dirs.data + "../data/";
        QFile::setPermissions(measure, QFile::ReadOwner | QFile::ExeOwner);
        dialogs.messages.clear();
        EXPECT_FALSE(ensureUserFolder(dotted, "awf1", dialogs));
        EXPECT_EQ(dialogs.messages, QStringList({"Folgender Ordner konnte nicht angelegt werden: " +
                                                 QDir::cleanPath(measure + "ucd") +
                                                 "/\nGrund: keine Schreibberechtigung."}));
        QFile::setPermissions(measure, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // A listed file that cannot be read: the half-filled folder is removed again.
    if (!makeUnreadable(measure + "SoGehtEs.txt"))
        GTEST_SKIP() << "no way to make a file unreadable here";
    EXPECT_FALSE(ensureUserFolder(state, "awf1", dialogs));
    EXPECT_EQ(dialogs.messages.last(),
              "Folgende Datei konnte nicht in den Ordner für Ihre Änderungen kopiert werden: " + measure +
                  "SoGehtEs.txt\nEs wurde nichts gespeichert.");
    EXPECT_FALSE(QFileInfo::exists(measure + "ucd"));
    EXPECT_EQ(textFolderOf(state, "awf1"), measure);
    EXPECT_EQ(filesIn(measure), delivered);
}

TEST(UserFolder, BackupNameReplacesBlanksColonsAndPoints)
{
    EXPECT_EQ(userFolderBackupName(QDateTime(QDate(2026, 12, 11), QTime(14, 5, 9))),
              "ucd_11_12_2026_14_05_09");
    EXPECT_EQ(userFolderBackupName(QDateTime(QDate(2027, 1, 2), QTime(0, 0, 0))), "ucd_02_01_2027_00_00_00");
}

TEST(UserFolder, ResetSetsTheFolderAsideAndFailsOnATakenBackupName)
{
    Installation inst(true);
    measurefixture::writeMeasure(inst, "awf1", 3, false);
    const AppState state = inst.state();
    const QString key = state.measureKey("awf1");
    const QString measure = state.measureFolder(key);
    const QDateTime now(QDate(2026, 12, 11), QTime(14, 5, 9));
    FakeDialogs dialogs;

    // No measure selected: the question is still asked, nothing else happens.
    dialogs.answers = {true};
    EXPECT_EQ(resetUserChanges(state, QString(), dialogs, now), ResetOutcome::Declined);
    EXPECT_EQ(dialogs.questions, QStringList({kResetQuestion}));
    // No user folder: no message after the question.
    dialogs.answers = {true};
    EXPECT_EQ(resetUserChanges(state, key, dialogs, now), ResetOutcome::NoUserFolder);
    EXPECT_TRUE(dialogs.messages.isEmpty());

    ASSERT_TRUE(ensureUserFolder(state, key, dialogs));
    ASSERT_TRUE(writeIsfpPage(state, key, 1, "eigen", SaveTarget::User, dialogs));
    dialogs.answers = {false};
    EXPECT_EQ(resetUserChanges(state, key, dialogs, now), ResetOutcome::Declined);
    EXPECT_EQ(textFolderOf(state, key), measure + "ucd/");

    dialogs.answers = {true};
    EXPECT_EQ(resetUserChanges(state, key, dialogs, now), ResetOutcome::Reset);
    EXPECT_EQ(dialogs.messages.last(), "Die Änderungen wurden zurückgesetzt.");
    EXPECT_EQ(foldersIn(measure), QStringList({"ucd_11_12_2026_14_05_09"}));
    EXPECT_EQ(textFolderOf(state, key), measure);
    // The backup keeps the user's text; nothing was deleted.
    EXPECT_EQ(decodeText(QString::fromLatin1(measurefixture::readRaw(
                  measure + "ucd_11_12_2026_14_05_09/" + state.storedName("Kurzbeschreibung.txt")))),
              "eigen\r\n");

    // A new save, then a second reset within the same second: the backup name is taken.
    ASSERT_TRUE(ensureUserFolder(state, key, dialogs));
    dialogs.answers = {true};
    EXPECT_EQ(resetUserChanges(state, key, dialogs, now), ResetOutcome::Failed);
    EXPECT_EQ(dialogs.messages.last(), "Folgender Ordner konnte nicht verändert werden:" + measure + "ucd/");
    EXPECT_EQ(textFolderOf(state, key), measure + "ucd/");
    EXPECT_EQ(resetUserChanges(state, key, dialogs, now.addSecs(1)), ResetOutcome::Declined); // answered No
    dialogs.answers = {true};
    EXPECT_EQ(resetUserChanges(state, key, dialogs, now.addSecs(1)), ResetOutcome::Reset);
    EXPECT_EQ(foldersIn(measure), QStringList({"ucd_11_12_2026_14_05_09", "ucd_11_12_2026_14_05_10"}));
}

// An installed catalogue the user may not write to: the edits live in a folder
// of the user's own, named like the measure folder, and the delivered files
// stay untouched through save, reading and reset.
TEST(UserFolder, EditsBesideAReadOnlyCatalogueLiveInTheUsersOwnFolder)
{
    Installation inst(true);
    measurefixture::writeMeasure(inst, "awf1", 3, false);
    AppState state = inst.state();
    const QTemporaryDir home;
    state.dirs.edits = home.filePath("data/");
    const QString key = state.measureKey("awf1");
    const QString measure = state.measureFolder(key);
    const QString own = state.dirs.edits + key + "/";
    const QStringList delivered = filesIn(measure);
    QFile::setPermissions(measure, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    FakeDialogs dialogs;

    EXPECT_EQ(userFolderOf(state, key), own + "ucd/");
    EXPECT_EQ(textFolderOf(state, key), measure) << "no edits yet: the delivered files";
    ASSERT_TRUE(ensureUserFolder(state, key, dialogs)) << dialogs.messages.join('\n').toStdString();
    ASSERT_TRUE(writeIsfpPage(state, key, 1, "eigen", SaveTarget::User, dialogs));
    EXPECT_EQ(textFolderOf(state, key), own + "ucd/");
    EXPECT_FALSE(filesIn(own + "ucd/").isEmpty());

    dialogs.answers = {true};
    EXPECT_EQ(resetUserChanges(state, key, dialogs, QDateTime(QDate(2026, 12, 11), QTime(14, 5, 9))),
              ResetOutcome::Reset);
    EXPECT_EQ(foldersIn(own), QStringList({"ucd_11_12_2026_14_05_09"}));
    EXPECT_EQ(textFolderOf(state, key), measure);

    QFile::setPermissions(measure, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(filesIn(measure), delivered);
    EXPECT_EQ(foldersIn(measure), QStringList()) << "nothing made in the catalogue";
}

// The pros and cons, the construction list and the costs are read user
// folder first whether "dataset.ini" lists them or not: a user folder made
// from a table without them must hold them too, or they vanish from preview
// and reports from the first save on.
TEST(UserFolder, FirstSaveCopiesTheFixedFilesTheTableDoesNotList)
{
    for (bool encoded : {false, true}) {
        SCOPED_TRACE(encoded ? "encoded" : "plain");
        Installation inst(encoded);
        QString table = measurefixture::datasetIni();
        for (const char *line : {"Vor- und Nachteile=TblKon.txt\n", "Aufbau=ElAsSm.txt\n", "Baukosten=TblBk.txt\n"})
            table.remove(QString::fromUtf8(line));
        inst.writeData("dataset.ini", table);
        measurefixture::writeMeasure(inst, "awf1", 3, true);
        const AppState state = inst.state();
        const QString key = state.measureKey("awf1");
        const ProsCons prosCons = readProsCons(state, key);
        const QString construction = constructionListText(state, key);
        const QList<QStringList> costs = readCostRows(state, key);
        ASSERT_FALSE(prosCons.pros.isEmpty());
        ASSERT_FALSE(construction.isEmpty());
        ASSERT_FALSE(costs.isEmpty());

        FakeDialogs dialogs;
        ASSERT_TRUE(ensureUserFolder(state, key, dialogs));
        ASSERT_EQ(textFolderOf(state, key), state.measureFolder(key) + "ucd/");
        EXPECT_EQ(readProsCons(state, key).pros, prosCons.pros);
        EXPECT_EQ(constructionListText(state, key), construction);
        EXPECT_EQ(readCostRows(state, key), costs);
    }
}

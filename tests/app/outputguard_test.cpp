#include "app/directories.h"
#include "app/outputguard.h"
#include "app/textfiles.h"
#include "generation/batchexport.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

// --pdf and --rtf naming one file would leave only the second export: the
// same file is recognised however it is written.
TEST(OutputGuard, TheSameFileTwiceIsRefused)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("a");
    QFile::link(dir.filePath("a"), dir.filePath("link"));
    const bool caseBlind = fileNameCase() == Qt::CaseInsensitive;
    struct Case {
        QString pdf, rtf;
        bool refused;
    };
    std::vector<Case> cases = {
        {dir.filePath("a/x"), dir.filePath("a/x"), true},
        {dir.filePath("a/x"), dir.filePath("a/../a/x"), true},
        {dir.filePath("a/x.pdf"), dir.filePath("a/x.rtf"), false},
        {dir.filePath("a/x"), QString(), false},
        // One file on Windows, two elsewhere.
        {dir.filePath("a/Bericht.pdf"), dir.filePath("A/BERICHT.PDF"), caseBlind},
        {dir.filePath("a/Bericht.pdf"), dir.filePath("a/bericht.pdf"), caseBlind},
    };
    if (QFileInfo(dir.filePath("link")).isDir()) // QFile::link makes a shortcut file on Windows
        cases.push_back({dir.filePath("a/x"), dir.filePath("link/x"), true});
    for (const auto &c : cases) {
        SCOPED_TRACE((c.pdf + " " + c.rtf).toStdString());
        const QString problem = outputPathProblem(c.pdf, c.rtf);
        EXPECT_EQ(!problem.isEmpty(), c.refused) << problem.toStdString();
        if (c.refused) {
            EXPECT_TRUE(problem.contains(c.pdf));
        }
    }
}

// Every file the program reads or is made of, however the path reaches it
// (directly, through "..", a link to the file or to a folder above it).
TEST(OutputGuard, NoOutputReplacesWhatTheProgramReads)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    Directories dirs{root, root + "data/", root + "reports/", root + "user/", root + "Export/"};
    dirs.edits = root + "edits/";
    for (const char *file : {"data/dataset.ini", "reports/iSFP.fr3", "user/customRTFs/index.txt",
                             "Programm/vInf.ini", "images/Muster.jpg", "edits/awm5/ucd/TblKon.txt",
                             "bin/brixtal-report", "Export/alt.pdf", "Export/r.ini", "Fotos/haus.jpg", "bericht.pdf"})
        testsupport::writeBytes(dir.filePath(file), "x");
    QFile::link(dir.filePath("Export/r.ini"), dir.filePath("zeiger.ini"));
    QFile::link(dir.filePath("data"), dir.filePath("daten"));
    QFile::link(dir.filePath("bin/brixtal-report"), dir.filePath("Export/programm"));

    OutputGuard guard(dirs, dir.filePath("bin"));
    guard.protectFile(dir.filePath("Export/r.ini"));
    guard.protectFile(dir.filePath("Fotos/haus.jpg"));
    // Links are folder and file links here; Windows' shortcut files are no way in.
    const bool links = QFileInfo(dir.filePath("daten")).isDir();
    const struct {
        const char *path;
        bool refused;
    } cases[] = {
        {"data/dataset.ini", true},
        {"daten/dataset.ini", links},
        // Where letter case does not tell files apart, changing it is no way in.
        {"DATA/Dataset.INI", fileNameCase() == Qt::CaseInsensitive},
        {"reports/../reports/iSFP.fr3", true},
        {"user/customRTFs/index.txt", true},
        {"user/rpOptions.txt", true}, // not there yet: read once it is
        {"Programm/vInf.ini", true},
        {"images/Muster.jpg", true},
        {"edits/awm5/ucd/TblKon.txt", true},
        {"bin/brixtal-report", true},
        {"Export/programm", links},
        {"Export/r.ini", true},
        {"zeiger.ini", links},
        {"Fotos/haus.jpg", true},
        {"Export/alt.pdf", false},
        {"bericht.pdf", false},
        // New files too: the program reads some by their mere presence.
        {"data/neu.pdf", true},
        {"daten/neu.pdf", links},
        {"Programm/_enableTextEditing.txt", true},
        {"bin/_useDropboxData.txt", true},
        {"reports/Neu.fr3", true},
        {"user/customRTFs/Neu.rtf", true},
        {"images/neu.jpg", true},
        {"edits/neu/ucd/TblKon.txt", true},
        {"Export/neu.pdf", false},
        {"user/neu.pdf", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const QString conflict = guard.conflict(dir.filePath(c.path));
        EXPECT_EQ(!conflict.isEmpty(), c.refused) << conflict.toStdString();
        if (c.refused) {
            EXPECT_TRUE(conflict.contains(QDir::toNativeSeparators(QDir::cleanPath(dir.filePath(c.path))))) << conflict.toStdString();
        }
    }
    // A folder of custom texts that is not there yet is guarded all the same.
    Directories fresh = dirs;
    fresh.user = root + "neu/";
    EXPECT_FALSE(OutputGuard(fresh, dir.filePath("bin")).conflict(root + "neu/customRTFs/index.txt").isEmpty());
    EXPECT_TRUE(OutputGuard(fresh, dir.filePath("bin")).conflict(root + "neu/Bericht.pdf").isEmpty());
}

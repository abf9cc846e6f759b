/*
 * Checks two guards on export targets. outputPathProblem must refuse PDF and RTF paths that reach
 * one file, whether they are spelled the same, go through "..", differ only in letter case where
 * names ignore case, or pass through a symbolic link, and it must name the PDF path when it
 * refuses. installationFileConflict must report existing files the installation reads, even when
 * reached through "..". It must let existing export files, unrelated files and files not yet made
 * through.
 */
#include "app/directories.h"
#include "app/textfiles.h"
#include "generation/batchexport.h"
#include "generation/outputpaths.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

// --pdf and --rtf naming one file would leave only the second export: the
// same file is recognised however it is written.
TEST(OutputPaths, TheSameFileTwiceIsRefused)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir("a");
    // The link lets "link/x" reach "a/x"; only the non-Windows case below uses it.
    QFile::link(dir.filePath("a"), dir.filePath("link"));
    BatchOptions o;
    o.measure = "awm5";
    // Names differing only in case are one file just where the platform ignores case, so their
    // expected refusal follows this flag.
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
#ifndef Q_OS_WIN
    // (QFile::link makes a shortcut file on Windows, not a folder link.)
    cases.push_back({dir.filePath("a/x"), dir.filePath("link/x"), true});
#endif
    for (const auto &c : cases) {
        // Tags each failure with both paths, since every case shares one loop.
        SCOPED_TRACE((c.pdf + " " + c.rtf).toStdString());
        o.pdfPath = c.pdf;
        o.rtfPath = c.rtf;
        const QString problem = outputPathProblem(o);
        // An empty problem means the pair is accepted; the problem text is printed when the
        // outcome differs.
        EXPECT_EQ(!problem.isEmpty(), c.refused) << problem.toStdString();
        if (c.refused) {
            // The message must name the PDF path as given, not a normalised form.
            EXPECT_TRUE(problem.contains(c.pdf));
        }
    }
}

TEST(OutputPaths, FilesOfTheInstallationAreNoExportTargets)
{
    QTemporaryDir dir;
    const QString root = dir.path() + "/";
    const Directories dirs{root, root + "data/", root + "reports/", root, root + "Export/"};
    for (const char *file : {"data/dataset.ini", "reports/iSFP.fr3", "customRTFs/eigen.rtf", "rpOptions.txt",
                             "Export/alt.pdf", "bericht.pdf"})
        testsupport::writeBytes(dir.filePath(file), "x");
    // Each conflict below is an existing file in the data, reports or customRTFs folders, or the
    // options file at the root.
    EXPECT_FALSE(installationFileConflict(dirs, dir.filePath("data/dataset.ini")).isEmpty());
    EXPECT_FALSE(installationFileConflict(dirs, dir.filePath("reports/../reports/iSFP.fr3")).isEmpty());
    EXPECT_FALSE(installationFileConflict(dirs, dir.filePath("customRTFs/eigen.rtf")).isEmpty());
    EXPECT_FALSE(installationFileConflict(dirs, dir.filePath("rpOptions.txt")).isEmpty());
    // An existing export or an unrelated file may be replaced, so it is no conflict.
    EXPECT_TRUE(installationFileConflict(dirs, dir.filePath("Export/alt.pdf")).isEmpty());
    EXPECT_TRUE(installationFileConflict(dirs, dir.filePath("bericht.pdf")).isEmpty());
    EXPECT_TRUE(installationFileConflict(dirs, dir.filePath("data/neu.pdf")).isEmpty()) << "not read: may be made";
    // Where letter case does not tell files apart, the catalogue is not reached by changing it.
    EXPECT_EQ(installationFileConflict(dirs, dir.filePath("DATA/Dataset.INI")).isEmpty(),
              fileNameCase() == Qt::CaseSensitive);
}

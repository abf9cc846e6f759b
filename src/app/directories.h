#pragma once

#include "app/installationrecord.h"

#include <QString>

// The five directories the program works with. They are joined to file names
// by plain concatenation, so each one carries its trailing separator.
struct Directories {
    QString program;
    QString data;
    QString report;
    QString user;
    QString exports;
    // Where the measures' user folders (key + "/ucd/") lie: empty for the
    // data directory itself. An installation whose catalogue the users may
    // not write to records a folder of each user's own (EditDir), so that
    // every user keeps his edits beside a read-only catalogue.
    QString edits{};

    QString editsRoot() const { return edits.isEmpty() ? data : edits; }
};

// File names of the program's marker and configuration files.
namespace files {
inline constexpr auto useDevPath = "_useDevPath.txt";
inline constexpr auto useDropboxData = "_useDropboxData.txt";
inline constexpr auto enableTextEditing = "_enableTextEditing.txt";
inline constexpr auto enableCol = "_enableCol.txt";
inline constexpr auto rpOptions = "rpOptions.txt";
inline constexpr auto versionFile = "vInf.ini";
inline constexpr auto datasetIni = "dataset.ini";
inline constexpr auto selectedIndex = "selectedindex.txt";
inline constexpr auto defaultTitlePicture = "Muster.jpg";
inline constexpr auto userFolder = "ucd/";
// The shared developer data folder: seven levels above the program folder.
inline constexpr auto developerDataPath = "../../../../../../../BrixtalShared/data/";
} // namespace files

// programFolder: folder of the executable, ending with its separator.
// workingDir: where the marker files of the developer layout are looked for.
Directories resolveInstallationPaths(const QString &programFolder, const QString &workingDir,
                                     const InstallationRegistry &registry);

// The version text of "Programm/vInf.ini" (all lines joined), empty when absent.
QString readProgramVersion(const Directories &dirs);

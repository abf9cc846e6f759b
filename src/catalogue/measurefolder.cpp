/*
 * Builds the paths of a measure's files: its user folder below the edits root, a text folder
 * chosen by whether that user folder exists, and file names joined in their stored form.
 */
#include "catalogue/measurefolder.h"

#include "app/appstate.h"
#include "app/directories.h"
#include "app/textfiles.h"

QString userFolderParentOf(const AppState &state, const QString &key)
{
    return state.dirs.editsRoot() + key + QLatin1Char('/');
}

QString userFolderOf(const AppState &state, const QString &key)
{
    return userFolderParentOf(state, key) + QLatin1String(files::userFolder);
}

QStringList textFolderFileNames(const AppState &state)
{
    QStringList names;
    // The names from the text blocks come first, in their order, without empty or repeated ones;
    // each fixed name follows only when it is not already listed.
    for (const QString &name : state.textBlocks.fileNames)
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    for (const char *fixed : {measurefiles::prosCons, measurefiles::constructionList, measurefiles::costs})
        if (!names.contains(QLatin1String(fixed)))
            names << QLatin1String(fixed);
    return names;
}

QString textFolderOf(const AppState &state, const QString &key)
{
    const QString user = userFolderOf(state, key);
    // Existence is tested on each call, so a user folder created in the meantime is used at once.
    return directoryExists(user) ? user : state.measureFolder(key);
}

QString textFolderFile(const AppState &state, const QString &key, const char *fileName)
{
    return textFolderOf(state, key) + state.storedName(QLatin1String(fileName));
}

QString measureFolderFile(const AppState &state, const QString &key, const char *fileName)
{
    return state.measureFolder(key) + state.storedName(QLatin1String(fileName));
}

QString textBlockPath(const AppState &state, const QString &key, const QString &caption)
{
    const int i = state.textBlocks.lastIndexOf(caption);
    if (i < 0)
        return {};
    // The plain name is tested: encoding would turn "Tbl" into other letters.
    const QString name = state.textBlocks.fileNames.at(i);
    if (namesTableOrList(name))
        return {};
    return textFolderOf(state, key) + state.storedName(name);
}

bool namesTableOrList(const QString &fileName)
{
    for (const char *marker : {"Tbl", "AbbAsSm", "TxtAp", "ElTd"})
        if (fileName.contains(QLatin1String(marker)))
            return true;
    return false;
}

QString readTextSource(const AppState &state, const QString &key)
{
    const QString name = state.textBlocks.fileNameOf(QStringLiteral("TextQuelle"));
    // When no file name is known for the block, nothing is read.
    if (name.isEmpty())
        return {};
    // Unlike the user-folder-first readers, this one reads from the measure folder even when a
    // user folder exists.
    return state.readDataText(state.measureFolder(key) + state.storedName(name));
}

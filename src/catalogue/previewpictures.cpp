#include "catalogue/previewpictures.h"

#include "app/appstate.h"
#include "app/textfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString pictureName(const AppState &state, const char *caption)
{
    return state.textBlocks.fileNameOf(QLatin1String(caption));
}

QString preparePicture(const AppState &state, const QString &key, const QString &name)
{
    if (name.isEmpty())
        return {};
    const QString stored = state.dirs.data + key + QLatin1Char('\\') + state.storedName(name);
    if (!state.encodedData)
        return stored;
    return makeWorkingCopy(state, stored, name);
}

} // namespace

void discardWorkingCopy(const QString &path)
{
    if (path.isEmpty())
        return;
    const QString file = fsPath(path);
    if (!QFileInfo(file).isFile())
        return;
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    QFile::remove(file);
}

QString makeWorkingCopy(const AppState &state, const QString &storedPath, const QString &plainName)
{
    const QString folder = state.dirs.user + QStringLiteral("Tmp");
    if (!directoryExists(folder))
        QDir().mkpath(fsPath(folder));
    // Only the file name part: a name from the data set never reaches outside "Tmp".
    const QString copy = folder + QLatin1Char('\\') + QFileInfo(fsPath(plainName)).fileName();
    discardWorkingCopy(copy);
    QFile::copy(fsPath(storedPath), fsPath(copy));
    return copy;
}

PreviewPictures preparePreviewPictures(const AppState &state, const QString &key)
{
    const bool isfp = state.activeTextBase == Isfp;
    const QString a = pictureName(state, isfp ? "VorschauISFP1" : "VorschauBBSR1");
    const QString b = pictureName(state, isfp ? "VorschauISFP2" : "VorschauBBSR2");
    // Both copies are made before either is loaded, as one step.
    return {preparePicture(state, key, a), preparePicture(state, key, b), state.encodedData};
}

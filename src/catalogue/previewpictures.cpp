/*
 * Builds the paths of a measure's two preview pictures: the active text base picks the captions,
 * the text-block table maps each caption to a file, and the file lies in the measure's data
 * folder.
 */
#include "catalogue/previewpictures.h"

#include "app/appstate.h"

namespace {

QString picturePath(const AppState &state, const QString &key, const char *caption)
{
    const QString name = state.textBlocks.fileNameOf(QLatin1String(caption));
    // An unknown caption gives an empty path rather than a bare folder path.
    if (name.isEmpty())
        return {};
    return state.dirs.data + key + QLatin1Char('\\') + state.storedName(name);
}

} // namespace

PreviewPictures preparePreviewPictures(const AppState &state, const QString &key)
{
    const bool isfp = state.activeTextBase == Isfp;
    return {picturePath(state, key, isfp ? "VorschauISFP1" : "VorschauBBSR1"),
            picturePath(state, key, isfp ? "VorschauISFP2" : "VorschauBBSR2")};
}

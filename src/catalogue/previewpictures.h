#pragma once

#include <QString>

struct AppState;

// The two preview pictures of a measure in the active text base (captions
// "VorschauISFP1"/"VorschauISFP2" or "VorschauBBSR1"/"VorschauBBSR2"), always
// from the measure folder. With encoded data the stored files are copied
// under their plain names into the user directory's "Tmp" folder (a working
// copy left from earlier is replaced, even when write-protected), since the
// picture loader chooses the format by the plain extension.
struct PreviewPictures {
    QString first;              // path of picture 1; empty when the caption is unknown
    QString second;             // path of picture 2
    bool workingCopies = false; // the paths are working copies, to be discarded after loading
};
PreviewPictures preparePreviewPictures(const AppState &state, const QString &key);

// Makes a working copy writable again and deletes it; nothing when absent or empty.
void discardWorkingCopy(const QString &path);

// The working copy of a stored file in the user directory's "Tmp" folder,
// under plainName's file name: created afresh, replacing any earlier copy.
// Returns the copy's path (which may not exist when the stored file does not).
QString makeWorkingCopy(const AppState &state, const QString &storedPath, const QString &plainName);

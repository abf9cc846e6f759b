#pragma once

#include <QString>

struct AppState;

// The two preview pictures of a measure in the active text base (captions
// "VorschauISFP1"/"VorschauISFP2" or "VorschauBBSR1"/"VorschauBBSR2"), always
// from the measure folder, under their stored names. With encoded data these
// names carry no usable extension, so the pictures are read by their content;
// no copies are made, and two windows or commands never share a file.
struct PreviewPictures {
    QString first;  // path of picture 1; empty when the caption is unknown
    QString second; // path of picture 2
};
PreviewPictures preparePreviewPictures(const AppState &state, const QString &key);

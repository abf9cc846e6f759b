#include "generation/picturecopies.h"

#include "app/appstate.h"
#include "catalogue/previewpictures.h"


QStringList reportPictureNames(const AppState &state)
{
    const bool isfp = state.activeTextBase == Isfp;
    return {state.textBlocks.fileNameOf(isfp ? QStringLiteral("ReportISFP1") : QStringLiteral("ReportBBSR1")),
            state.textBlocks.fileNameOf(isfp ? QStringLiteral("ReportISFP2") : QStringLiteral("ReportBBSR2")),
            QStringLiteral("Td.jpg"), QStringLiteral("Ap.jpg")};
}

MeasurePictureCopies::MeasurePictureCopies(const AppState &state, const QString &key)
{
    if (!state.encodedData)
        return;
    for (const QString &name : reportPictureNames(state)) {
        if (name.isEmpty())
            continue;
        // A copy left by an earlier run (perhaps of another measure) is
        // replaced: keeping it would print that measure's picture.
        m_copies << makeWorkingCopy(state, state.measureFolder(key) + state.storedName(name), name);
    }
}

MeasurePictureCopies::~MeasurePictureCopies()
{
    for (const QString &copy : m_copies)
        discardWorkingCopy(copy);
}

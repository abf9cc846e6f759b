#pragma once

#include <QString>
#include <QStringList>

struct AppState;

// With encoded data a measure's report pictures are stored under encoded
// names, which the picture loader cannot recognise by extension. While a
// measure's pages are filled and prepared its four report pictures lie as
// plain-named copies in the user directory's "Tmp" folder; the copies go
// when this object goes, also when the command stops early.
class MeasurePictureCopies {
public:
    // Nothing is copied with plain data.
    MeasurePictureCopies(const AppState &state, const QString &key);
    ~MeasurePictureCopies();
    MeasurePictureCopies(const MeasurePictureCopies &) = delete;
    MeasurePictureCopies &operator=(const MeasurePictureCopies &) = delete;

    const QStringList &copies() const { return m_copies; }

private:
    QStringList m_copies;
};

// The plain file names of a measure's report pictures in the active text
// base: the two report pictures of the text-block table, "Td.jpg", "Ap.jpg".
QStringList reportPictureNames(const AppState &state);

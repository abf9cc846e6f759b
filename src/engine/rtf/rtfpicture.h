#pragma once

#include "engine/rtf/rtfcontrolwords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSizeF>

// The data of one {\pict ...} group: its format, sizes and bytes, and the
// picture they make. PNG and JPEG are read. Metafiles (WMF, EMF, Mac PICT)
// have no renderer here: where a writer gave no PNG beside them, a framed
// note in their place says that a picture is missing; device bitmaps are
// not shown.
namespace engine::rtf {

// The text of the note that stands for a metafile ("WMF", "EMF", "PICT").
QString metafileNote(const char *kind);

struct PictureResult {
    QImage image;      // null when the picture cannot be shown
    const char *unsupported = nullptr; // "WMF", "EMF", "PICT": image is the note standing in for it
    QSizeF sizeScreen; // shown size in screen units; empty = the image's own size
    QString description; // the writer's alternative text (Word's wzDescription); may be empty
};

class PictureData {
public:
    void controlWord(Word word, int parameter);
    void appendHex(QByteArrayView text);
    void appendBinary(QByteArrayView bytes);
    void setDescription(const QString &description) { m_description = description; }
    PictureResult decode() const;

private:
    const char *m_format = nullptr;   // "png", "jpeg"
    const char *m_metafile = nullptr; // "WMF", "EMF", "PICT"
    QByteArray m_bytes;
    QString m_description;
    int m_pendingNibble = -1;
    int m_widthGoalTwips = 0;
    int m_heightGoalTwips = 0;
    int m_scaleX = 100;
    int m_scaleY = 100;
};

} // namespace engine::rtf

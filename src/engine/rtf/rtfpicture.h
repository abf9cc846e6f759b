#pragma once

#include "engine/rtf/rtfcontrolwords.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSizeF>

// The data of one {\pict ...} group: its format, sizes and bytes, and the
// picture they make. PNG and JPEG are read; metafiles and device bitmaps
// are not (Word writes a PNG beside them in \shppict).
namespace engine::rtf {

struct PictureResult {
    QImage image;      // null when the picture cannot be shown
    QSizeF sizeScreen; // shown size in screen units; empty = the image's own size
};

class PictureData {
public:
    void controlWord(Word word, int parameter);
    void appendHex(QByteArrayView text);
    void appendBinary(QByteArrayView bytes);
    PictureResult decode() const;

private:
    const char *m_format = nullptr; // "png", "jpeg"
    QByteArray m_bytes;
    int m_pendingNibble = -1;
    int m_widthGoalTwips = 0;
    int m_heightGoalTwips = 0;
    int m_scaleX = 100;
    int m_scaleY = 100;
};

} // namespace engine::rtf

#pragma once

#include "engine/prepareddocument.h"
#include "engine/rtf/rtflisttable.h"
#include "engine/units.h"

#include <QByteArray>
#include <QColor>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

class QFont;
class QImage;
class QTextBlockFormat;
class QTextCharFormat;

// The pieces an RTF file for Word is made of: escaped text, character and
// paragraph properties, pictures, and the font and colour tables that the
// properties refer to. The tables grow as properties are written, so the
// header comes last (header()) and goes in front of the body.
//
// Units: twips (1/1440 inch) in RTF; screen units (1/96 inch, 15 twips)
// where Qt formats come in.
namespace engine::rtf {

int screenToTwips(qreal screenUnits);
int mmToTwips(qreal mm);

// Windows-1252 text with \'hh for its bytes 128-255 and \uN? for every
// other character; \ { } escaped, tabs and line separators as \tab and \line.
QByteArray escapeText(const QString &text);

class Writer {
public:
    Writer();

    // "{\rtf1 ... {\fonttbl ...}{\colortbl ...}{\stylesheet ...}{\*\listtable ...}{\info ...}" without
    // the closing brace; German is the default language. The document
    // information holds the title and, when not empty, the author and
    // whatever info adds (a creation time).
    QByteArray header(const QString &title, const QString &author, const QByteArray &stylesheet = {},
                      const QByteArray &info = {}) const;

    // Character properties of a fragment, after \plain: font, size in half
    // points, bold, italic, underline, strike, sub/superscript, colours.
    // font is the fragment's font resolved against its document's default.
    QByteArray charProperties(const QTextCharFormat &format, const QFont &font);
    // Paragraph properties after \pard: alignment, indents and spacing.
    // extraLeftTwips/extraBeforeTwips add the item's own offset on the page.
    QByteArray paragraphProperties(const QTextBlockFormat &format, int extraLeftTwips,
                                   int extraBeforeTwips) const;
    // How pictures are written: disabled, nothing is written (a pass that
    // only collects fonts and colours); pictures with more than maxDpi of
    // their shown size are scaled down; reduced photos are JPEG of
    // jpegQuality (1..100).
    void setPictureOptions(bool enabled, int maxDpi, int jpegQuality);
    // A {\pict\pngblip ...} group showing image at sizeTwips.
    QByteArray picture(const QImage &image, QSizeF shownTwips);
    // A {\pict\jpegblip ...} group with a prepared photo's JPEG bytes (its
    // own where they fit, see preparedPhotoAsJpeg), shown at sizeTwips.
    // nullopt when the picture is not a JPEG photo: it goes through picture().
    std::optional<QByteArray> photo(const PreparedPicture &picture, QSizeF shownTwips);

    ListTable &lists() { return m_lists; }
    // The font table entry of a family; alternative is the font Word takes
    // where family is not installed (\falt).
    int fontIndex(const QString &family, const QString &alternative = {});
    int colorIndex(const QColor &color); // 1-based; 0 is Word's automatic colour

private:
    QByteArray encodePicture(const QImage &image, QSizeF sizeTwips) const;

    struct FontEntry {
        QString family;
        QString alternative;
        bool operator==(const FontEntry &) const = default;
    };
    std::vector<FontEntry> m_fonts;
    ListTable m_lists;
    std::vector<QColor> m_colors;
    bool m_picturesEnabled = true;
    int m_maxDpi = 200;
    int m_jpegQuality = 90;
    // The same picture often stands on many pages (logos, a photo repeated
    // in a footer); the last few encodings are kept.
    struct CachedPicture {
        qint64 key;
        QSizeF size;
        QByteArray rtf;
    };
    std::deque<CachedPicture> m_pictureCache;
};

} // namespace engine::rtf

#pragma once

#include <QByteArray>
#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QStringView>
#include <QTransform>
#include <string>
#include <vector>

// The content stream of one page as the page writer makes it. Coordinates
// are screen units from the page's top-left corner, as on prepared pages;
// the stream starts with the one transformation to PDF points. Every piece
// of content stands in a marked-content sequence: of the structure element
// it belongs to (with its own number for the structure tree), or of an
// artifact.
namespace engine {

class PdfStructure;

struct PlacedGlyph {
    quint32 glyph;
    QPointF origin; // on the baseline, screen units on the page
};

class PdfCanvas {
public:
    PdfCanvas(int pageIndex, qreal pageHeightPoints, PdfStructure &structure);

    // What the following content belongs to: a structure element or
    // PdfStructure::kArtifact.
    void mark(int element);
    int currentMark() const { return m_current; }

    // Paths and their clip in screen units of the page; clip may be empty
    // (no clip).
    void fill(const QPainterPath &path, const QColor &color, const QPainterPath &clip);
    void stroke(const QPainterPath &path, const QColor &color, qreal width, Qt::PenCapStyle cap,
                Qt::PenJoinStyle join, const QPainterPath &clip);
    // An image XObject (by resource name) filling target.
    void image(const QByteArray &name, const QRectF &target, const QPainterPath &clip);
    // Glyphs of one font at size (screen units), left to right on one
    // baseline; turn (rotation only) turns each glyph, for text that runs
    // up or down the page.
    void glyphs(QByteArrayView fontName, qreal size, const QColor &color,
                const std::vector<PlacedGlyph> &glyphs, const std::vector<qreal> &advances,
                const QTransform &turn = QTransform());

    // The content between these two stands for text (PDF's /ActualText):
    // a mark drawn for a character no font can draw keeps the character
    // for copying, searching and reading aloud.
    void beginActualText(QStringView text);
    void endActualText();

    // The finished stream.
    QByteArray finish();

private:
    void path(const QPainterPath &path);
    void clipTo(const QPainterPath &clip);
    void append(const QByteArray &bytes);
    void number(qreal value); // three decimals at most, and a blank
    // A glyph's two-byte code inside a literal string, written to to (four
    // bytes at most); returns its length.
    static int glyphCode(quint32 glyph, char *to);
    void color(const QColor &color, const char *op);

    int m_page;
    PdfStructure &m_structure;
    // A page's content is written in some thousand pieces a page, most a
    // few bytes: std::string appends them inline, where each append to a
    // QByteArray is a call into Qt that checks sharing and growth.
    std::string m_stream;
    int m_current = -2; // none yet
    bool m_open = false;
    int m_nextMcid = 0;
};

} // namespace engine

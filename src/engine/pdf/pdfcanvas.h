#pragma once

#include <QByteArray>
#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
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
    quint32 code;   // see PdfFonts::code
    QPointF origin; // on the baseline, screen units on the page
};

class PdfCanvas {
public:
    // documentLanguage: the document's /Lang, which text needs not repeat.
    PdfCanvas(int pageIndex, qreal pageHeightPoints, PdfStructure &structure,
              const QString &documentLanguage = {});

    // What the following content belongs to: a structure element or
    // PdfStructure::kArtifact.
    void mark(int element);
    int currentMark() const { return m_current; }
    // The language of the following text (a BCP 47 tag such as "th"), for
    // text in another language than the document's; empty: the document's.
    // Text of one element in several languages goes into marked contents
    // of their own, each with its /Lang.
    void setLanguage(const QString &language);

    // Paths and their clip in screen units of the page; clip may be empty
    // (no clip).
    void fill(const QPainterPath &path, const QColor &color, const QPainterPath &clip);
    void stroke(const QPainterPath &path, const QColor &color, qreal width, Qt::PenCapStyle cap,
                Qt::PenJoinStyle join, const QPainterPath &clip);
    // An image XObject (by resource name) filling target.
    void image(const QByteArray &name, const QRectF &target, const QPainterPath &clip);
    // Glyphs (by their codes) of font number font (PdfFonts) at size
    // (screen units), left to right on one baseline; turn (rotation only)
    // turns each glyph, for text that runs up or down the page.
    void glyphs(int font, qreal size, const QColor &color, const std::vector<PlacedGlyph> &glyphs,
                const std::vector<qreal> &advances, const QTransform &turn = QTransform());

    // The content between these two stands for text (PDF's /ActualText),
    // where a glyph's code cannot say which characters it shows there.
    void beginActualText(QStringView text);
    void endActualText();

    // What the page draws with, for its resources: font numbers and image
    // resource names, each once, in order of first use.
    const std::vector<int> &fontsUsed() const { return m_fontsUsed; }
    const std::vector<QByteArray> &imagesUsed() const { return m_imagesUsed; }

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
    QString m_documentLanguage;
    QString m_language;     // of the text that follows
    QString m_openLanguage; // of the open marked content
    std::vector<int> m_fontsUsed;
    std::vector<bool> m_fontSeen; // by font number
    std::vector<QByteArray> m_imagesUsed;
};

} // namespace engine

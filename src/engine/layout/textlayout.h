#pragma once

#include "engine/template/templatemodel.h"

#include <QString>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class QPaintDevice;
class QTextDocument;

// Text documents of memos and rich views, laid out the same way for every
// output. Layout happens on a fixed high-resolution device with design
// metrics, so line breaks do not depend on the screen, the printer or the
// PDF resolution: the preview, the print and the PDF break lines alike.
namespace engine {

// Document coordinates are screen units times this factor. Lengths inside a
// document's formats (indents, margins, tab stops, picture sizes) stay in
// screen units: Qt scales them to the layout device itself.
constexpr qreal kLayoutScale = 10;

// The device every document is laid out on (kLayoutScale screen units per
// unit, design metrics). Outputs that shape text themselves shape it here,
// so that their glyphs and advances are the layout's.
QPaintDevice *layoutDevice();

// Makes a document lay out on the engine's layout device at the given
// width (screen units), with no document margin. keepShaping: paragraphs
// keep their shaping for drawing (see there); the parts of a very long text
// do not, since it would hold the shaping of all of them at once.
void attachToLayoutDevice(QTextDocument &document, qreal widthUnits, bool keepShaping = true);

// A memo's text as a document: font, colour, alignment, HTML subset.
// Lines are spaced by the font's ascent plus descent (no extra leading), so
// one line of a 10 pt font measures below 15 screen units.
std::unique_ptr<QTextDocument> buildMemoDocument(const TemplateObject &memo, const QString &text,
                                                 qreal widthUnits);
// The same, laid out in parts when the text is too long for one document
// (see textparts.h).
std::vector<std::shared_ptr<QTextDocument>> buildMemoParts(const TemplateObject &memo, const QString &text,
                                                           qreal widthUnits);

// Memo documents of short texts, shared by every page that shows the same
// text in the same memo format: headings, captions and footers of a long
// report are laid out once and held once. Prepared documents are never
// changed after layout (page counters are resolved on a copy), so sharing
// them is safe.
class MemoDocuments {
public:
    std::vector<std::shared_ptr<QTextDocument>> parts(const TemplateObject &memo, const QString &text,
                                                      qreal widthUnits);
    void clear() { m_documents.clear(); }

private:
    // What a memo's document depends on besides its text. Compared field by
    // field: a key string made of them cost more than the rest of finding a
    // short memo's document.
    struct Format {
        QString family;
        qreal pointSize;
        bool bold;
        bool italic;
        bool underline;
        int alignment;
        QString color;
        bool html;
        qreal width;
        int headingLevel;
        bool operator<(const Format &other) const;
    };
    std::map<std::pair<Format, QString>, std::shared_ptr<QTextDocument>> m_documents; // (format, text)
};

// Height of the laid-out document in screen units.
qreal documentHeight(const QTextDocument &document);

// A place where a document may be cut between two pages: every line above
// bottom ends there, and position is the first character below it.
struct TextBreak {
    qreal bottom = 0; // screen units from the document's top
    int position = 0;
    qreal top = 0; // where the lines above it begin; paragraph spacing may lie before
};
// All such places in reading order; lines side by side (table cells) are
// kept together. The last entry is the document's end.
std::vector<TextBreak> textBreaks(const QTextDocument &document);

} // namespace engine

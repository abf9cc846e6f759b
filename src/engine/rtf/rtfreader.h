#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextDocument;

// Reads RTF as Word, WordPad and LibreOffice write it into a QTextDocument:
// character formats (font, size, bold, italic, underline, strike, sub- and
// superscript, colours), paragraphs (alignment, indents, spacing, line
// spacing, tab stops), bulleted and numbered lists, tabs and line breaks,
// simple tables and PNG/JPEG pictures. Destinations it does not know
// (headers, footers, footnotes, fields' instructions, {\*\...}) are skipped.
//
// Units in the document: lengths (indents, spacing, picture sizes, table
// column widths) in screen units of 1/96 inch, as the engine's layout uses
// them; font sizes in points.
namespace engine {

struct RtfReadOptions {
    // Size in points of text that names no size of its own (no \fs), the
    // size that applyFontSize gives a rich view. RTF's own default is 12.
    // 0 leaves such text without a size, so that it follows the document's
    // default font, which a caller may still change after reading.
    qreal baseFontSizePt = 12;
};

struct RtfReadResult {
    bool ok = false;
    QString errorText; // German, for the user; empty when ok
    // When ok: what the document held but could not be read (a picture no
    // decoder reads, a broken \bin count), in German; the rest is read.
    QStringList damage;
    // Picture formats the document holds that are not supported ("WMF",
    // "EMF", "PICT" for Mac pictures): each such picture is shown as a
    // framed note that names its format.
    QStringList unsupportedPictures;
};

// Replaces the content of document with the RTF in rtf. Any input gives
// either ok or an error, never a crash or a hang: a truncated document or
// one with unbalanced braces is read as far as it goes (ok), groups nested
// at any depth are read (mail programs nest thousands); input that is not
// RTF at all is an error and leaves document empty. A paragraph longer than
// kLongestParagraph characters is read as consecutive paragraphs of that
// size (splitLongParagraphs).
RtfReadResult readRtf(const QByteArray &rtf, QTextDocument &document, const RtfReadOptions &options = {});

} // namespace engine

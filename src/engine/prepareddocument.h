#pragma once

#include "engine/structureroles.h"

#include <QByteArray>
#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QTextDocument;

// What the layout produces and every output consumes: pages with positioned
// items. Template elements (what a designer placed) are separate types; a
// prepared document never refers back to them, so a template can be loaded
// anew while the pages prepared from the previous one are kept.
//
// Units: positions and sizes of items in screen units (1/96 inch), relative
// to the page's top-left corner; page size and margins in millimetres.
namespace engine {

// A slice of a laid-out text. A memo that continues on the next page gives
// one item per page, all sharing the document; each shows the part between
// documentTop and documentTop + rect.height() of the document's layout and
// the characters [fromPosition, toPosition) of it (for flowing exports).
struct TextBreak; // engine/layout/textlayout.h

struct PreparedText {
    std::shared_ptr<QTextDocument> document;
    // Where the document may be cut between pages, found once when a band
    // is first split and shared by every part of it: finding them again for
    // each page would make a text of many pages cost the square of its length.
    std::shared_ptr<const std::vector<TextBreak>> breaks;
    qreal documentTop = 0;   // screen units into the document's layout
    int fromPosition = 0;    // first character shown on this page
    int toPosition = -1;     // one past the last; -1 = to the end
    // Below 1 when a part taller than a page was reduced to fit: the item's
    // rect is the reduced size, the document part its height divided by it.
    qreal scale = 1;
    // Text still holding [PAGE#] / [TOTALPAGES#]; empty for plain memos.
    // Outputs resolve it for the page the item stands on.
    QString counterTemplate;
    // Paragraphs (block numbers of the document) that show the page number of
    // an anchor, such as the numbers of an index. Outputs that let the reader
    // renumber pages (RTF: a PAGEREF field) refer to the anchor there; the
    // text as it stands is the number on our own pages.
    std::vector<std::pair<int, QString>> pageReferences;
};

// Why a picture file gives no picture. Checked when the pages are
// prepared, from the file's header, end and data, so that a report can name
// the file before anything is drawn.
enum class PictureProblem {
    None,
    Missing,           // no such file
    NotAPicture,       // empty, text, or a format no decoder reads
    Incomplete,        // cut short: its end is missing
    TooLarge,          // more pixels than may be decoded at once
    Damaged,           // its data does not decode whole (a wrong checksum, a broken scan, too little data)
    UnsupportedFormat, // a picture of a kind nothing here draws (WMF, EMF, a 12-bit JPEG …)
};

// What the frame header of a JPEG says.
struct JpegHeader {
    QSize size;
    int components = 0; // 1 grey, 3 colour, 4 CMYK
    int precision = 0;  // bits per sample
};

// The compressed bytes of a prepared picture. A picture file is not held:
// only its path, size and time are kept, and its bytes are read again when
// an output needs them (the PDF as it is finished, the RTF as it is
// written), so that a report of hundreds of photos holds none of them
// between preparing and export. Bytes made here (a photo turned upright)
// are held.
class PictureBytes {
public:
    // jpeg: the frame header of a JPEG file as it was when the pages were
    // prepared, so that outputs need not read it again.
    static std::shared_ptr<const PictureBytes> inFile(const QString &path, qint64 fileSize,
                                                      std::optional<JpegHeader> jpeg = std::nullopt);
    static std::shared_ptr<const PictureBytes> inMemory(QByteArray bytes);

    // The bytes, or the first maxBytes of them; empty when the file can no
    // longer be read.
    QByteArray read(qint64 maxBytes = -1) const;
    bool isFile() const { return !m_path.isEmpty(); }
    qint64 size() const { return isFile() ? m_fileSize : m_bytes.size(); }
    const QString &path() const { return m_path; }
    const std::optional<JpegHeader> &jpegHeader() const { return m_jpeg; }

private:
    QString m_path;
    qint64 m_fileSize = 0;
    std::optional<JpegHeader> m_jpeg;
    QByteArray m_bytes;
};

struct PreparedPicture {
    QImage image;            // null when the file was missing or unreadable: an empty frame
    PictureProblem problem = PictureProblem::None; // why image and encoded are both null
    QString sourcePath;
    bool keepAspect = true;
    bool center = true;
    // The picture kept compressed (its file, or a PNG/JPEG made from it),
    // so that reports with hundreds of photos stay small in memory; image
    // is null then. pictureImage() decodes it at pixelSize, which keeps it
    // within the engine's picture resolution.
    std::shared_ptr<const PictureBytes> encoded;
    QSize pixelSize;
};

// The picture of an item, decoded if it is kept compressed; null when there
// is none (an empty frame).
QImage pictureImage(const PreparedPicture &picture);

struct PreparedItem {
    enum class Kind { Text, Picture };
    Kind kind = Kind::Text;
    QString name;            // the component name in the template
    QRectF rect;             // screen units on the page
    int bandRow = 0;         // items of one band row share it (side-by-side content)
    // What the item is in a tagged PDF, from its template object and band;
    // alt is a picture's alternative text.
    ObjectRole role = ObjectRole::Auto;
    BandRole bandRole = BandRole::Auto;
    QString alt;
    QString table; // the table of a cell in a row band (templatemodel.h)
    PreparedText text;
    PreparedPicture picture;
};

struct PreparedPage {
    QSizeF sizeMm{210, 297};
    QMarginsF marginsMm{10, 10, 10, 10};
    std::vector<PreparedItem> items;   // body, in reading order
    std::vector<PreparedItem> footer;  // the page footer of this page
};

// A named place in the prepared pages, such as the first heading of a report
// entry. The PDF outline, links from the index and RTF bookmarks point at
// anchors, so every output names the same places.
struct PreparedAnchor {
    QString name;  // unique in the document; also the RTF bookmark name
    QString title; // shown in the PDF outline
    int level = 0; // outline depth, 0 = top
    int page = 0;  // 0-based page index
    qreal y = 0;   // screen units from the top of the page
};

// An area of a page that leads to an anchor (an index line to its entry).
struct PreparedLink {
    int page = 0; // 0-based page index
    QRectF rect;  // screen units on the page
    QString anchor;
};

// A heading that word processors get before a band although the pages do
// not show it (the category an entry belongs to, the name of a measure whose
// page is headed by a general title), so that their navigation and tables of
// contents list the report as it is built.
struct PreparedHeading {
    QString text;
    int level = 1; // 1..3
};

// A line of an index as word processors are to rebuild it: its text, the
// anchor whose page it names and that page as our pages number it. A line
// without an anchor is a heading of the index (a category).
struct PreparedIndexLine {
    QString text;
    QString anchor;
    int page = 0; // 1-based
};

// A band as the layout received it, before it was cut between pages: what
// flowing outputs (Word) are built from, so that the word processor breaks
// the pages itself. Item rectangles are relative to the band's top-left
// corner inside the page margins (screen units).
struct PreparedBand {
    std::vector<PreparedItem> items;
    qreal height = 0;
    bool allowSplit = false;
    bool keepWithNext = false;
    // The first band of a template page: it begins a new page.
    bool startsPage = false;
    // Where its first part stands on the prepared pages.
    int page = 0;
    qreal top = 0; // screen units from the page's top
    // The page it was laid out for: size and margins in millimetres, and
    // the page footer's items (relative to the footer band).
    QSizeF sizeMm{210, 297};
    QMarginsF marginsMm{10, 10, 10, 10};
    std::shared_ptr<const std::vector<PreparedItem>> footer;
    // What its object roles Heading1..3 are in a word processor's outline
    // (1..3; 0: not a heading there, such as the parts of a title page).
    std::array<int, 3> headingLevels{1, 2, 3};
    std::vector<PreparedHeading> headingsBefore;
    // Set on an index band: the lines it shows, rebuilt by word processors
    // as one paragraph each whose number follows its entry.
    std::vector<PreparedIndexLine> indexLines;
};

struct PreparedDocument {
    std::vector<PreparedPage> pages;
    // Every band in the order the pages show them (see PreparedBand).
    std::vector<PreparedBand> bands;
    QString title;                        // document metadata
    QString author;                       // document metadata; empty = none
    std::vector<PreparedAnchor> anchors;  // in document order
    std::vector<PreparedLink> links;
};

// Moves the pages from first to the end in front of the others, keeping
// their order (pages prepared last that must be read first, as an index
// whose numbers are known only once the pages it lists exist). Anchors and
// links move with their pages.
void movePagesToFront(PreparedDocument &document, int first);
// Drops the pages from first to the end with their anchors and links.
void removePagesFrom(PreparedDocument &document, int first);

// The index of the first band that reaches below y (screen units) on page
// (0-based), or begins on a later page: the band an anchor there stands in.
// bands.size() when there is none.
size_t bandIndexAt(const PreparedDocument &document, int page, qreal y);

// Text of a counter template for page pageIndex (0-based) of the document.
QString resolvePageCounters(const QString &counterTemplate, int pageIndex, int pageCount);

} // namespace engine

#pragma once

#include "engine/structureroles.h"
#include "engine/units.h"

#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <memory>
#include <vector>

class QTextDocument;

// What a template designer placed: pages, bands and named objects, as read
// from a template file. The layout turns them into prepared pages (see
// prepareddocument.h) and never keeps a reference to them.
//
// Units: object positions and sizes and band heights in screen units
// (1/96 inch), positions relative to the band's top-left corner inside the
// page margins; page size and margins in millimetres; font sizes in points.
namespace engine {

enum class TextAlignment { Left, Center, Right, Justify };

// The font sizes a template may give (points); whatever else sets a size
// (a values file, the report's own size) keeps to them as well.
inline constexpr qreal kMinFontPointSize = 1;
inline constexpr qreal kMaxFontPointSize = 500;

struct FontSpec {
    QString family = QStringLiteral("Arial");
    qreal pointSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

struct TemplateObject {
    enum class Kind { Memo, SystemMemo, Picture, Rich };
    Kind kind = Kind::Memo;
    QString name;
    QRectF rect; // screen units, relative to the band
    bool visible = true;
    // Its structure element in a tagged PDF; for pictures the alternative
    // text (the text itself, or the name of a memo of the band whose text
    // it is; empty: the memo right below the picture).
    ObjectRole role = ObjectRole::Auto;
    QString alt;
    // In a table row band: the table the object is a cell of, where one band
    // holds the rows of two tables side by side (empty: the band's table).
    QString table;

    // Memo and system memo. A system memo is a memo whose text holds the
    // page counters [PAGE#] / [TOTALPAGES#]; both kinds resolve them.
    QString text;
    bool html = false; // text uses the tags b, i, u, sub, sup, br
    FontSpec font;
    QString color = QStringLiteral("#000000");
    TextAlignment alignment = TextAlignment::Left;
    bool grow = true; // the memo grows downwards with its text (else cut at its height)

    // Picture.
    QString fileLink; // read when the report is prepared
    bool keepAspect = true;
    bool center = true;

    // Rich text: its content and the base font size that text without a
    // size of its own takes. A copy of a template shares the document with
    // it: replace it, or change it on a copy of its own (see richtext.h).
    std::shared_ptr<QTextDocument> richDocument;
};

struct TemplateBand {
    enum class Kind { MasterData, Child, PageFooter };
    Kind kind = Kind::MasterData;
    QString name;
    qreal height = 0; // screen units, as designed; grows with its objects
    bool visible = true;
    bool allowSplit = false; // may be split between pages even when it would fit on one
    // Hidden objects give up their space: what stands below them moves up.
    // Otherwise a hidden object leaves its designed space empty.
    bool collapseHidden = false;
    // Starts a new page rather than stand alone at the bottom of one: the
    // band moves on when the first part of the next band would not follow it.
    bool keepWithNext = false;
    BandRole role = BandRole::Auto; // its structure in a tagged PDF
    QString childName;       // the child band printed right after this one
    std::vector<TemplateObject> objects;
};

struct TemplatePage {
    QString name;
    QSizeF sizeMm{210, 297};
    QMarginsF marginsMm{10, 10, 10, 10};
    std::vector<TemplateBand> bands; // in file order
};

struct ReportTemplate {
    QString fileName; // the file it was read from
    std::vector<TemplatePage> pages;
};

} // namespace engine

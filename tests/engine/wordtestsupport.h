#pragma once

#include "engine/prepareddocument.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTextDocument;

// Small documents for the Word exports (RTF and DOCX) and what a word
// processor made of them, read back from the PDF it laid them out as.
namespace wordtest {

std::shared_ptr<QTextDocument> textDocument(const QString &text, qreal points = 10, bool bold = false);

// A text frame; headings (any role but Auto) in 14 pt bold.
engine::PreparedItem textItem(const QString &text, QRectF rect,
                              engine::ObjectRole role = engine::ObjectRole::Auto,
                              engine::BandRole bandRole = engine::BandRole::Auto);

engine::PreparedBand band(std::vector<engine::PreparedItem> items, qreal height, int page, bool startsPage);

// A page that begins with a text and then has a table row of two cells:
// the break must stand before the table.
engine::PreparedDocument pageBreakBeforeTable();

// An index of count entries "Maßnahme Z<i>Z mit Namen", ten to a category,
// each entry on a page of its own with its heading "Überschrift H<i>H".
engine::PreparedDocument indexedDocument(int count);

struct Word {
    int page = 0; // 1-based
    double xMin = 0, yMax = 0;
    QString text;
};

// Every word of a PDF with its page and position (pdftotext -bbox).
std::vector<Word> pdfWords(const QString &pdf);

// The texts of a PDF's pages (pdftotext).
QStringList pdfPages(const QString &pdf);

// For each entry Z<i>Z of an indexedDocument as a word processor laid it
// out: its number stands on the line of the caption's last word and names
// the page of heading H<i>H.
void expectNumbersOnTheirEntries(const std::vector<Word> &words, int count);

// How many lines caption Z<i>Z takes (words left of the numbers' column).
int captionLines(const std::vector<Word> &words, int entry);

// A caption long enough to take three lines of the index.
QString threeLineCaption(int entry);

} // namespace wordtest

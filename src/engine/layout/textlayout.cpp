#include "engine/layout/textlayout.h"

#include "engine/layout/textparts.h"
#include "engine/layout/typography.h"
#include "engine/template/memohtml.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <tuple>

namespace engine {
namespace {

// Characters from which a paragraph may fill more than a page.
constexpr int kLongParagraph = 4000;
// Characters of a word that fills several lines.
constexpr int kLongestWord = 1000;

int longestWord(const QString &text)
{
    int longest = 0;
    int current = 0;
    for (const QChar c : text) {
        current = c.isSpace() ? 0 : current + 1;
        longest = std::max(longest, current);
    }
    return longest;
}

} // namespace

QPaintDevice *layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        const int dotsPerMeter = qRound(kScreenUnitsPerInch * kLayoutScale / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

namespace {

Qt::Alignment qtAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Center:
        return Qt::AlignHCenter;
    case TextAlignment::Right:
        return Qt::AlignRight;
    case TextAlignment::Justify:
        return Qt::AlignJustify;
    case TextAlignment::Left:
        break;
    }
    return Qt::AlignLeft;
}

QFont fontOf(const FontSpec &design)
{
    QFont font(design.family);
    font.setPointSizeF(design.pointSize > 0 ? design.pointSize : 10);
    font.setBold(design.bold);
    font.setItalic(design.italic);
    font.setUnderline(design.underline);
    return font;
}

// The height a line takes in the document: its block's line spacing
// applied to it, as the document layout does (lengths scale to the device).
qreal effectiveLineHeight(const QTextBlockFormat &format, const QTextLine &line)
{
    const qreal height = line.height();
    const qreal value = format.lineHeight();
    switch (format.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        return height * value / 100;
    case QTextBlockFormat::FixedHeight:
        return value * kLayoutScale;
    case QTextBlockFormat::MinimumHeight:
        return std::max(height, value * kLayoutScale);
    case QTextBlockFormat::LineDistanceHeight:
        return height + value * kLayoutScale;
    default:
        return height;
    }
}

} // namespace

void attachToLayoutDevice(QTextDocument &document, qreal widthUnits, bool keepShaping)
{
    // Every setting below lays the whole document out again, unless the
    // page size is null then: so it is nulled first and the width comes
    // last, and a long text is laid out once instead of four times.
    document.setPageSize(QSizeF(0, 0));
    // Break opportunities and no-break spaces go in before the first layout
    // (a document laid out again, such as a page's copy with its page
    // numbers, has them already and is left as it is).
    typesetGerman(document);
    document.documentLayout()->setPaintDevice(layoutDevice());
    document.setDocumentMargin(0);
    document.setUseDesignMetrics(true);
    // Qt frees a paragraph's shaping after each use, and shapes it again
    // when the paragraph is drawn: on every page a long one runs over, and
    // for each output (preview, print, PDF). Shaping is the largest cost of
    // both layout and drawing, and the glyphs take little memory beside the
    // text's own, so every paragraph keeps them (except in the parts of a
    // text so long that its glyphs would take gigabytes).
    bool endlessWord = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        block.layout()->setCacheEnabled(keepShaping);
        if (block.length() > kLongParagraph)
            endlessWord = endlessWord || longestWord(block.text()) > kLongestWord;
    }
    // Looking for the end of a word to break at, Qt runs through the rest of
    // the word for every line, so a word of many lines costs the square of
    // its length. A word that long is no word of any language: such a text
    // breaks where the line is full.
    if (endlessWord) {
        QTextOption option = document.defaultTextOption();
        option.setWrapMode(QTextOption::WrapAnywhere);
        document.setDefaultTextOption(option);
    }
    document.setTextWidth(qMax<qreal>(1, widthUnits) * kLayoutScale);
}

namespace {

// A font's ascent plus descent as a percentage of its line spacing; 0 when
// it has no line spacing. Finding the font costs more than the rest of a
// short memo, and a report has a handful of memo fonts and many memos.
qreal lineHeightPercent(const QFont &font)
{
    thread_local std::map<QString, qreal> percents; // by QFont::key()
    const QString key = font.key();
    const auto found = percents.find(key);
    if (found != percents.end())
        return found->second;
    const QFontMetricsF metrics(font, layoutDevice());
    const qreal percent = metrics.lineSpacing() > 0 ? 100 * metrics.height() / metrics.lineSpacing() : 0;
    percents.emplace(key, percent);
    return percent;
}

// A memo's text as a document, not yet laid out.
std::unique_ptr<QTextDocument> memoTextDocument(const TemplateObject &memo, const QString &text)
{
    auto document = std::make_unique<QTextDocument>();
    // Nothing is undone in a prepared text: no undo steps are kept.
    document->setUndoRedoEnabled(false);
    const QFont font = fontOf(memo.font);
    document->setDefaultFont(font);

    QTextBlockFormat blockFormat;
    blockFormat.setAlignment(qtAlignment(memo.alignment));
    // A heading's paragraphs carry their outline level, which the RTF
    // (Word's navigation pane) and the PDF's structure take over.
    blockFormat.setHeadingLevel(headingLevelOf(memo.role));
    if (const qreal percent = lineHeightPercent(font); percent > 0)
        blockFormat.setLineHeight(percent, QTextBlockFormat::ProportionalHeight);
    QTextCharFormat charFormat;
    charFormat.setForeground(QColor::fromString(memo.color));

    QTextCursor cursor(document.get());
    cursor.setBlockFormat(blockFormat);
    cursor.setBlockCharFormat(charFormat);
    cursor.setCharFormat(charFormat);
    insertMemoText(cursor, text, memo.html);
    return document;
}

} // namespace

// Laid out once, after the text is complete: attached earlier, every
// inserted run would lay its paragraph out again.
std::unique_ptr<QTextDocument> buildMemoDocument(const TemplateObject &memo, const QString &text,
                                                 qreal widthUnits)
{
    auto document = memoTextDocument(memo, text);
    attachToLayoutDevice(*document, widthUnits);
    return document;
}

std::vector<std::shared_ptr<QTextDocument>> buildMemoParts(const TemplateObject &memo, const QString &text,
                                                           qreal widthUnits)
{
    return layOutInParts(memoTextDocument(memo, text), widthUnits);
}

std::vector<std::shared_ptr<QTextDocument>> MemoDocuments::parts(const TemplateObject &memo, const QString &text,
                                                                 qreal widthUnits)
{
    // Longer texts are the content of one page, seldom repeated; only the
    // short ones are kept.
    constexpr qsizetype kShared = 400;
    if (text.size() > kShared)
        return buildMemoParts(memo, text, widthUnits);
    const FontSpec &font = memo.font;
    Format format{font.family,         font.pointSize, font.bold, font.italic, font.underline,
                  int(memo.alignment), memo.color,     memo.html, widthUnits,  headingLevelOf(memo.role)};
    std::shared_ptr<QTextDocument> &shared = m_documents[{std::move(format), text}];
    if (!shared)
        shared = buildMemoDocument(memo, text, widthUnits);
    return {shared};
}

bool MemoDocuments::Format::operator<(const Format &other) const
{
    return std::tie(family, pointSize, bold, italic, underline, alignment, color, html, width, headingLevel) <
           std::tie(other.family, other.pointSize, other.bold, other.italic, other.underline, other.alignment,
                    other.color, other.html, other.width, other.headingLevel);
}

qreal documentHeight(const QTextDocument &document)
{
    return document.documentLayout()->documentSize().height() / kLayoutScale;
}

std::vector<TextBreak> textBreaks(const QTextDocument &document)
{
    struct Line {
        qreal top;
        qreal bottom;
        int position;
    };
    std::vector<Line> lines;
    const QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *textLayout = block.layout();
        if (!textLayout)
            continue;
        const QRectF blockRect = layout->blockBoundingRect(block);
        for (int i = 0; i < textLayout->lineCount(); ++i) {
            const QTextLine line = textLayout->lineAt(i);
            const qreal top = blockRect.top() + line.y();
            const qreal height = effectiveLineHeight(block.blockFormat(), line);
            lines.push_back(
                {top / kLayoutScale, (top + height) / kLayoutScale, block.position() + line.textStart()});
        }
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.top < b.top; });

    // Lines that overlap vertically (cells of one table row) form one group;
    // a cut may only fall between groups.
    std::vector<TextBreak> breaks;
    constexpr qreal tolerance = 0.01;
    const qreal total = documentHeight(document);
    for (size_t i = 0; i < lines.size();) {
        qreal bottom = lines[i].bottom;
        size_t j = i + 1;
        while (j < lines.size() && lines[j].top < bottom - tolerance) {
            bottom = std::max(bottom, lines[j].bottom);
            ++j;
        }
        const int next = j < lines.size() ? lines[j].position : document.characterCount() - 1;
        breaks.push_back({bottom, next, lines[i].top});
        i = j;
    }
    if (breaks.empty() || breaks.back().bottom < total - tolerance)
        breaks.push_back({total, document.characterCount() - 1, breaks.empty() ? 0 : breaks.back().bottom});
    return breaks;
}

} // namespace engine

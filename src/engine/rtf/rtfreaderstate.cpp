#include "engine/rtf/rtfreaderstate.h"

#include "engine/textproperties.h"

#include <QRegularExpression>
#include <algorithm>
#include <QTextBlockFormat>

namespace engine::rtf {

qreal twipsToScreen(int twips)
{
    constexpr int kLimit = 31680; // 22 inches
    return qBound(-kLimit, twips, kLimit) / kTwipsPerScreenUnit;
}

namespace {

// What a page can show. A file may bring any number up to the 32-bit range;
// indents and spacing beyond a page would set text off the page (or leave
// no width for it), and the arithmetic on them must not overflow. So every
// paragraph measure is bounded here, in 64 bits, before Qt sees it.
constexpr qint64 kMaxIndentTwips = 5760;  // 4 inches: an A4 page keeps room for text
constexpr qint64 kMaxSpacingTwips = 2880; // 2 inches above, below or for one line
constexpr qint64 kMinLinePercent = 10;
constexpr qint64 kMaxLinePercent = 1000;

qreal boundedTwips(qint64 twips, qint64 low, qint64 high)
{
    return qreal(std::clamp(twips, low, high)) / kTwipsPerScreenUnit;
}

} // namespace

QTextBlockFormat blockFormatOf(const ParaState &para, bool inList)
{
    QTextBlockFormat format;
    format.setAlignment(para.alignment);
    // A list draws its own indent per level; the paragraph's hanging
    // indent would move its text a second time.
    if (!inList) {
        const qint64 left = std::clamp<qint64>(para.leftTwips, 0, kMaxIndentTwips);
        format.setLeftMargin(boundedTwips(left, 0, kMaxIndentTwips));
        // A hanging first line goes no further left than the page's margin.
        format.setTextIndent(boundedTwips(para.firstLineTwips, -left, kMaxIndentTwips));
    }
    format.setRightMargin(boundedTwips(para.rightTwips, 0, kMaxIndentTwips));
    format.setTopMargin(boundedTwips(para.beforeTwips, 0, kMaxSpacingTwips));
    format.setBottomMargin(boundedTwips(para.afterTwips, 0, kMaxSpacingTwips));
    const qint64 spacing = para.lineSpacing;
    if (spacing != 0) {
        if (para.lineMultiple && spacing > 0)
            format.setLineHeight(qreal(std::clamp(spacing * 100 / 240, kMinLinePercent, kMaxLinePercent)),
                                 QTextBlockFormat::ProportionalHeight);
        else if (spacing > 0)
            format.setLineHeight(boundedTwips(spacing, 1, kMaxSpacingTwips), QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(boundedTwips(-spacing, 1, kMaxSpacingTwips), QTextBlockFormat::FixedHeight);
    }
    if (para.outlineLevel >= 0 && para.outlineLevel < 9)
        format.setHeadingLevel(para.outlineLevel + 1);
    if (para.pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (para.keepWithNext)
        format.setProperty(kKeepWithNextProperty, true);
    if (!para.tabs.isEmpty())
        format.setTabPositions(para.tabs);
    return format;
}

QString hyperlinkTarget(const QString &instruction)
{
    static const QRegularExpression hyperlink(
        QStringLiteral("^\\s*HYPERLINK\\s+(?:\"([^\"]*)\"|([^\\s\"]+))"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = hyperlink.match(instruction);
    if (!match.hasMatch())
        return {};
    const QString target = match.captured(1).isNull() ? match.captured(2) : match.captured(1);
    return target.startsWith(u'\\') ? QString() : target.trimmed(); // "\\l bookmark": inside the document
}

bool isMultiLevelLabel(const QString &label)
{
    static const QRegularExpression levels(QStringLiteral("^\\s*[0-9]+(\\.[0-9A-Za-z]+)+\\.?\\s*$"));
    return levels.match(label).hasMatch();
}

QTextListFormat::Style listStyleOfLabel(const QString &label, int level)
{
    QString core = label.trimmed();
    while (!core.isEmpty() && (core.endsWith(u'.') || core.endsWith(u')')))
        core.chop(1);
    if (core.startsWith(u'('))
        core.remove(0, 1);
    static const QRegularExpression decimal(QStringLiteral("^[0-9][0-9.]*$"));
    static const QRegularExpression lowerRoman(QStringLiteral("^[ivxlc]{2,}$|^i$"));
    static const QRegularExpression upperRoman(QStringLiteral("^[IVXLC]{2,}$|^I$"));
    static const QRegularExpression lowerAlpha(QStringLiteral("^[a-z]$"));
    static const QRegularExpression upperAlpha(QStringLiteral("^[A-Z]$"));
    if (decimal.match(core).hasMatch())
        return QTextListFormat::ListDecimal;
    if (lowerRoman.match(core).hasMatch())
        return QTextListFormat::ListLowerRoman;
    if (upperRoman.match(core).hasMatch())
        return QTextListFormat::ListUpperRoman;
    if (core == u"o")
        return QTextListFormat::ListCircle;
    if (lowerAlpha.match(core).hasMatch())
        return QTextListFormat::ListLowerAlpha;
    if (upperAlpha.match(core).hasMatch())
        return QTextListFormat::ListUpperAlpha;
    if (core == QString(QChar(0x25AA)) || core == QString(QChar(0x25A0)) || core == u"\u00a7")
        return QTextListFormat::ListSquare;
    switch (level) {
    case 0:
        return QTextListFormat::ListDisc;
    case 1:
        return QTextListFormat::ListCircle;
    default:
        return QTextListFormat::ListSquare;
    }
}

QString formFieldText(const FormFieldState &field)
{
    // 25 is Word's "not set": the default then holds.
    const int chosen = field.result == 25 ? field.defaultResult : field.result;
    switch (field.type) {
    case 1:
        return chosen != 0 ? QStringLiteral("\u2612") : QStringLiteral("\u2610");
    case 2:
        if (chosen >= 0 && chosen < field.entries.size())
            return field.entries[chosen];
        return {};
    default:
        return {};
    }
}

} // namespace engine::rtf

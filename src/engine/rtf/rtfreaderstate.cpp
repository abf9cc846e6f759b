#include "engine/rtf/rtfreaderstate.h"

#include <QRegularExpression>
#include <QTextBlockFormat>

namespace engine::rtf {

qreal twipsToScreen(int twips)
{
    constexpr int kLimit = 31680; // 22 inches
    return qBound(-kLimit, twips, kLimit) / kTwipsPerScreenUnit;
}

QTextBlockFormat blockFormatOf(const ParaState &para, bool inList)
{
    QTextBlockFormat format;
    format.setAlignment(para.alignment);
    // A list draws its own indent per level; the paragraph's hanging
    // indent would move its text a second time.
    if (!inList) {
        format.setLeftMargin(qMax<qreal>(0, twipsToScreen(para.leftTwips)));
        format.setTextIndent(twipsToScreen(para.firstLineTwips));
    }
    format.setRightMargin(qMax<qreal>(0, twipsToScreen(para.rightTwips)));
    format.setTopMargin(qMax<qreal>(0, twipsToScreen(para.beforeTwips)));
    format.setBottomMargin(qMax<qreal>(0, twipsToScreen(para.afterTwips)));
    if (para.lineSpacing != 0) {
        if (para.lineMultiple && para.lineSpacing > 0)
            format.setLineHeight(qBound(10, para.lineSpacing * 100 / 240, 1000),
                                 QTextBlockFormat::ProportionalHeight);
        else if (para.lineSpacing > 0)
            format.setLineHeight(twipsToScreen(para.lineSpacing), QTextBlockFormat::MinimumHeight);
        else
            format.setLineHeight(twipsToScreen(-para.lineSpacing), QTextBlockFormat::FixedHeight);
    }
    if (para.outlineLevel >= 0 && para.outlineLevel < 9)
        format.setHeadingLevel(para.outlineLevel + 1);
    if (para.pageBreakBefore)
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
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

} // namespace engine::rtf

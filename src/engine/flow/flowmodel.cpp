/*
 * Converts between outline levels 1..3 and heading styles in both directions, compares the page
 * geometry of two sections, and gives list labels. listLabel turns a list style and a 1-based
 * position into the bullet or numbered label a list paragraph shows.
 */
#include "engine/flow/flowmodel.h"

namespace engine::flow {

Style headingStyle(int level)
{
    // Any level outside 1..3, including 0 and negatives, gives Standard, so
    // outlineLevel(headingStyle(n)) returns n only for 1..3 and 0 otherwise.
    switch (level) {
    case 1:
        return Style::Heading1;
    case 2:
        return Style::Heading2;
    case 3:
        return Style::Heading3;
    default:
        return Style::Standard;
    }
}

int outlineLevel(Style style)
{
    switch (style) {
    case Style::Heading1:
        return 1;
    case Style::Heading2:
        return 2;
    case Style::Heading3:
        return 3;
    case Style::Standard:
        break;
    }
    return 0;
}

bool Section::samePageAs(const Section &other) const
{
    // Only page size and the four margins count; columns, footer and continuity may differ between
    // sections with the same page.
    return pageWidthTwips == other.pageWidthTwips && pageHeightTwips == other.pageHeightTwips &&
           marginLeftTwips == other.marginLeftTwips && marginRightTwips == other.marginRightTwips &&
           marginTopTwips == other.marginTopTwips && marginBottomTwips == other.marginBottomTwips;
}

bool isBulletList(QTextListFormat::Style style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
           style == QTextListFormat::ListSquare;
}

QString listLabel(QTextListFormat::Style style, int number)
{
    switch (style) {
    case QTextListFormat::ListDisc:
        return QString(QChar(0x2022));
    case QTextListFormat::ListCircle:
        return QString(QChar(0x25E6));
    case QTextListFormat::ListSquare:
        return QString(QChar(0x25AA));
    case QTextListFormat::ListLowerAlpha:
        // Letters wrap after z: number 27 gives (27 - 1) % 26 = 0, so "a." again.
        return QString(QChar(u'a' + (number - 1) % 26)) + u'.';
    case QTextListFormat::ListUpperAlpha:
        return QString(QChar(u'A' + (number - 1) % 26)) + u'.';
    default:
        // Decimal and the roman styles alike land here, e.g. number 3 gives "3.".
        return QString::number(number) + u'.';
    }
}

} // namespace engine::flow

/*
 * Builds Word's RTF list table. overrideFor gives each distinct key a 1-based \ls number in order
 * of registration. rtf() then writes, in that order, one \list of nine levels from level() and one
 * \listoverride for each registered list, with \listid and \ls equal to that number. Every list
 * must be registered before rtf() is called, because the table holds only what has been
 * registered.
 */
#include "engine/rtf/rtflisttable.h"

#include "engine/rtf/rtfwriter.h"

namespace engine::rtf {

namespace {

constexpr int kLevels = 9;
constexpr int kIndentPerLevelTwips = 360;

// \levelnfc: the numbering format of a level.
int numberFormatOf(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return 0;
    case QTextListFormat::ListUpperRoman:
        return 1;
    case QTextListFormat::ListLowerRoman:
        return 2;
    case QTextListFormat::ListUpperAlpha:
        return 3;
    case QTextListFormat::ListLowerAlpha:
        return 4;
    default:
        return 23; // bullet
    }
}

QByteArray level(QTextListFormat::Style style, int index)
{
    const int format = numberFormatOf(style);
    QByteArray text;
    QByteArray numbers;
    // A bullet level carries its glyph as the level text and has no number placeholder. A numbered
    // level's text is two characters long, the placeholder and the dot, and \levelnumbers points
    // at the placeholder.
    if (format == 23) {
        // \leveltext starts with the length of the text as a byte.
        text = "\\'01" + escapeText(ListTable::bulletOf(style));
    } else {
        // The level's own number (placeholder \'0N for level N-1) and a dot.
        text = "\\'02\\'0" + QByteArray::number(index) + '.';
        numbers = "\\'01";
    }
    // The indent grows by 360 twips per level, with a hanging first line of the same width. Level
    // 0 indents 360 and level 2 indents 1080, so the label sits one step to the left of the text.
    const QByteArray indent = QByteArray::number(kIndentPerLevelTwips * (index + 1));
    return "{\\listlevel\\levelnfc" + QByteArray::number(format) + "\\levelnfcn" +
           QByteArray::number(format) + "\\leveljc0\\leveljcn0\\levelfollow0\\levelstartat1{\\leveltext " +
           text + ";}{\\levelnumbers" + numbers + ";}\\fi-" + QByteArray::number(kIndentPerLevelTwips) +
           "\\li" + indent + "\\lin" + indent + '}';
}

} // namespace

QString ListTable::bulletOf(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDisc:
        return QString(QChar(0x2022));
    case QTextListFormat::ListCircle:
        return QStringLiteral("o");
    case QTextListFormat::ListSquare:
        return QString(QChar(0x25AA));
    default:
        return {};
    }
}

int ListTable::overrideFor(const void *key, QTextListFormat::Style style)
{
    // The search is linear. A key seen before returns its first number (index + 1), so a style
    // given later for the same key is ignored.
    for (size_t i = 0; i < m_lists.size(); ++i)
        if (m_lists[i].key == key)
            return int(i) + 1;
    m_lists.push_back(List{key, style});
    return int(m_lists.size());
}

QByteArray ListTable::rtf() const
{
    if (m_lists.empty())
        return {};
    QByteArray lists = "{\\*\\listtable";
    QByteArray overrides = "{\\*\\listoverridetable";
    for (size_t i = 0; i < m_lists.size(); ++i) {
        const QByteArray id = QByteArray::number(qulonglong(i + 1));
        lists += "\r\n{\\list\\listtemplateid" + id + "\\listhybrid";
        for (int index = 0; index < kLevels; ++index)
            lists += level(m_lists[i].style, index);
        lists += "{\\listname ;}\\listid" + id + '}';
        overrides += "{\\listoverride\\listid" + id + "\\listoverridecount0\\ls" + id + '}';
    }
    return lists + "}\r\n" + overrides + "}\r\n";
}

} // namespace engine::rtf

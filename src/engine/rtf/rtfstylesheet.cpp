/*
 * Collects the heading level of each paragraph style while a style sheet is read. Control words
 * and name text build up the current entry, and a ";" or the end of the entry's group commits it
 * to a map from style number to outline level, which outlineLevelOf answers later. Within range,
 * an explicit \outlinelevel wins over a level taken from the name.
 */
#include "engine/rtf/rtfstylesheet.h"

#include <QRegularExpression>

namespace engine::rtf {

namespace {

// The level of a built-in heading style by its name: Word writes the
// English name whatever its language, some writers the German one.
int headingLevelOfName(const QString &name)
{
    // The name is trimmed and matched without regard to case, so "Heading 3" and "überschrift3"
    // both match; the result is 1 to 9, or 0 for any other name.
    static const QRegularExpression heading(QStringLiteral("^(?:heading|überschrift)\\s*([1-9])$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = heading.match(name.trimmed());
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

} // namespace

void StyleSheet::controlWord(Word word, int parameter)
{
    switch (word) {
    case Word::Style:
        m_style = parameter;
        m_pending = true;
        break;
    case Word::CharacterStyle:
    case Word::SectionStyle:
    case Word::TableStyle:
        // These entries are committed without a level, so the numbers of character, section and
        // table styles never enter the map.
        m_paragraphStyle = false;
        m_pending = true;
        break;
    case Word::OutlineLevel:
        m_outlineLevel = parameter;
        m_pending = true;
        break;
    default:
        break;
    }
}

void StyleSheet::appendText(const QString &text)
{
    for (QChar c : text) {
        if (c == u';') {
            commit();
            continue;
        }
        m_name += c;
        m_pending = true;
    }
}

void StyleSheet::entryEnded()
{
    // This skips a second commit when the name already ended with ";", which has committed and
    // reset the entry.
    if (m_pending)
        commit();
}

void StyleSheet::commit()
{
    if (m_paragraphStyle) {
        const int byName = headingLevelOfName(m_name);
        // For example, "heading 2" without \outlinelevel gives byName 2 and so level 1. With
        // \outlinelevel12, which is out of range, the name decides. With neither, the level is -1
        // and nothing is stored.
        const int level = m_outlineLevel >= 0 && m_outlineLevel < 9 ? m_outlineLevel : byName - 1;
        if (level >= 0)
            m_outlineLevels[m_style] = level;
    }
    // The reset makes the next entry start as a paragraph style numbered 0 with no name and no
    // level.
    m_style = 0;
    m_paragraphStyle = true;
    m_outlineLevel = -1;
    m_name.clear();
    m_pending = false;
}

int StyleSheet::outlineLevelOf(int style) const
{
    const auto found = m_outlineLevels.find(style);
    return found != m_outlineLevels.end() ? found->second : -1;
}

} // namespace engine::rtf

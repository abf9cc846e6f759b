#include "engine/layout/glyphcoverage.h"

#include <QFontDatabase>
#include <QHash>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <vector>

namespace engine {
namespace {

// One font of each installed family, loaded once: the fonts Qt may fall
// back to for a character its own font lacks.
const std::vector<QRawFont> &installedFonts()
{
    static const std::vector<QRawFont> fonts = [] {
        std::vector<QRawFont> loaded;
        for (const QString &family : QFontDatabase::families()) {
            QRawFont raw = QRawFont::fromFont(QFont(family));
            if (raw.isValid())
                loaded.push_back(raw);
        }
        return loaded;
    }();
    return fonts;
}

bool anyFontHas(char32_t c)
{
    static QHash<char32_t, bool> known;
    const auto found = known.constFind(c);
    if (found != known.constEnd())
        return *found;
    bool has = false;
    for (const QRawFont &font : installedFonts()) {
        if (font.supportsCharacter(c)) {
            has = true;
            break;
        }
    }
    known.insert(c, has);
    return has;
}

} // namespace

bool needsGlyph(char32_t c)
{
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return false;
    // Separators and format characters are layout, not glyphs; U+FFFC holds
    // a picture's place.
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Format:
    case QChar::Other_Control:
        return false;
    default:
        return c != QChar::ObjectReplacementCharacter;
    }
}

QString missingGlyphs(const QTextDocument &document)
{
    QString characters;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        for (qsizetype i = 0; i < text.size();) {
            char32_t c = text[i].unicode();
            int length = 1;
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(text[i], text[i + 1]);
                length = 2;
            }
            // ASCII is in every font; the check is for the rest.
            if (c >= 0x80 && needsGlyph(c) && !anyFontHas(c)) {
                const QString character = QString::fromUcs4(&c, 1);
                if (!characters.contains(character))
                    characters += character;
            }
            i += length;
        }
    }
    return characters;
}

} // namespace engine

#include "engine/pdf/pdffonts.h"

#include "engine/pdf/pdffile.h"
#include "engine/pdf/pdfsyntax.h"

#include <QFontDatabase>
#include <QtEndian>
#include <hb-subset.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// The tables a PDF reader needs of a font program; layout tables (GSUB,
// GPOS) are of no use once the glyphs are chosen and stay out.
constexpr const char *kTrueTypeTables[] = {"head", "hhea", "maxp", "OS/2", "hmtx", "cmap", "glyf",
                                           "loca", "post", "name", "cvt ", "fpgm", "prep", "gasp"};
constexpr const char *kCffTables[] = {"head", "hhea", "maxp", "OS/2", "hmtx", "cmap", "CFF ", "post", "name"};

quint32 tagOf(const char *tag)
{
    return quint32(uchar(tag[0])) << 24 | quint32(uchar(tag[1])) << 16 | quint32(uchar(tag[2])) << 8 |
           quint32(uchar(tag[3]));
}

// An OpenType file made of the font's tables as QRawFont gives them, so
// that HarfBuzz can read and subset it like a font file.
QByteArray sfntOf(const QRawFont &font, bool *isCff)
{
    std::vector<std::pair<quint32, QByteArray>> tables;
    *isCff = font.fontTable("glyf").isEmpty() && !font.fontTable("CFF ").isEmpty();
    const auto add = [&](const char *tag) {
        QByteArray data = font.fontTable(tag);
        if (!data.isEmpty())
            tables.emplace_back(tagOf(tag), std::move(data));
    };
    if (*isCff)
        std::for_each(std::begin(kCffTables), std::end(kCffTables), add);
    else
        std::for_each(std::begin(kTrueTypeTables), std::end(kTrueTypeTables), add);
    std::sort(tables.begin(), tables.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    const quint16 count = quint16(tables.size());
    quint16 power = 1, log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray file;
    const auto put16 = [&file](quint16 v) { file.append(char(v >> 8)).append(char(v & 0xFF)); };
    const auto put32 = [&](quint32 v) {
        put16(quint16(v >> 16));
        put16(quint16(v & 0xFFFF));
    };
    put32(*isCff ? tagOf("OTTO") : 0x00010000);
    put16(count);
    put16(quint16(power * 16));
    put16(log2);
    put16(quint16(count * 16 - power * 16));
    quint32 offset = 12 + 16 * quint32(count);
    for (const auto &[tag, data] : tables) {
        put32(tag);
        put32(0); // checksum: no reader of ours verifies it
        put32(offset);
        put32(quint32(data.size()));
        offset += (quint32(data.size()) + 3) & ~3u;
    }
    for (const auto &table : tables) {
        file.append(table.second);
        while (file.size() % 4)
            file.append('\0');
    }
    return file;
}

qint16 int16At(const QByteArray &table, int offset)
{
    if (table.size() < offset + 2)
        return 0;
    return qFromBigEndian<qint16>(table.constData() + offset);
}

quint16 uint16At(const QByteArray &table, int offset)
{
    return quint16(int16At(table, offset));
}

// The font's own PostScript name (name 6 of its 'name' table), which a PDF
// names it by. Family and style as the platform reports them do not do:
// Windows reports no style name, and a substituted family is not the font's.
QString postScriptNameOf(const QRawFont &font)
{
    const QByteArray names = font.fontTable("name");
    const int count = uint16At(names, 2);
    const int strings = uint16At(names, 4);
    for (int i = 0; i < count; ++i) {
        const int record = 6 + 12 * i;
        const int platform = uint16At(names, record);
        if (uint16At(names, record + 6) != 6 || (platform != 1 && platform != 3))
            continue;
        const int length = uint16At(names, record + 8);
        const int start = strings + uint16At(names, record + 10);
        if (start + length > names.size())
            continue;
        const QByteArray bytes = names.mid(start, length);
        if (platform == 1)
            return QString::fromLatin1(bytes);
        QString text;
        for (int at = 0; at + 1 < bytes.size(); at += 2)
            text += QChar(uint16At(bytes, at));
        return text;
    }
    return font.familyName() + u'-' + font.styleName();
}

QByteArray hex16(quint32 value)
{
    return QByteArray::number(value, 16).rightJustified(4, '0').toUpper();
}

QByteArray utf16Hex(const QString &text)
{
    QByteArray hex;
    for (const QChar c : text)
        hex += hex16(c.unicode());
    return hex;
}

// Why a font may not go into a file: no tables to embed, or a licence
// that forbids it (OpenType's fsType: "restricted licence" or "bitmap
// embedding only", which outlines are not). Empty when it may.
QString refusalOf(const QRawFont &font)
{
    if (font.fontTable("head").isEmpty() || font.fontTable("maxp").isEmpty() ||
        (font.fontTable("glyf").isEmpty() && font.fontTable("CFF ").isEmpty()))
        return QStringLiteral("sie ist keine TrueType- oder OpenType-Schrift");
    const quint16 fsType = uint16At(font.fontTable("OS/2"), 8);
    if ((fsType & 0x000F) == 0x0002 || (fsType & 0x0200) != 0)
        return QStringLiteral("ihre Lizenz verbietet das Einbetten");
    return {};
}

} // namespace

struct PdfFonts::Font {
    QRawFont design; // at a pixel size of one em in font units
    QString postScriptName;
    qreal unitsPerEm = 1000;
    QString refusal; // why it cannot be embedded; empty when it can
    bool isCff = false;
    quint32 glyphCount = 0; // of the font program: codes of their own follow
    int object = 0;         // its dictionary's, once a page asked
    bool fellBack = false;  // its text was drawn in a fallback font
    // Each glyph's own code (its number): whether drawn, and its text.
    std::vector<bool> drawn;
    std::vector<QString> textOfGlyph;
    // Codes of their own for glyphs met again with other text: by glyph
    // and text, and the glyph of each (code glyphCount + i).
    std::map<std::pair<quint32, QString>, quint32> extraCodes;
    std::vector<quint32> glyphOfExtra;
    // Advances by glyph number (NaN until asked), asked for every glyph drawn.
    std::vector<qreal> advances;
};

PdfFonts::PdfFonts() = default;
PdfFonts::~PdfFonts() = default;

int PdfFonts::fontOf(const QRawFont &font)
{
    // Text comes in a handful of font engines, each asked for again and
    // again: they are recognised before a key is made of their names.
    for (const auto &[engine, index] : m_byEngine)
        if (engine == font)
            return index;
    // Without any installed font Qt hands out fonts that are no fonts.
    if (!font.isValid())
        return -1;
    const int index = fontByKey(font);
    m_byEngine.emplace_back(font, index);
    return index;
}

int PdfFonts::fontByKey(const QRawFont &font)
{
    // A font is its program: the faces Qt makes bold or italic of a font
    // that has no such face (a Chinese font) share it, and it goes into the
    // file once. Fonts without tables are told apart by their names.
    const QString refusal = refusalOf(font);
    const QByteArray head = font.fontTable("head");
    const QString key = refusal.isEmpty() ? QStringLiteral("%1|%2|%3")
                                                .arg(postScriptNameOf(font))
                                                .arg(uint16At(font.fontTable("maxp"), 4))
                                                .arg(qFromBigEndian<quint32>(head.constData() + 8))
                                          : QStringLiteral("%1|%2|%3|%4")
                                                .arg(font.familyName(), font.styleName())
                                                .arg(font.weight())
                                                .arg(int(font.style()));
    const auto found = m_byKey.find(key);
    if (found != m_byKey.end())
        return found->second;
    auto entry = std::make_unique<Font>();
    entry->design = font;
    entry->refusal = refusal;
    entry->unitsPerEm = font.unitsPerEm() > 0 ? font.unitsPerEm() : 1000;
    entry->design.setPixelSize(entry->unitsPerEm);
    entry->isCff = font.fontTable("glyf").isEmpty();
    entry->glyphCount = uint16At(font.fontTable("maxp"), 4);
    QString name = refusal.isEmpty() ? postScriptNameOf(font) : font.familyName();
    name.removeIf([](QChar c) { return !(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-'; });
    entry->postScriptName = name.isEmpty() ? QStringLiteral("Font") : name;
    m_fonts.push_back(std::move(entry));
    const int index = int(m_fonts.size()) - 1;
    m_byKey.emplace(key, index);
    return index;
}

const QString &PdfFonts::refusal(int font) const
{
    return m_fonts[size_t(font)]->refusal;
}

QRawFont PdfFonts::fallbackFor(int font)
{
    Font &entry = *m_fonts[size_t(font)];
    entry.fellBack = true;
    const auto found = m_fallbacks.find(font);
    if (found != m_fallbacks.end())
        return found->second;
    // Of the same kind, so that the lines keep their look; the Liberation
    // fonts have the widths of the faces most such fonts stand in for
    // (Helvetica, Times, Courier).
    const QString family = entry.design.familyName();
    const QString lower = family.toLower();
    QStringList candidates;
    if (QFontDatabase::isFixedPitch(family) || lower.contains(u"mono") || lower.contains(u"courier"))
        candidates = {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")};
    else if (lower.contains(u"roman") || lower.contains(u"times") || lower.contains(u"serif") ||
             lower.contains(u"palatino") || lower.contains(u"bookman") || lower.contains(u"schoolbook") ||
             lower.contains(u"century") || lower.contains(u"p052") || lower.contains(u"c059"))
        candidates = {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")};
    else
        candidates = {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")};
    candidates += QFontDatabase::families();
    QRawFont fallback;
    for (const QString &candidate : candidates) {
        QFont wanted(candidate);
        wanted.setWeight(QFont::Weight(entry.design.weight()));
        wanted.setStyle(entry.design.style());
        const QRawFont raw = QRawFont::fromFont(wanted);
        if (raw.isValid() && refusalOf(raw).isEmpty() && raw.supportsCharacter(u'a')) {
            fallback = raw;
            break;
        }
    }
    return m_fallbacks[font] = fallback;
}

QByteArray PdfFonts::resourceName(int index)
{
    // Asked for every piece of text drawn: made without QByteArray::number's
    // general conversion and a second array for the prefix.
    char buffer[32];
    const QByteArrayView digits = pdfNumberDigits(index + 1, buffer);
    QByteArray name;
    name.reserve(digits.size() + 1);
    name += 'F';
    name += digits;
    return name;
}

PdfFonts::Code PdfFonts::code(int font, quint32 glyph, QStringView text)
{
    Font &entry = *m_fonts[size_t(font)];
    if (glyph > 0xFFFF)
        return {0, false};
    if (glyph >= entry.drawn.size()) {
        const size_t size = std::max<size_t>(glyph + 1, 2 * entry.drawn.size());
        entry.drawn.resize(size);
        entry.textOfGlyph.resize(size);
    }
    QString &own = entry.textOfGlyph[glyph];
    if (!entry.drawn[glyph]) {
        entry.drawn[glyph] = true;
        own = text.toString();
        return {glyph, false};
    }
    // Most glyphs stand for the same text wherever they are drawn. A mark
    // that shows no letters of its own (they go with the glyph before) takes
    // the glyph's code.
    if (own == text || text.isEmpty())
        return {glyph, false};
    if (own.isEmpty()) {
        own = text.toString();
        return {glyph, false};
    }
    if (entry.isCff)
        return {glyph, true};
    const auto key = std::make_pair(glyph, text.toString());
    const auto found = entry.extraCodes.find(key);
    if (found != entry.extraCodes.end())
        return {found->second, false};
    const quint32 next = entry.glyphCount + quint32(entry.glyphOfExtra.size());
    if (next > 0xFFFF)
        return {glyph, true};
    entry.extraCodes.emplace(key, next);
    entry.glyphOfExtra.push_back(glyph);
    return {next, false};
}

int PdfFonts::glyphsWithoutText() const
{
    int count = 0;
    for (const auto &font : m_fonts)
        for (size_t glyph = 0; glyph < font->drawn.size(); ++glyph)
            count += font->drawn[glyph] && font->textOfGlyph[glyph].isEmpty() ? 1 : 0;
    return count;
}

int PdfFonts::object(int font, PdfFile &file)
{
    Font &entry = *m_fonts[size_t(font)];
    if (entry.object == 0)
        entry.object = file.reserve();
    return entry.object;
}

qreal PdfFonts::advance(int font, quint32 glyph)
{
    Font &entry = *m_fonts[size_t(font)];
    if (glyph < entry.advances.size() && !std::isnan(entry.advances[glyph]))
        return entry.advances[glyph];
    const quint32 glyphs[1] = {glyph};
    QPointF advance;
    entry.design.advancesForGlyphIndexes(glyphs, &advance, 1, QRawFont::UseDesignMetrics);
    const qreal width = advance.x() * 1000 / entry.unitsPerEm;
    if (glyph <= 0xFFFF) {
        if (glyph >= entry.advances.size())
            entry.advances.resize(std::max<size_t>(glyph + 1, 2 * entry.advances.size()),
                                  std::numeric_limits<qreal>::quiet_NaN());
        entry.advances[glyph] = width;
    }
    return width;
}

namespace {

// One code of a font as the file gives it: the glyph it draws and the
// text it stands for.
struct CodeEntry {
    quint32 glyph;
    const QString *text;
};
using CodeTable = std::map<quint32, CodeEntry>; // by code

// The subset of the font program holding the glyphs (their numbers kept,
// so that the content streams' codes stay valid); empty when HarfBuzz
// cannot subset it.
QByteArray subsetOf(const QByteArray &sfnt, const CodeTable &codes)
{
    hb_blob_t *blob =
        hb_blob_create(sfnt.constData(), unsigned(sfnt.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t *face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    QByteArray result;
    if (hb_subset_input_t *input = hb_subset_input_create_or_fail()) {
        hb_set_t *glyphs = hb_subset_input_glyph_set(input);
        hb_set_add(glyphs, 0);
        for (const auto &entry : codes)
            hb_set_add(glyphs, entry.second.glyph);
        hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NO_HINTING);
        hb_set_t *dropped = hb_subset_input_set(input, HB_SUBSET_SETS_DROP_TABLE_TAG);
        for (const char *tag : {"GSUB", "GPOS", "GDEF", "kern", "BASE", "JSTF", "DSIG"})
            hb_set_add(dropped, tagOf(tag));
        if (hb_face_t *subset = hb_subset_or_fail(face, input)) {
            hb_blob_t *out = hb_face_reference_blob(subset);
            unsigned length = 0;
            const char *data = hb_blob_get_data(out, &length);
            result = QByteArray(data, qsizetype(length));
            hb_blob_destroy(out);
            hb_face_destroy(subset);
        }
        hb_subset_input_destroy(input);
    }
    hb_face_destroy(face);
    return result;
}

QByteArray toUnicodeMap(const CodeTable &codes)
{
    QByteArray entries;
    int count = 0;
    QByteArray blocks;
    const auto flush = [&] {
        if (count == 0)
            return;
        blocks += QByteArray::number(count) + " beginbfchar\n" + entries + "endbfchar\n";
        entries.clear();
        count = 0;
    };
    for (const auto &[code, entry] : codes) {
        if (entry.text->isEmpty())
            continue;
        entries += '<' + hex16(code) + "> <" + utf16Hex(*entry.text) + ">\n";
        if (++count == 100)
            flush();
    }
    flush();
    return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
           "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
           "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
           "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
           blocks + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

// The widths array: runs of consecutive codes with their glyphs' widths.
QByteArray widthsOf(PdfFonts &fonts, int font, const CodeTable &codes)
{
    QByteArray widths = "[";
    bool open = false;
    quint32 next = 0;
    for (const auto &[code, entry] : codes) {
        if (!open || code != next) {
            if (open)
                widths += "] ";
            widths += QByteArray::number(code) + " [";
            open = true;
        } else {
            widths += ' ';
        }
        widths += QByteArray::number(qRound(fonts.advance(font, entry.glyph)));
        next = code + 1;
    }
    if (open)
        widths += ']';
    return widths + ']';
}

// Which glyph each code (CID) draws: the glyph of the same number up to
// the font's own glyphs, then the glyphs of the codes of their own.
QByteArray cidToGidMap(quint32 glyphCount, const std::vector<quint32> &glyphOfExtra)
{
    QByteArray map;
    map.reserve(qsizetype(2 * (glyphCount + glyphOfExtra.size())));
    const auto put = [&map](quint32 glyph) { map.append(char(glyph >> 8)).append(char(glyph & 0xFF)); };
    for (quint32 glyph = 0; glyph < glyphCount; ++glyph)
        put(glyph);
    for (const quint32 glyph : glyphOfExtra)
        put(glyph);
    return map;
}

QByteArray subsetTag(int index, const CodeTable &codes)
{
    uint hash = uint(index) * 2654435761u;
    for (const auto &entry : codes)
        hash = hash * 31 + entry.first;
    QByteArray tag(6, 'A');
    for (int i = 0; i < 6; ++i) {
        tag[i] = char('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

} // namespace

void PdfFonts::writeTo(PdfFile &file, QStringList *warnings)
{
    for (size_t index = 0; index < m_fonts.size(); ++index) {
        Font &font = *m_fonts[index];
        if (font.fellBack && warnings) {
            const QRawFont &fallback = m_fallbacks[int(index)];
            warnings->append(
                fallback.isValid()
                    ? QStringLiteral(
                          "Die Schrift \u201E%1\u201C kann nicht in die PDF-Datei eingebettet werden "
                          "(%2); ihr Text steht dort in \u201E%3\u201C.")
                          .arg(font.design.familyName(), font.refusal, fallback.familyName())
                    : QStringLiteral(
                          "Die Schrift \u201E%1\u201C kann nicht in die PDF-Datei eingebettet werden "
                          "(%2), und keine andere Schrift kann ihren Text zeigen.")
                          .arg(font.design.familyName(), font.refusal));
        }
        // Only fonts a page draws with: never an empty program.
        if (font.object == 0 || !font.refusal.isEmpty())
            continue;
        CodeTable codes;
        for (quint32 glyph = 0; glyph < font.drawn.size(); ++glyph)
            if (font.drawn[glyph])
                codes.emplace(glyph, CodeEntry{glyph, &font.textOfGlyph[glyph]});
        for (const auto &[key, code] : font.extraCodes)
            codes.emplace(code, CodeEntry{key.first, &key.second});
        bool isCff = false;
        const QByteArray sfnt = sfntOf(font.design, &isCff);
        QByteArray program = subsetOf(sfnt, codes);
        if (program.isEmpty())
            program = sfnt; // whole, where HarfBuzz cannot subset it
        const QByteArray baseName =
            pdfName(subsetTag(int(index), codes) + '+' + font.postScriptName.toLatin1());
        const qreal scale = 1000 / font.unitsPerEm;
        const QByteArray head = font.design.fontTable("head");
        const QByteArray post = font.design.fontTable("post");
        const qreal italicAngle =
            post.size() >= 8 ? int16At(post, 4) + quint16(int16At(post, 6)) / 65536.0 : 0;

        const int fontFile = file.stream(isCff ? " /Subtype /OpenType" : "", program);
        int flags = 4; // symbolic: the glyphs are addressed by number, not by a standard encoding
        if (italicAngle != 0)
            flags |= 64;
        const auto integer = [](qreal value) { return QByteArray::number(qRound(value)); };
        const int descriptor = file.object(
            "<</Type /FontDescriptor /FontName " + baseName + " /Flags " + QByteArray::number(flags) +
            " /FontBBox [" + integer(int16At(head, 36) * scale) + ' ' + integer(int16At(head, 38) * scale) +
            ' ' + integer(int16At(head, 40) * scale) + ' ' + integer(int16At(head, 42) * scale) +
            "] /ItalicAngle " + pdfNumber(std::round(italicAngle * 100) / 100) + " /Ascent " +
            integer(font.design.ascent() * scale) + " /Descent " + integer(-font.design.descent() * scale) +
            " /CapHeight " + integer(font.design.capHeight() * scale) + " /StemV " +
            QByteArray(font.design.weight() >= 600 ? "140" : "80") +
            (isCff ? " /FontFile3 " : " /FontFile2 ") + pdfReference(fontFile) + ">>");
        QByteArray cidToGid;
        if (!isCff)
            cidToGid =
                font.glyphOfExtra.empty()
                    ? QByteArray(" /CIDToGIDMap /Identity")
                    : " /CIDToGIDMap " +
                          pdfReference(file.stream("", cidToGidMap(font.glyphCount, font.glyphOfExtra)));
        const int cidFont = file.object(
            "<</Type /Font /Subtype " + QByteArray(isCff ? "/CIDFontType0" : "/CIDFontType2") +
            " /BaseFont " + baseName +
            " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> /FontDescriptor " +
            pdfReference(descriptor) + " /W " + widthsOf(*this, int(index), codes) + cidToGid + ">>");
        const int toUnicode = file.stream("", toUnicodeMap(codes));
        file.object(font.object, "<</Type /Font /Subtype /Type0 /BaseFont " + baseName +
                                     " /Encoding /Identity-H /DescendantFonts [" + pdfReference(cidFont) +
                                     "] /ToUnicode " + pdfReference(toUnicode) + ">>");
    }
}

} // namespace engine

#include "engine/pdf/pdffonts.h"

#include "engine/pdf/pdffile.h"
#include "engine/pdf/pdfsyntax.h"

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

} // namespace

struct PdfFonts::Font {
    QRawFont design; // at a pixel size of one em in font units
    QString postScriptName;
    qreal unitsPerEm = 1000;
    std::map<quint32, QString> used; // glyph -> its text, by glyph number
    // The glyphs whose text is known, by number: most glyphs of a page were
    // met before, and are recognised without a look into the map.
    std::vector<bool> withText;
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
    const int index = fontByKey(font);
    m_byEngine.emplace_back(font, index);
    return index;
}

int PdfFonts::fontByKey(const QRawFont &font)
{
    const QString key = QStringLiteral("%1|%2|%3|%4")
                            .arg(font.familyName(), font.styleName())
                            .arg(font.weight())
                            .arg(int(font.style()));
    const auto found = m_byKey.find(key);
    if (found != m_byKey.end())
        return found->second;
    auto entry = std::make_unique<Font>();
    entry->design = font;
    entry->unitsPerEm = font.unitsPerEm() > 0 ? font.unitsPerEm() : 1000;
    entry->design.setPixelSize(entry->unitsPerEm);
    QString name = postScriptNameOf(font);
    name.removeIf([](QChar c) { return !(c.isLetterOrNumber() && c.unicode() < 128) && c != u'-'; });
    entry->postScriptName = name.isEmpty() ? QStringLiteral("Font") : name;
    m_fonts.push_back(std::move(entry));
    const int index = int(m_fonts.size()) - 1;
    m_byKey.emplace(key, index);
    return index;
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

void PdfFonts::use(int font, quint32 glyph, QStringView text)
{
    Font &entry = *m_fonts[size_t(font)];
    if (glyph < entry.withText.size() && entry.withText[glyph])
        return;
    if (!text.isEmpty() && glyph <= 0xFFFF) {
        if (glyph >= entry.withText.size())
            entry.withText.resize(std::max<size_t>(glyph + 1, 2 * entry.withText.size()));
        entry.withText[glyph] = true;
    }
    auto &used = entry.used;
    const auto found = used.find(glyph);
    if (found == used.end()) {
        used.emplace(glyph, text.toString());
        if (text.isEmpty())
            ++m_glyphsWithoutText;
    } else if (found->second.isEmpty() && !text.isEmpty()) {
        found->second = text.toString();
        --m_glyphsWithoutText;
    }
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

// The subset of the font program holding the glyphs (their numbers kept,
// so that the content streams' codes stay valid); empty when HarfBuzz
// cannot subset it.
QByteArray subsetOf(const QByteArray &sfnt, const std::map<quint32, QString> &used)
{
    hb_blob_t *blob =
        hb_blob_create(sfnt.constData(), unsigned(sfnt.size()), HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t *face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    QByteArray result;
    if (hb_subset_input_t *input = hb_subset_input_create_or_fail()) {
        hb_set_t *glyphs = hb_subset_input_glyph_set(input);
        hb_set_add(glyphs, 0);
        for (const auto &entry : used)
            hb_set_add(glyphs, entry.first);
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

QByteArray toUnicodeMap(const std::map<quint32, QString> &used)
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
    for (const auto &[glyph, text] : used) {
        if (text.isEmpty())
            continue;
        entries += '<' + hex16(glyph) + "> <" + utf16Hex(text) + ">\n";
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

// The widths array: runs of consecutive glyph numbers with their widths.
QByteArray widthsOf(PdfFonts &fonts, int font, const std::map<quint32, QString> &used)
{
    QByteArray widths = "[";
    bool open = false;
    quint32 next = 0;
    for (const auto &entry : used) {
        if (!open || entry.first != next) {
            if (open)
                widths += "] ";
            widths += QByteArray::number(entry.first) + " [";
            open = true;
        } else {
            widths += ' ';
        }
        widths += QByteArray::number(qRound(fonts.advance(font, entry.first)));
        next = entry.first + 1;
    }
    if (open)
        widths += ']';
    return widths + ']';
}

QByteArray subsetTag(int index, const std::map<quint32, QString> &used)
{
    uint hash = uint(index) * 2654435761u;
    for (const auto &entry : used)
        hash = hash * 31 + entry.first;
    QByteArray tag(6, 'A');
    for (int i = 0; i < 6; ++i) {
        tag[i] = char('A' + hash % 26);
        hash /= 26;
    }
    return tag;
}

} // namespace

QByteArray PdfFonts::writeTo(PdfFile &file, QStringList *warnings)
{
    QByteArray resources;
    for (size_t index = 0; index < m_fonts.size(); ++index) {
        Font &font = *m_fonts[index];
        bool isCff = false;
        const QByteArray sfnt = sfntOf(font.design, &isCff);
        QByteArray program = subsetOf(sfnt, font.used);
        if (program.isEmpty()) {
            program = sfnt;
            if (warnings)
                warnings->append(font.design.familyName());
        }
        const QByteArray baseName =
            pdfName(subsetTag(int(index), font.used) + '+' + font.postScriptName.toLatin1());
        const qreal scale = 1000 / font.unitsPerEm;
        const QByteArray head = font.design.fontTable("head");
        const QByteArray post = font.design.fontTable("post");
        const qreal italicAngle =
            post.size() >= 8 ? int16At(post, 4) + quint16(int16At(post, 6)) / 65536.0 : 0;

        const int fontFile = file.stream(isCff ? " /Subtype /OpenType" : "", program);
        int flags = 4; // symbolic: the glyphs are addressed by number, not by a standard encoding
        if (font.design.style() != QFont::StyleNormal)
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
        const int cidFont = file.object(
            "<</Type /Font /Subtype " + QByteArray(isCff ? "/CIDFontType0" : "/CIDFontType2") +
            " /BaseFont " + baseName +
            " /CIDSystemInfo <</Registry (Adobe) /Ordering (Identity) /Supplement 0>> /FontDescriptor " +
            pdfReference(descriptor) + " /W " + widthsOf(*this, int(index), font.used) +
            (isCff ? "" : " /CIDToGIDMap /Identity") + ">>");
        const int toUnicode = file.stream("", toUnicodeMap(font.used));
        const int type0 = file.object("<</Type /Font /Subtype /Type0 /BaseFont " + baseName +
                                      " /Encoding /Identity-H /DescendantFonts [" + pdfReference(cidFont) +
                                      "] /ToUnicode " + pdfReference(toUnicode) + ">>");
        resources += pdfName(resourceName(int(index))) + ' ' + pdfReference(type0) + ' ';
    }
    return resources;
}

} // namespace engine

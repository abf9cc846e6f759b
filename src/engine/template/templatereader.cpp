/*
 * Reads a report template from XML bytes into a ReportTemplate and checks it as it goes: unknown
 * elements and attributes, out-of-range numbers, bad flags, roles and colours, duplicate names and
 * broken child-band chains all stop the reading. TemplateParser walks the document top-down
 * (report, page, band, object) on one QXmlStreamReader. It reports a problem by throwing
 * ReadFailure with the reader's current line and column, and readTemplateData catches it and turns
 * it into a TemplateError. readTemplateFile and readTemplateFileContent wrap this for files; on
 * success they make relative picture links relative to the template's folder. Names go into one
 * set for the whole parse, so they must be unique across all pages.
 */
#include "engine/template/templatereader.h"
#include "engine/booleantext.h"

#include "engine/shownpath.h"
#include "engine/template/memohtml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTextCursor>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <optional>

namespace engine {
namespace {

// Thrown inside the reader only; turned into a TemplateError at its border.
struct ReadFailure {
    // Where the reader stood when the problem was found; readTemplateData raises values below 1 to
    // 1.
    qint64 line;
    qint64 column;
    QString message;
};

// Used once: parse() reads the whole document. The reader and the set of names are state shared by
// every read method. Each method must run while the reader stands on the element it reads, because
// attributes and error positions come from the current token.
class TemplateParser {
public:
    TemplateParser(const QByteArray &data) : m_xml(data) {}

    ReportTemplate parse()
    {
        ReportTemplate result;
        // readNextStartElement also returns false on an XML error, so an empty or broken file ends
        // up here as an XML error.
        if (!m_xml.readNextStartElement())
            failXml(QStringLiteral("Die Datei enthält kein Element <report>."));
        if (m_xml.name() != u"report")
            fail(QStringLiteral("Das oberste Element muss <report> heißen, nicht <%1>.").arg(m_xml.name()));
        // The root element takes no attributes at all.
        checkAttributes({});
        while (m_xml.readNextStartElement()) {
            if (m_xml.name() == u"page")
                result.pages.push_back(readPage());
            else
                unknownElement();
        }
        // The loop also ends on an XML error, not only at </report>. Without this check, a file
        // cut off after a page would read as a complete template.
        if (m_xml.hasError())
            failXml(m_xml.errorString());
        if (result.pages.empty())
            fail(QStringLiteral("Die Vorlage enthält keine Seite (<page>)."));
        return result;
    }

private:
    // Marked noreturn, so callers such as flag and choice need no value after it. The position is
    // where the reader stands now, usually the start tag being read, because attributes are
    // checked before its content.
    [[noreturn]] void fail(const QString &message)
    {
        throw ReadFailure{m_xml.lineNumber(), m_xml.columnNumber(), message};
    }
    [[noreturn]] void failXml(const QString &message)
    {
        throw ReadFailure{m_xml.lineNumber(), m_xml.columnNumber(),
                          QStringLiteral("Fehlerhaftes XML: %1").arg(message)};
    }
    [[noreturn]] void unknownElement()
    {
        fail(QStringLiteral("Unbekanntes Element <%1>.").arg(m_xml.name()));
    }

    // Each attribute of the current element must appear in allowed. The comparison is exact, so a
    // name that differs only in case is unknown. An empty list, as for <report>, allows no
    // attribute.
    void checkAttributes(std::initializer_list<const char16_t *> allowed)
    {
        for (const QXmlStreamAttribute &attribute : m_xml.attributes()) {
            bool known = false;
            for (const char16_t *name : allowed)
                known = known || attribute.name() == QStringView(name);
            if (!known)
                fail(QStringLiteral("Unbekanntes Attribut \"%1\" an <%2>.")
                         .arg(attribute.name(), m_xml.name()));
        }
    }

    // Tells a missing attribute (nullopt) from an empty one, so callers use their default only
    // when the attribute is absent.
    std::optional<QString> attribute(const char16_t *name) const
    {
        const QXmlStreamAttributes attributes = m_xml.attributes();
        const QString key = QString::fromUtf16(name);
        if (!attributes.hasAttribute(key))
            return std::nullopt;
        return attributes.value(key).toString();
    }

    qreal number(const char16_t *name, qreal fallback, qreal minimum = 0, qreal maximum = 100000)
    {
        const auto value = attribute(name);
        if (!value)
            return fallback;
        bool ok = false;
        const qreal parsed = value->trimmed().toDouble(&ok);
        // An empty or non-numeric value fails instead of falling back. The negated range test also
        // rejects NaN, which compares false both ways. For example, size="0.5" with the range 1 to
        // 500 fails with "keine Zahl von 1 bis 500"; " 12 " is accepted because the value is
        // trimmed first.
        if (!ok || !(parsed >= minimum && parsed <= maximum))
            fail(QStringLiteral("Attribut \"%1\": \"%2\" ist keine Zahl von %3 bis %4.")
                     .arg(QStringView(name), *value)
                     .arg(minimum)
                     .arg(maximum));
        return parsed;
    }

    bool flag(const char16_t *name, bool fallback)
    {
        const auto value = attribute(name);
        if (!value)
            return fallback;
        // Any text that booleanFromText does not accept is an error, never the fallback.
        if (const std::optional<bool> flag = booleanFromText(*value))
            return *flag;
        fail(QStringLiteral("Attribut \"%1\": \"%2\" muss true oder false sein.")
                 .arg(QStringView(name), *value));
    }

    QString requiredName()
    {
        // Trimmed, so " A " and "A" are the same name.
        const QString name = attribute(u"name").value_or(QString()).trimmed();
        if (name.isEmpty())
            fail(QStringLiteral("<%1> braucht einen Namen (Attribut \"name\").").arg(m_xml.name()));
        // m_names spans the whole template, so a band and an object, even on different pages, may
        // not share a name.
        if (m_names.contains(name))
            fail(QStringLiteral("Der Name \"%1\" kommt in der Vorlage zweimal vor.").arg(name));
        m_names.insert(name);
        return name;
    }

    TemplatePage readPage()
    {
        checkAttributes({u"name", u"width", u"height", u"left", u"top", u"right", u"bottom"});
        TemplatePage page;
        // A page's name is optional and is not checked for uniqueness.
        page.name = attribute(u"name").value_or(QString());
        // Sizes run from 10 to 2000 mm and margins from 0 to 500 mm; values left out give A4 with
        // 10 mm margins.
        page.sizeMm = QSizeF(number(u"width", 210, 10, 2000), number(u"height", 297, 10, 2000));
        page.marginsMm = QMarginsF(number(u"left", 10, 0, 500), number(u"top", 10, 0, 500),
                                   number(u"right", 10, 0, 500), number(u"bottom", 10, 0, 500));
        // At least 5 mm must remain between opposite margins. On a 210 mm wide page, left 100 and
        // right 106 sum to 206, which is not below 205, so the page fails.
        if (page.marginsMm.left() + page.marginsMm.right() >= page.sizeMm.width() - 5 ||
            page.marginsMm.top() + page.marginsMm.bottom() >= page.sizeMm.height() - 5)
            fail(QStringLiteral("Die Ränder lassen auf der Seite keinen Platz."));
        // The page's start-tag position is kept because child-chain errors are found only after
        // all bands are read, when the reader stands elsewhere.
        const qint64 line = m_xml.lineNumber();
        const qint64 column = m_xml.columnNumber();
        QHash<QString, qint64> childLines;
        while (m_xml.readNextStartElement()) {
            TemplateBand band;
            if (m_xml.name() == u"masterdata")
                band.kind = TemplateBand::Kind::MasterData;
            else if (m_xml.name() == u"child")
                band.kind = TemplateBand::Kind::Child;
            else if (m_xml.name() == u"pagefooter")
                band.kind = TemplateBand::Kind::PageFooter;
            else
                unknownElement();
            readBand(band);
            page.bands.push_back(std::move(band));
        }
        if (m_xml.hasError())
            failXml(m_xml.errorString());
        // Chains are checked once every band is known, since a child may come after the band that
        // names it.
        checkChildChains(page, line, column);
        return page;
    }

    // Every band's chain of child names must lead only through <child> bands of this same page and
    // never come back to a band already on it. byName maps each name to one band, which holds
    // because requiredName forbids duplicates.
    void checkChildChains(const TemplatePage &page, qint64 line, qint64 column)
    {
        QHash<QString, const TemplateBand *> byName;
        for (const TemplateBand &band : page.bands)
            byName.insert(band.name, &band);
        int footers = 0;
        for (const TemplateBand &band : page.bands) {
            footers += band.kind == TemplateBand::Kind::PageFooter ? 1 : 0;
            // seen starts with the band itself. So A -> B -> A is caught on the second step: B is
            // added, then A is found in seen.
            QSet<QString> seen{band.name};
            for (const TemplateBand *link = &band; !link->childName.isEmpty();) {
                const TemplateBand *next = byName.value(link->childName);
                // A link to a master-data or footer band fails with the same message as an unknown
                // name.
                if (!next || next->kind != TemplateBand::Kind::Child)
                    throw ReadFailure{line, column,
                                      QStringLiteral("Band \"%1\": die Folgeband \"%2\" gibt es auf dieser "
                                                     "Seite nicht als <child>.")
                                          .arg(link->name, link->childName)};
                if (seen.contains(next->name))
                    throw ReadFailure{
                        line, column,
                        QStringLiteral("Die Folgebänder ab \"%1\" bilden einen Kreis.").arg(band.name)};
                seen.insert(next->name);
                link = next;
            }
        }
        // Footers are counted over all bands of the page, so a second <pagefooter> anywhere fails.
        if (footers > 1)
            throw ReadFailure{line, column, QStringLiteral("Eine Seite kann nur einen Seitenfuß haben.")};
    }

    void readBand(TemplateBand &band)
    {
        // Attributes are checked before any value is read, so an unknown attribute is reported
        // first.
        checkAttributes(
            {u"name", u"height", u"visible", u"child", u"split", u"collapse", u"keepwithnext", u"role"});
        band.name = requiredName();
        band.height = number(u"height", 0, 0, 20000);
        band.visible = flag(u"visible", true);
        band.allowSplit = flag(u"split", false);
        band.collapseHidden = flag(u"collapse", false);
        band.keepWithNext = flag(u"keepwithnext", false);
        // Empty means the band has no child band.
        band.childName = attribute(u"child").value_or(QString()).trimmed();
        band.role = bandRole();
        // Each object element is read completely, including its end tag, before the next start
        // element is looked for.
        while (m_xml.readNextStartElement()) {
            TemplateObject object;
            if (m_xml.name() == u"memo")
                object.kind = TemplateObject::Kind::Memo;
            else if (m_xml.name() == u"systemmemo")
                object.kind = TemplateObject::Kind::SystemMemo;
            else if (m_xml.name() == u"picture")
                object.kind = TemplateObject::Kind::Picture;
            else if (m_xml.name() == u"rich")
                object.kind = TemplateObject::Kind::Rich;
            else
                unknownElement();
            readObject(object);
            band.objects.push_back(std::move(object));
        }
    }

    void readGeometry(TemplateObject &object)
    {
        object.name = requiredName();
        // Left and top accept negative values down to -10000. Width and height, when left out,
        // give 100 by 20 screen units.
        object.rect = QRectF(number(u"left", 0, -10000, 20000), number(u"top", 0, -10000, 20000),
                             number(u"width", 100, 0, 20000), number(u"height", 20, 0, 20000));
        object.visible = flag(u"visible", true);
        object.role = objectRole();
        // The table name is taken as written, without trimming.
        object.table = attribute(u"table").value_or(QString());
    }

    BandRole bandRole()
    {
        static const std::pair<const char16_t *, BandRole> kRoles[] = {
            {u"auto", BandRole::Auto}, {u"row", BandRole::TableRow}, {u"header", BandRole::TableHeader},
            {u"list", BandRole::List}};
        return choice(kRoles, QStringLiteral("auto, row, header oder list"));
    }

    ObjectRole objectRole()
    {
        static const std::pair<const char16_t *, ObjectRole> kRoles[] = {
            {u"auto", ObjectRole::Auto},         {u"p", ObjectRole::Paragraph},
            {u"h1", ObjectRole::Heading1},       {u"h2", ObjectRole::Heading2},
            {u"h3", ObjectRole::Heading3},       {u"figure", ObjectRole::Figure},
            {u"artifact", ObjectRole::Artifact}, {u"toc", ObjectRole::Toc},
            {u"columnheader", ObjectRole::ColumnHeader}, {u"rowheader", ObjectRole::RowHeader}};
        return choice(kRoles,
                      QStringLiteral("auto, p, h1, h2, h3, figure, artifact, toc, columnheader oder rowheader"));
    }

    // Shared by band and object roles. A missing role attribute means "auto"; any other value must
    // match one of the names exactly, case included, or reading stops with the list of allowed
    // values.
    template <typename Role, size_t N>
    Role choice(const std::pair<const char16_t *, Role> (&roles)[N], const QString &allowed)
    {
        const QString value = attribute(u"role").value_or(QStringLiteral("auto"));
        for (const auto &[name, role] : roles)
            if (value == QStringView(name))
                return role;
        fail(QStringLiteral("Attribut \"role\": \"%1\" muss %2 sein.").arg(value, allowed));
        return roles[0].second;
    }

    void readTextStyle(TemplateObject &object)
    {
        // A given font family is taken as written. The size keeps to the template font range, 1 to
        // 500 points.
        object.font.family = attribute(u"font").value_or(object.font.family);
        object.font.pointSize = number(u"size", object.font.pointSize, kMinFontPointSize, kMaxFontPointSize);
        object.font.bold = flag(u"bold", false);
        object.font.italic = flag(u"italic", false);
        object.font.underline = flag(u"underline", false);
        if (const auto color = attribute(u"color")) {
            // The colour is checked here, so the QColor::fromString call for rich objects only
            // ever gets a valid name.
            if (!QColor::isValidColorName(*color))
                fail(QStringLiteral("Attribut \"color\": \"%1\" ist keine Farbe.").arg(*color));
            object.color = *color;
        }
        // The align value must match exactly; a missing attribute means left.
        const QString align = attribute(u"align").value_or(QStringLiteral("left"));
        if (align == u"left")
            object.alignment = TextAlignment::Left;
        else if (align == u"center")
            object.alignment = TextAlignment::Center;
        else if (align == u"right")
            object.alignment = TextAlignment::Right;
        else if (align == u"justify")
            object.alignment = TextAlignment::Justify;
        else
            fail(QStringLiteral("Attribut \"align\": \"%1\" muss left, center, right oder justify sein.")
                     .arg(align));
        object.html = flag(u"html", false);
    }

    QString readText()
    {
        const QString element = m_xml.name().toString();
        // ErrorOnUnexpectedElement makes a nested tag an error instead of text, which is why
        // markup must come as CDATA. The element name is copied first because reading moves the
        // reader on.
        const QString text = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        // The specific nested-element case is tested before the general error so that it gets its
        // own message.
        if (m_xml.error() == QXmlStreamReader::UnexpectedElementError)
            fail(QStringLiteral("Der Text von <%1> enthält ein Element. HTML-Tags gehören in "
                                "<![CDATA[ ... ]]>.")
                     .arg(element));
        if (m_xml.hasError())
            failXml(m_xml.errorString());
        return text;
    }

    void readObject(TemplateObject &object)
    {
        switch (object.kind) {
        case TemplateObject::Kind::Memo:
        case TemplateObject::Kind::SystemMemo:
            checkAttributes({u"name", u"left", u"top", u"width", u"height", u"visible", u"font", u"size",
                             u"bold", u"italic", u"underline", u"color", u"align", u"html", u"grow", u"role",
                             u"table"});
            readGeometry(object);
            readTextStyle(object);
            // Only memos and system memos read grow; its default is true.
            object.grow = flag(u"grow", true);
            object.text = readText();
            break;
        case TemplateObject::Kind::Picture:
            checkAttributes({u"name", u"left", u"top", u"width", u"height", u"visible", u"file",
                             u"keepaspect", u"center", u"role", u"alt", u"table"});
            readGeometry(object);
            object.alt = attribute(u"alt").value_or(QString());
            object.fileLink = attribute(u"file").value_or(QString());
            object.keepAspect = flag(u"keepaspect", true);
            object.center = flag(u"center", true);
            // A picture has no content of its own. skipCurrentElement moves past its end tag so
            // the band loop goes on at the next sibling.
            m_xml.skipCurrentElement();
            break;
        case TemplateObject::Kind::Rich: {
            checkAttributes({u"name", u"left", u"top", u"width", u"height", u"visible", u"font", u"size",
                             u"bold", u"italic", u"underline", u"color", u"align", u"html", u"role", u"table"});
            readGeometry(object);
            readTextStyle(object);
            // Rich objects accept no grow attribute and always grow.
            object.grow = true;
            object.text = readText();
            // The text becomes a document right away. The default font comes from the family and
            // size; bold, italic, underline and colour go into the cursor's char format, which
            // insertMemoText uses as the base for every run, with html tags applied on top.
            object.richDocument = std::make_shared<QTextDocument>();
            QFont font(object.font.family);
            font.setPointSizeF(object.font.pointSize);
            object.richDocument->setDefaultFont(font);
            QTextCursor cursor(object.richDocument.get());
            QTextCharFormat format;
            format.setFontWeight(object.font.bold ? QFont::Bold : QFont::Normal);
            format.setFontItalic(object.font.italic);
            format.setFontUnderline(object.font.underline);
            format.setForeground(QColor::fromString(object.color));
            cursor.setCharFormat(format);
            insertMemoText(cursor, object.text, object.html);
            break;
        }
        }
    }

    QXmlStreamReader m_xml;
    QSet<QString> m_names;
};

} // namespace

QString TemplateError::text() const
{
    // A line of 0 or less marks an error without a position, as templateOpenError gives, and then
    // only the message is shown.
    if (line <= 0)
        return message;
    return QStringLiteral("%1, Zeile %2, Spalte %3: %4").arg(shownPath(fileName)).arg(line).arg(column).arg(message);
}

TemplateReadResult readTemplateData(const QByteArray &data, const QString &fileName)
{
    TemplateReadResult result;
    try {
        TemplateParser parser(data);
        result.reportTemplate = parser.parse();
        // fileName is set only after a successful parse; on failure the error carries it instead.
        result.reportTemplate.fileName = fileName;
        result.ok = true;
    } catch (const ReadFailure &failure) {
        // Line and column are raised to at least 1, so a parse error always shows a position, even
        // where the reader reports 0.
        result.error = TemplateError{fileName, qMax<qint64>(1, failure.line), qMax<qint64>(1, failure.column),
                                     failure.message};
    }
    return result;
}

namespace {

// A template's own picture is named relative to the template file, so that
// the templates and their pictures can move together (an installation, a
// developer's tree). Absolute paths and links the program sets stay as given,
// and so do placeholders in brackets ("[as]"), which name no file at all.
void resolvePictureLinks(ReportTemplate &reportTemplate, const QDir &templateFolder)
{
    // For a template in a folder "t" with file="pics/../logo.png", the link becomes the absolute
    // "t/logo.png", because cleanPath folds the "..".
    for (TemplatePage &page : reportTemplate.pages)
        for (TemplateBand &band : page.bands)
            for (TemplateObject &object : band.objects)
                if (object.kind == TemplateObject::Kind::Picture && !object.fileLink.isEmpty()
                    && !object.fileLink.startsWith(QLatin1Char('['))
                    && QFileInfo(object.fileLink).isRelative())
                    object.fileLink = QDir::cleanPath(templateFolder.filePath(object.fileLink));
}

} // namespace

TemplateError templateOpenError(const QString &path)
{
    return TemplateError{path, 0, 0, QStringLiteral("Die Vorlage \"%1\" kann nicht geöffnet werden.").arg(shownPath(path))};
}

TemplateReadResult readTemplateFileContent(const QByteArray &data, const QString &path)
{
    TemplateReadResult result = readTemplateData(data, path);
    // Links are resolved only for a template that was read successfully, against the absolute
    // folder of its path.
    if (result.ok)
        resolvePictureLinks(result.reportTemplate, QFileInfo(path).absoluteDir());
    return result;
}

TemplateReadResult readTemplateFile(const QString &path)
{
    QFile file(path);
    // An open failure gives the general message without the system's reason.
    if (!file.open(QIODevice::ReadOnly)) {
        TemplateReadResult result;
        result.error = templateOpenError(path);
        return result;
    }
    // The whole file is read into memory and parsed from there.
    return readTemplateFileContent(file.readAll(), path);
}

} // namespace engine

#include "engine/report.h"

#include "engine/template/richtext.h"
#include "engine/layout/templatelayout.h"
#include "engine/layout/textlayout.h"
#include "engine/layout/textparts.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextDocument>

namespace engine {

using Kind = TemplateObject::Kind;

Report::Report() = default;
Report::~Report() = default;

bool Report::loadFromFile(const QString &path, TemplateError *error)
{
    m_template.reset();
    // A whole report loads the same few templates for every entry: each is
    // parsed once and copied afterwards (a copy shares its texts and rich
    // documents until they are filled). The file is still read each time,
    // which costs little, so that a changed file is always parsed anew.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_readTemplates.erase(path);
        if (error)
            *error = templateOpenError(path);
        return false;
    }
    const QByteArray data = file.readAll();
    const auto cached = m_readTemplates.find(path);
    if (cached != m_readTemplates.end() && cached->second.data == data) {
        m_template = cached->second.reportTemplate;
        return true;
    }
    TemplateReadResult result = readTemplateFileContent(data, path);
    if (!result.ok) {
        m_readTemplates.erase(path);
        if (error)
            *error = result.error;
        return false;
    }
    m_readTemplates[path] = ReadTemplate{data, result.reportTemplate};
    m_template = std::move(result.reportTemplate);
    return true;
}

void Report::clear()
{
    m_template.reset();
    m_cutTexts.clear();
}

void Report::clearPreparedPages()
{
    m_prepared = PreparedDocument();
    m_caches.clear();
}

QString Report::templateFileName() const
{
    return m_template ? m_template->fileName : QString();
}

TemplateObject *Report::findObject(const QString &name)
{
    if (!m_template)
        return nullptr;
    for (TemplatePage &page : m_template->pages) {
        for (TemplateBand &band : page.bands) {
            for (TemplateObject &object : band.objects) {
                if (object.name == name)
                    return &object;
            }
        }
    }
    return nullptr;
}

TemplateBand *Report::findBand(const QString &name)
{
    if (!m_template)
        return nullptr;
    for (TemplatePage &page : m_template->pages) {
        for (TemplateBand &band : page.bands) {
            if (band.name == name)
                return &band;
        }
    }
    return nullptr;
}

void Report::forEachObject(const std::function<void(TemplateObject &)> &visit)
{
    if (!m_template)
        return;
    for (TemplatePage &page : m_template->pages) {
        for (TemplateBand &band : page.bands) {
            for (TemplateObject &object : band.objects)
                visit(object);
        }
    }
}

TemplateObject *Report::findOfKind(const QString &name, std::initializer_list<Kind> kinds)
{
    TemplateObject *object = findObject(name);
    if (!object)
        return nullptr;
    for (Kind kind : kinds) {
        if (object->kind == kind)
            return object;
    }
    return nullptr;
}

bool Report::setMemoText(const QString &name, const QString &text)
{
    TemplateObject *memo = findOfKind(name, {Kind::Memo, Kind::SystemMemo});
    if (!memo)
        return false;
    // Laying out text takes memory in proportion to it (some hundred bytes a
    // character while a paragraph is shaped); a memo of millions of
    // characters would exhaust the machine instead of printing. Far beyond
    // any text a page builder fills in, it is cut, and the page says so.
    if (text.size() > kMaxMemoCharacters) {
        const QString note = QStringLiteral("[Text nach %1 Zeichen gekürzt]")
                                 .arg(QLocale(QLocale::German).toString(kMaxMemoCharacters));
        memo->text = text.left(safeCutPosition(text, kMaxMemoCharacters, memo->html)) +
                     (memo->html ? QStringLiteral("<br>") : QStringLiteral("\n")) + note;
        m_cutTexts.push_back({memo->name, templateFileName(), text.size()});
    } else {
        memo->text = text;
    }
    return true;
}

qsizetype safeCutPosition(const QString &text, qsizetype limit, bool html)
{
    if (limit >= text.size())
        return text.size();
    qsizetype cut = std::max<qsizetype>(0, limit);
    if (cut > 0 && text.at(cut).isLowSurrogate() && text.at(cut - 1).isHighSurrogate())
        --cut;
    // At the end of a word where one ends shortly before: no half word
    // stands before the note.
    for (qsizetype at = cut; at > 0 && cut - at < 64; --at) {
        if (text.at(at - 1).isSpace()) {
            cut = at;
            break;
        }
    }
    if (!html)
        return cut;
    // A tag ("<b>", "</sup>") or a reference ("&amp;", "&#8364;") that
    // begins before the cut and has not ended there is left out whole: cut
    // in two, its beginning would print as text ("…ist fet") or swallow
    // the note after it.
    // Both are short; a "<" or "&" further back is text of its own.
    const auto startBefore = [&](QChar open, QChar close, qsizetype longest) {
        for (qsizetype at = cut - 1; at >= 0 && cut - at <= longest; --at) {
            if (text.at(at) == close)
                return cut;
            if (text.at(at) == open)
                return at;
        }
        return cut;
    };
    cut = startBefore(QLatin1Char('<'), QLatin1Char('>'), 16);
    cut = startBefore(QLatin1Char('&'), QLatin1Char(';'), 12);
    return cut;
}

bool Report::setMemoFontSize(const QString &name, qreal pointSize)
{
    TemplateObject *memo = findOfKind(name, {Kind::Memo, Kind::SystemMemo});
    if (memo && pointSize > 0)
        memo->font.pointSize = pointSize;
    return memo;
}

bool Report::setObjectVisible(const QString &name, bool visible)
{
    TemplateObject *object = findObject(name);
    if (object)
        object->visible = visible;
    return object;
}

bool Report::setBandVisible(const QString &name, bool visible)
{
    TemplateBand *band = findBand(name);
    if (band)
        band->visible = visible;
    return band;
}

bool Report::setPictureFile(const QString &name, const QString &path)
{
    TemplateObject *picture = findOfKind(name, {Kind::Picture});
    if (picture)
        picture->fileLink = path;
    return picture;
}

bool Report::setRichBulletList(const QString &name, const QStringList &items, const QString &fontFamily,
                               qreal pointSize)
{
    TemplateObject *rich = findOfKind(name, {Kind::Rich});
    if (rich)
        setBulletList(*rich, items, fontFamily, pointSize);
    return rich;
}

bool Report::setRichDocument(const QString &name, const QTextDocument &document)
{
    TemplateObject *rich = findOfKind(name, {Kind::Rich});
    if (rich)
        engine::setRichDocument(*rich, document);
    return rich;
}

bool Report::setRichFontSize(const QString &name, qreal pointSize)
{
    TemplateObject *rich = findOfKind(name, {Kind::Rich});
    if (rich)
        setRichBaseFontSize(*rich, pointSize);
    return rich;
}

std::optional<qreal> Report::memoNeededHeight(const QString &name)
{
    const TemplateObject *memo = findOfKind(name, {Kind::Memo, Kind::SystemMemo});
    if (!memo)
        return std::nullopt;
    return partsHeight(buildMemoParts(*memo, memo->text, memo->rect.width()));
}

bool Report::prepare(bool clearLast)
{
    if (clearLast)
        clearPreparedPages();
    if (!m_template)
        return false;
    if (m_prepared.title.isEmpty())
        m_prepared.title = QFileInfo(m_template->fileName).completeBaseName();
    appendTemplatePages(*m_template, m_prepared, m_caches);
    return true;
}

void Report::setDocumentInfo(const QString &title, const QString &author)
{
    m_prepared.title = title;
    m_prepared.author = author;
}

ExportResult Report::exportWith(const DocumentExporter &exporter, const QString &path) const
{
    if (!exporter)
        return {false, QStringLiteral("Dieses Ausgabeformat ist nicht verfügbar."), {}, {}};
    return exporter(m_prepared, path);
}

ExportResult Report::exportPdf(const QString &path, const PdfExportOptions &options) const
{
    return engine::exportPdf(m_prepared, path, options);
}

} // namespace engine

#pragma once

#include "engine/exporter.h"
#include "engine/paint/pdfexport.h"
#include "engine/layout/bandlayout.h"
#include "engine/prepareddocument.h"
#include "engine/template/templatemodel.h"
#include "engine/template/templatereader.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

class QTextDocument;

namespace engine {

// The report component: holds one loaded template, lets the program fill
// its named objects, and prepares it into pages, appending to the pages
// prepared so far or starting afresh. Loading another template keeps the
// prepared pages, so a document is built from several templates in turn.
class Report {
public:
    static constexpr int kMaxMemoCharacters = 1'000'000;

    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // Replaces the loaded template with the one in the file. On failure
    // (a missing file names it; a bad one gives file, line and column) the
    // report holds no template.
    bool loadFromFile(const QString &path, TemplateError *error = nullptr);
    void clear(); // forgets the template, keeps prepared pages
    void clearPreparedPages();
    bool hasTemplate() const { return m_template.has_value(); }
    QString templateFileName() const;

    // Lookup by name across all pages and bands of the loaded template;
    // nullptr when there is no such object or no template.
    TemplateObject *findObject(const QString &name);
    TemplateBand *findBand(const QString &name);
    void forEachObject(const std::function<void(TemplateObject &)> &visit);

    // Fill operations; each returns false when the name is not an object of
    // the expected kind. A memo text longer than kMaxMemoCharacters is cut
    // there (never inside a tag or character reference of a memo's markup,
    // nor between the halves of a character), with a note on the page, and
    // the cut is kept for cutTexts().
    bool setMemoText(const QString &name, const QString &text);
    bool setMemoFontSize(const QString &name, qreal pointSize);
    bool setObjectVisible(const QString &name, bool visible);
    bool setBandVisible(const QString &name, bool visible);
    bool setPictureFile(const QString &name, const QString &path);
    bool setRichBulletList(const QString &name, const QStringList &items, const QString &fontFamily,
                           qreal pointSize);
    bool setRichDocument(const QString &name, const QTextDocument &document);
    bool setRichFontSize(const QString &name, qreal pointSize);

    // The memo texts cut at kMaxMemoCharacters since the last call (the
    // caller names them to the user): the object's name, the template file
    // and the length of the text as it was given.
    struct CutText {
        QString objectName;
        QString templateFile;
        qsizetype fullLength = 0;
    };
    std::vector<CutText> takeCutTexts() { return std::exchange(m_cutTexts, {}); }

    // The height (screen units) a memo needs for its current text at its
    // width; nullopt when there is no such memo.
    std::optional<qreal> memoNeededHeight(const QString &name);

    // Lays the template out into pages; clearLast first drops the pages
    // prepared before. False when no template is loaded.
    bool prepare(bool clearLast = true);
    const PreparedDocument &preparedDocument() const { return m_prepared; }
    // For what only the caller knows: anchors, links, the order of pages.
    PreparedDocument &preparedDocument() { return m_prepared; }
    // Title and author of the prepared document, shown in the properties of
    // its PDF and RTF. Without a title the first template's name stands there.
    void setDocumentInfo(const QString &title, const QString &author);
    int preparedPageCount() const { return int(m_prepared.pages.size()); }

    ExportResult exportWith(const DocumentExporter &exporter, const QString &path) const;
    ExportResult exportPdf(const QString &path, const PdfExportOptions &options = {}) const;

    // Pictures are read at no more than this resolution of their placed size.
    void setPictureResolution(int dpi) { m_caches.pictures.setMaxDpi(dpi); }

private:
    TemplateObject *findOfKind(const QString &name, std::initializer_list<TemplateObject::Kind> kinds);

    struct ReadTemplate {
        QByteArray data;               // the file's content
        ReportTemplate reportTemplate; // as read, never filled
    };
    std::map<QString, ReadTemplate> m_readTemplates;
    std::optional<ReportTemplate> m_template;
    PreparedDocument m_prepared;
    LayoutCaches m_caches;
    std::vector<CutText> m_cutTexts;
};

// Where a text of markup (html: a memo's tags and character references)
// may be cut to keep no more than limit characters: at limit, or before a
// tag, reference or pair of surrogate halves that limit would split.
qsizetype safeCutPosition(const QString &text, qsizetype limit, bool html);

} // namespace engine

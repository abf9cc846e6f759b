/*
 * Builds reports from templates and delivers them as a preview or as a PDF, RTF or DOCX file. A
 * command clears the report and its problem and omission lists, then loads a template for each
 * entry. fillPages hands the template to a page builder, and the pages are prepared. Whatever went
 * missing on the way (cut texts, unreadable pictures or custom texts) is gathered in m_omissions.
 * deliver then shows or writes the result. Problems reach the user at once through reportProblem,
 * while omissions are told once at the end. Every write first passes outputConflict.
 */
#include "generation/reportgenerator.h"

#include "app/appstate.h"
#include "app/configuration.h"
#include "app/errors.h"
#include "app/outputguard.h"
#include "app/savefilequestion.h"
#include "app/textfiles.h"
#include "app/userdialogs.h"
#include "engine/filekind.h"
#include "engine/docx/docxexport.h"
#include "engine/fileopening.h"
#include "engine/paint/pdfexport.h"
#include "engine/report.h"
#include "engine/rtf/rtfexport.h"
#include "engine/rtf/rtfreader.h"
#include "engine/layout/glyphcoverage.h"
#include "engine/layout/pictureformats.h"
#include "engine/layout/picturecache.h"
#include "catalogue/measureindex.h"
#include "generation/documentinfo.h"
#include "generation/exportsettings.h"
#include "generation/bbsrpages.h"
#include "generation/templatefiller.h"
#include "generation/isfppages.h"
#include "generation/measureclass.h"
#include "generation/titleindexpages.h"
#include "report/reportcomposer.h"
#include "report/reporttree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QTextDocument>
#include <memory>

namespace {

const QString kNoRecommendation = QStringLiteral("Für Ihre Auswahl wurde keine Modernisierungsempfehlung erfasst.");

// Gives the extension word the save dialog receives. Preview and ReportFile both fall to the
// default, "ini".
QString extensionWord(OutputMode kind)
{
    switch (kind) {
    case OutputMode::Pdf:
        return QStringLiteral("pdf");
    case OutputMode::Rtf:
        return QStringLiteral("rtf");
    case OutputMode::Docx:
        return QStringLiteral("docx");
    default:
        return QStringLiteral("ini");
    }
}

// The file types the save dialog offers: the Word export chooses RTF or
// DOCX by the name's extension, RTF first.
QString saveFilter(OutputMode kind)
{
    // Kinds other than Rtf and Docx pass only their extension word, so Pdf gives "pdf".
    if (kind == OutputMode::Rtf)
        return QStringLiteral("Word-Dokument (RTF)|*.rtf|Word-Dokument (DOCX)|*.docx");
    if (kind == OutputMode::Docx)
        return QStringLiteral("Word-Dokument (DOCX)|*.docx");
    return extensionWord(kind);
}

// What the report goes without when a picture gives none, naming the file;
// empty when it was drawn or nothing was named.
QString pictureOmission(const engine::PreparedPicture &picture)
{
    const QString path = shownPath(picture.sourcePath);
    switch (picture.problem) {
    case engine::PictureProblem::None:
        return {};
    case engine::PictureProblem::Missing:
    case engine::PictureProblem::NotAPicture:
        // What is wrong with the file itself (missing, a folder, empty) says
        // more than that no picture came out of it.
        if (const QString problem = engine::fileProblem(fsPath(picture.sourcePath), true); !problem.isEmpty())
            return QStringLiteral("Bild: die Datei \"%1\" %2").arg(path, problem);
        return QStringLiteral("Bild: die Datei \"%1\" ist kein lesbares Bild").arg(path);
    case engine::PictureProblem::Incomplete:
        return QStringLiteral("Bild: die Datei \"%1\" ist unvollständig (abgeschnitten)").arg(path);
    case engine::PictureProblem::Damaged:
        return QStringLiteral("Bild: die Datei \"%1\" ist beschädigt (ihre Bilddaten lassen sich nicht vollständig lesen)")
            .arg(path);
    case engine::PictureProblem::UnsupportedFormat: {
        const QString kind = engine::unsupportedPictureKindOfFile(fsPath(picture.sourcePath));
        return QStringLiteral("Bild: die Datei \"%1\" ist %2; dieses Format wird nicht unterstützt")
            .arg(path, kind.isEmpty() ? QStringLiteral("ein Bild in einem anderen Format") : kind);
    }
    case engine::PictureProblem::TooLarge: {
        // The size is read again from the file header only to name it in the message.
        const QSize size = QImageReader(fsPath(picture.sourcePath)).size();
        return QStringLiteral("Bild: die Datei \"%1\" ist mit %2 × %3 Bildpunkten zu groß")
            .arg(path)
            .arg(size.width())
            .arg(size.height());
    }
    }
    // Reached only for a problem value outside the listed cases.
    return {};
}

} // namespace

ReportGenerator::ReportGenerator(GenerationContext context)
    : m_ctx(std::move(context))
{
}

// The file name is relative to the report folder. A failed load throws CommandError with the
// engine's text, which ends the whole command.
void ReportGenerator::loadTemplate(const QString &fileName)
{
    engine::TemplateError error;
    if (!m_ctx.report.loadFromFile(fsPath(m_ctx.state.dirs.report + fileName), &error))
        throw CommandError(error.text());
}

void ReportGenerator::fillPages(PageKind kind, const QString &keyOrName)
{
    // The builder context points at m_omissions, so a builder's omit adds to this command's list
    // and skips duplicates.
    const PageBuilderContext builder{m_ctx.state, m_ctx.access, m_ctx.catalogue, m_ctx.dialogs, &m_ctx.report,
                                     &m_omissions};
    switch (kind) {
    case PageKind::BbsrStandard:
        fillBbsrStandardPage(builder, keyOrName);
        break;
    case PageKind::BbsrSpecial:
        fillBbsrSpecialPage(builder, keyOrName);
        break;
    case PageKind::CustomText:
        // Custom texts are read here rather than by a builder, and keyOrName is then the text's
        // file base name.
        fillCustomRtfPage(keyOrName);
        break;
    case PageKind::IsfpMeasure:
        fillIsfpMeasurePage(builder, keyOrName);
        break;
    case PageKind::IsfpDescription:
        fillIsfpDescriptionPage(builder, keyOrName);
        break;
    default:
        break;
    }
    // Cut texts are collected after every fill, so each one is labelled with the key or name of
    // the entry it belongs to.
    noteCutTexts(keyOrName);
}

void ReportGenerator::noteCutTexts(const QString &entry)
{
    const QLocale german(QLocale::German);
    // An empty entry names the template file instead. Numbers use German grouping, so a full
    // length of 12345 shows as "12.345".
    for (const engine::Report::CutText &cut : m_ctx.report.takeCutTexts())
        m_omissions << QStringLiteral("Text \"%1\" (%2): nach %3 von %4 Zeichen gekürzt")
                           .arg(cut.objectName,
                                entry.isEmpty() ? QFileInfo(cut.templateFile).fileName() : entry,
                                german.toString(engine::Report::kMaxMemoCharacters),
                                german.toString(cut.fullLength));
}

void ReportGenerator::fillCustomRtfPage(const QString &fileBaseName)
{
    // A template without a "Rich" object has no place for the text, so it stays unchanged and
    // nothing is reported.
    if (!m_ctx.report.findObject(QStringLiteral("Rich")))
        return;
    const QString path = shownPath(customTextRtfPath(m_ctx.state, fileBaseName));
    QFile file(path);
    // A pipe is never opened (it would wait for a writer forever).
    const QString problem = engine::fileProblem(path, false);
    if (!problem.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        // The template's own content stays; the command names the file at its end.
        m_omissions << QStringLiteral("Eigener Text: die Datei \"%1\" %2")
                           .arg(path, problem.isEmpty() ? QStringLiteral("kann nicht gelesen werden") : problem);
        return;
    }
    QTextDocument document;
    // When ok is false nothing usable came out. damage and unsupportedPictures list partial losses
    // that still allow printing.
    const engine::RtfReadResult read = engine::readRtf(file.readAll(), document);
    const QString shown = shownPath(file.fileName());
    if (!read.ok) {
        reportProblem(QStringLiteral("Der eigene Text \"%1\" kann nicht gedruckt werden: %2")
                          .arg(shown, read.errorText));
        return; // the template's own content stays
    }
    if (!read.damage.isEmpty())
        reportProblem(QStringLiteral("Der eigene Text \"%1\" ist beschädigt; gedruckt ist, was sich lesen ließ. "
                                     "Es fehlt: %2.")
                          .arg(shown, read.damage.join(QStringLiteral("; "))));
    if (!read.unsupportedPictures.isEmpty())
        reportProblem(QStringLiteral("Der eigene Text \"%1\" enthält Bilder im Format %2, das nicht unterstützt "
                                     "wird; an ihrer Stelle steht der Hinweis \"Grafik nicht darstellbar\".")
                          .arg(shown, read.unsupportedPictures.join(QStringLiteral(" und "))));
    const QString missing = engine::missingGlyphs(document);
    if (!missing.isEmpty())
        reportProblem(QStringLiteral("Der eigene Text \"%1\" enthält Zeichen, für die keine Schrift installiert ist "
                                     "(%2). Sie sind als \"%3\" gedruckt.")
                          .arg(shown, missing, QString(QChar(engine::kMissingGlyphMark))));
    // The document replaces the Rich object's content only after every check has been reported.
    m_ctx.report.setRichDocument(QStringLiteral("Rich"), document);
}

void ReportGenerator::reportIndexProblems()
{
    // A number given twice hands one measure's page to another's heading
    // or drops a measure; the first line counts, and the user learns which.
    // An index that cannot be read is told by the lookups that need it.
    QStringList duplicates;
    try {
        duplicates = duplicateIndexNumbers(m_ctx.state);
    } catch (const CommandError &) {
        return;
    }
    for (const QString &duplicate : duplicates)
        reportProblem(duplicate);
}

// A problem is both kept for the outcome and shown immediately, unlike omissions, which wait for
// the end of the command.
void ReportGenerator::reportProblem(const QString &message)
{
    m_problems << message;
    m_ctx.dialogs.information(message);
}

QString ReportGenerator::outputConflict(const QString &path) const
{
    // The guard is built anew for each check from the directories and the program folder. The
    // title picture and every protected input are added to it each time.
    OutputGuard guard(m_ctx.state.dirs, QCoreApplication::applicationDirPath());
    guard.protectFile(m_ctx.state.title[TitlePageData::kPicturePath]);
    for (const QString &input : m_inputs)
        guard.protectFile(input);
    return guard.conflict(path);
}

QString ReportGenerator::askSaveFileName(const QString &defaultName, OutputMode kind)
{
    // A path set beforehand skips the dialog. Otherwise the dialog starts in the export folder and
    // refuses any name that outputConflict objects to.
    if (!m_outputPath.isEmpty())
        return m_outputPath;
    const QString word = extensionWord(kind);
    return askSaveFilePath(m_ctx.dialogs, m_ctx.state.dirs.exports, defaultName, saveFilter(kind), word,
                           [this](const QString &path) { return outputConflict(path); });
}

QString ReportGenerator::askMeasureExportFileName(OutputMode mode, const QString &currentMeasureId,
                                                  const QString &nodeCaption)
{
    if (mode == OutputMode::Preview)
        return {};
    // The suggested name is the measure ID, or the node caption for a custom text, which has no
    // ID.
    return askSaveFileName(currentMeasureId.isEmpty() ? nodeCaption : currentMeasureId, mode);
}

void ReportGenerator::notePictureOmissions(int firstNewPage)
{
    // Works on the live prepared document and adds to this command's own omission list.
    notePictureOmissions(m_ctx.report.preparedDocument(), firstNewPage, m_omissions);
}

void ReportGenerator::notePictureOmissions(const engine::PreparedDocument &document, int firstNewPage,
                                           QStringList &omissions)
{
    const auto &pages = document.pages;
    // Only pages from firstNewPage on are looked at, so each entry's pictures are checked once. A
    // negative start counts as 0.
    for (size_t p = size_t(qMax(0, firstNewPage)); p < pages.size(); ++p) {
        for (const engine::PreparedItem &item : pages[p].items) {
            // "[as]" and the like are the design's placeholders, never files.
            if (item.kind != engine::PreparedItem::Kind::Picture || item.picture.sourcePath.startsWith(QLatin1Char('[')))
                continue;
            const QString line = pictureOmission(item.picture);
            // Repeated lines are dropped, so a picture that fails on several pages is named only
            // once.
            if (!line.isEmpty() && !omissions.contains(line))
                omissions << line;
        }
    }
}

engine::ExportResult ReportGenerator::writeOutput(OutputMode mode, const engine::PreparedDocument &document,
                                                  const QString &path, const QStringList &omissions)
{
    // A path given on the command line has not been through the save dialog.
    if (const QString conflict = outputConflict(path); !conflict.isEmpty()) {
        engine::ExportResult refused;
        refused.errorMessage = conflict;
        return refused;
    }
    // A PDF is opened through its own export options. RTF and DOCX files are opened here, and only
    // after a successful write.
    engine::ExportResult result;
    if (mode == OutputMode::Pdf) {
        engine::PdfExportOptions options = userPdfExportOptions();
        options.openAfterExport = m_ctx.openAfterExport;
        result = engine::exportPdf(document, path, options);
    } else {
        result = mode == OutputMode::Docx ? engine::exportDocx(document, path, userDocxExportOptions())
                                          : engine::exportRtf(document, path, userRtfExportOptions());
        if (result.ok && m_ctx.openAfterExport)
            engine::openExportedFile(path);
    }
    // On failure, warnings and omissions are not shown; the caller deals with errorMessage.
    if (!result.ok)
        return result;
    for (const QString &warning : result.warnings)
        m_ctx.dialogs.information(warning);
    // Omissions are told only after the file exists, with one line for each.
    if (!omissions.isEmpty())
        m_ctx.dialogs.information(QStringLiteral("Die Datei \"%1\" wurde geschrieben, doch darin fehlt:\n")
                                      .arg(shownPath(path)) +
                                  omissions.join(u'\n'));
    return result;
}

engine::ExportResult ReportGenerator::exportPrepared(OutputMode mode, const engine::PreparedDocument &document,
                                                     const QString &path)
{
    // Pages kept open since they were prepared: their pictures are looked
    // at again as a fresh export would, so that a photo removed meanwhile
    // is named instead of silently left out.
    engine::PreparedDocument now = document;
    // Works on a copy so the kept pages stay as they were prepared. The omissions are gathered
    // fresh from page 0 into a local list and never reach m_omissions.
    engine::recheckPictures(now);
    QStringList omissions;
    notePictureOmissions(now, 0, omissions);
    return writeOutput(mode, now, path, omissions);
}

GenerationOutcome ReportGenerator::deliver(OutputMode mode, const QString &path, const DocumentInfo &info)
{
    m_ctx.report.setDocumentInfo(info.title, info.author);
    const engine::PreparedDocument &document = m_ctx.report.preparedDocument();
    GenerationOutcome outcome;
    // The lists are copied into the outcome first, so they reach the caller even when the write
    // fails.
    outcome.problems = m_problems;
    outcome.omissions = m_omissions;
    // A preview shows the omissions before the preview opens. The preview callback may be unset,
    // and the outcome still counts as produced.
    if (mode == OutputMode::Preview) {
        if (!m_omissions.isEmpty())
            m_ctx.dialogs.information(QStringLiteral("In der Vorschau fehlt:\n") + m_omissions.join(u'\n'));
        if (m_ctx.showPreview)
            m_ctx.showPreview(document);
        outcome.produced = true;
        return outcome;
    }
    // The Word export's save dialog offers both formats: the name's extension chooses.
    if (mode == OutputMode::Rtf && m_outputPath.isEmpty() && path.endsWith(QLatin1String(".docx"), Qt::CaseInsensitive))
        mode = OutputMode::Docx;
    const engine::ExportResult result = writeOutput(mode, document, path, m_omissions);
    if (!result.ok) {
        outcome.error = result.errorMessage;
        m_ctx.dialogs.information(result.errorMessage);
        return outcome;
    }
    outcome.produced = true;
    outcome.path = path;
    return outcome;
}

GenerationOutcome ReportGenerator::generateSingleMeasure(OutputMode mode, const QString &id, const QString &nodeCaption,
                                                         const CatalogueSelection &selection)
{
    // A selected node without children counts as a custom-text entry even without an ID. Any other
    // selection with an empty ID does nothing.
    const bool customEntry = selection.hasNode && !selection.hasChildren;
    if (id.isEmpty() && !customEntry)
        return {};
    const AppState &s = m_ctx.state;
    const QString key = id.isEmpty() ? QString() : s.measureKey(id);
    // A category has no page of its own: say so before asking for a file name.
    if (selection.number == 100) {
        m_ctx.dialogs.information(noRecommendationMessage());
        return {};
    }
    const QString path = askMeasureExportFileName(mode, id, nodeCaption);
    // Cancelling the dialog ends the command with an empty outcome before any list is cleared. A
    // preview needs no path.
    if (mode != OutputMode::Preview && path.isEmpty())
        return {};
    m_problems.clear();
    reportIndexProblems();

    // A template left from an earlier command must never be printed instead.
    m_ctx.report.clear();
    m_omissions.clear();
    const bool isfp = s.activeTextBase == Isfp;
    // Standard and Special use the iSFP template in the iSFP base and the current BBSR template
    // otherwise. Description classes have a page only in iSFP. An empty ID loads the custom-text
    // template with the file name mapped from the caption. Any other case loads nothing, and the
    // hasTemplate check below turns that into an empty outcome.
    const MeasureClass cls = id.isEmpty() ? MeasureClass::None : classOfMeasure(s, id);
    if (cls == MeasureClass::Standard) {
        loadTemplate(isfp ? QString::fromLatin1(templates::isfp) : s.print.currentStandardTemplate);
        fillPages(isfp ? PageKind::IsfpMeasure : PageKind::BbsrStandard, key);
    } else if (cls == MeasureClass::Special) {
        loadTemplate(isfp ? QString::fromLatin1(templates::isfp) : s.print.currentSpecialTemplate);
        fillPages(isfp ? PageKind::IsfpMeasure : PageKind::BbsrSpecial, key);
    } else if (isDescriptionClass(cls) && isfp) {
        loadTemplate(QString::fromLatin1(templates::isfpDescription));
        fillPages(PageKind::IsfpDescription, key);
    } else if (id.isEmpty()) {
        loadTemplate(QString::fromLatin1(templates::rtfImport));
        fillPages(PageKind::CustomText, s.customTexts.value(nodeCaption));
    }

    // showOrExportSingle
    m_ctx.access.applyFontSize(s.print.fontSize);
    if (!m_ctx.report.hasTemplate())
        return {}; // no page belongs to this selection in the active text base
    m_ctx.report.prepare(true);
    notePictureOmissions(0);
    return deliver(mode, path, measureDocumentInfo(nodeCaption, id, s.title));
}

GenerationOutcome ReportGenerator::generateReport(OutputMode mode, MyTree &root, const ReportRunOptions &options)
{
    // An empty tree gives an empty outcome before anything is cleared.
    const int leaves = MyTree::countBelow(&root, false);
    if (leaves == 0)
        return {};
    // Entries are prepared one after another onto the same document, so pages left from an earlier
    // command are removed first.
    m_ctx.report.clearPreparedPages();
    m_ctx.report.clear();
    m_problems.clear();
    m_omissions.clear();
    reportIndexProblems();

    // The progress range counts the leaves plus one step each for the title page and the index.
    // For example, 5 entries with both give a range of 7.
    const int extra = (options.titlePage ? 1 : 0) + (options.index ? 1 : 0);
    if (options.progressRange)
        options.progressRange(leaves + extra);

    // The progress bar returns to 0 however the command ends.
    struct ProgressReset {
        const ReportRunOptions &o;
        // The destructor runs on every return and also when a template load throws CommandError.
        ~ProgressReset()
        {
            if (o.progressValue)
                o.progressValue(0);
        }
    } reset{options};

    // The entries first: the index can only tell where they begin once they exist.
    std::vector<EntryStart> starts;
    renderReportNode(&root, options, starts);
    // Front matter loads its templates through loadTemplate, so its failures also throw
    // CommandError. starts tells the index the page and top position of each entry.
    addFrontMatter({m_ctx.state, m_ctx.report, m_ctx.access, [this](const QString &f) { loadTemplate(f); }}, root,
                   options.titlePage, options.index, starts);
    // The front matter now leads the document; its pictures (the title
    // picture the user chose) and texts are named like those of the entries.
    noteCutTexts({});
    notePictureOmissions(0);
    if (options.titlePage && !m_ctx.report.preparedDocument().pages.empty())
        leaveOutMissingPictures(m_ctx.report.preparedDocument().pages.front());

    QString path;
    // The file name is asked only after every page is prepared, so cancelling here discards all
    // the work.
    if (mode != OutputMode::Preview) {
        path = askSaveFileName(QStringLiteral("Mein Bericht"), mode);
        if (path.isEmpty())
            return {};
    }
    return deliver(mode, path, reportDocumentInfo(m_ctx.state.title));
}

void ReportGenerator::renderReportNode(TreeItem *node, const ReportRunOptions &options,
                                       std::vector<EntryStart> &starts)
{
    // A group recurses over a copy of its children. A node that is neither a group nor a leaf adds
    // nothing.
    if (isGroup(node)) {
        for (TreeItem *child : static_cast<MyTree *>(node)->childrenCopy())
            renderReportNode(child, options, starts);
        return;
    }
    if (!isLeaf(node))
        return;
    const AppState &s = m_ctx.state;
    const QString key = node->measureId().isEmpty() ? QString() : s.measureKey(node->measureId());
    const bool isfp = s.activeTextBase == Isfp;
    const QString t = node->templateName();
    QString templateFile;
    PageKind kind{};
    // The argument is the measure key, except for custom texts, which take the file name mapped
    // from the node's caption.
    QString argument = key;
    if (t == QLatin1String(templates::standardOneColumn) || t == QLatin1String(templates::standardTwoColumns)) {
        templateFile = isfp ? QString::fromLatin1(templates::isfp) : s.print.currentStandardTemplate;
        kind = isfp ? PageKind::IsfpMeasure : PageKind::BbsrStandard;
    } else if (t == QLatin1String(templates::rtfImport)) {
        templateFile = QString::fromLatin1(templates::rtfImport);
        kind = PageKind::CustomText;
        argument = s.customTexts.value(node->caption());
    } else if (t == QLatin1String(templates::isfpDescription)) {
        templateFile = QString::fromLatin1(templates::isfpDescription);
        kind = PageKind::IsfpDescription;
    } else {
        templateFile = isfp ? QString::fromLatin1(templates::isfp) : s.print.currentSpecialTemplate;
        kind = isfp ? PageKind::IsfpMeasure : PageKind::BbsrSpecial;
    }
    loadTemplate(templateFile);
    fillPages(kind, argument);
    m_ctx.access.applyFontSize(s.print.fontSize);
    // The page count and band count are read before prepare, so they mark where this entry's pages
    // and bands begin.
    const int firstPage = m_ctx.report.preparedPageCount();
    const size_t firstBand = m_ctx.report.preparedDocument().bands.size();
    m_ctx.report.prepare(false);
    notePictureOmissions(firstPage);
    outlineForWord(kind, node->caption(), firstBand);
    const auto &pages = m_ctx.report.preparedDocument().pages;
    // An entry starts at its first page and at the top of that page's first item. When that page
    // is missing or empty, the position is 0.
    const bool hasItems = size_t(firstPage) < pages.size() && !pages[size_t(firstPage)].items.empty();
    starts.push_back({node, firstPage, hasItems ? pages[size_t(firstPage)].items.front().rect.top() : 0});
    // The progress value is the number of entries rendered so far.
    if (options.progressValue)
        options.progressValue(int(starts.size()));
}

void ReportGenerator::outlineForWord(PageKind kind, const QString &caption, size_t firstBand)
{
    // Word's outline: categories (added with the index) at level 1, each
    // entry by its own name at level 2, its sections at level 3. An iSFP
    // page is headed by the general "Modernisierungsempfehlung", which is no
    // entry's name: the name goes before it, and the general title is text.
    const bool isfp = kind == PageKind::IsfpMeasure || kind == PageKind::IsfpDescription;
    auto &bands = m_ctx.report.preparedDocument().bands;
    // Only this entry's bands, from firstBand on, get levels. For example, BBSR gets {2, 3, 3},
    // while iSFP's leading 0 leaves the general title as plain text.
    for (size_t i = firstBand; i < bands.size(); ++i)
        bands[i].headingLevels = isfp ? std::array<int, 3>{0, 3, 3} : std::array<int, 3>{2, 3, 3};
    // The caption goes ahead of the entry's first band as a level-2 heading.
    if (isfp && firstBand < bands.size())
        bands[firstBand].headingsBefore.push_back({caption, 2});
}

GenerationOutcome exportWholeReport(AppState &state, UserDialogs &dialogs, const CatalogueTree &catalogue,
                                    MyTree &root, const ReportRunOptions &options, OutputMode mode, const QString &path)
{
    // The report and its template access live only for this call. The given path skips the save
    // dialog, and each input file is protected from being overwritten.
    engine::Report report;
    TemplateFiller access(&report);
    ReportGenerator generator({state, dialogs, report, access, catalogue, {}, false});
    generator.setOutputPath(path);
    for (const QString &input : options.inputFiles)
        generator.protectInput(input);
    return generator.generateReport(mode, root, options);
}

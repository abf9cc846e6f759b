#include "generation/reportgenerator.h"

#include "app/appstate.h"
#include "app/configuration.h"
#include "app/errors.h"
#include "app/textfiles.h"
#include "app/userdialogs.h"
#include "engine/fileopening.h"
#include "engine/paint/pdfexport.h"
#include "engine/report.h"
#include "engine/rtf/rtfexport.h"
#include "engine/rtf/rtfreader.h"
#include "generation/fastreportaccess.h"
#include "generation/isfppages.h"
#include "generation/measureclass.h"
#include "generation/picturecopies.h"
#include "report/reporttree.h"

#include <QFile>
#include <QTextDocument>
#include <memory>

namespace {

const QString kNoRecommendation = QStringLiteral("Für Ihre Auswahl wurde keine Modernisierungsempfehlung erfasst.");

QString extensionWord(int kind)
{
    switch (kind) {
    case PdfOutput:
        return QStringLiteral("pdf");
    case RtfOutput:
        return QStringLiteral("rtf");
    default:
        return QStringLiteral("ini");
    }
}

// Picture copies only exist for measures; custom texts have no key.
std::unique_ptr<MeasurePictureCopies> copiesFor(const AppState &state, const QString &key)
{
    return key.isEmpty() ? nullptr : std::make_unique<MeasurePictureCopies>(state, key);
}

} // namespace

ReportGenerator::ReportGenerator(GenerationContext context)
    : m_ctx(std::move(context))
{
}

void ReportGenerator::loadTemplate(const QString &fileName)
{
    engine::TemplateError error;
    if (!m_ctx.report.loadFromFile(fsPath(m_ctx.state.dirs.report + fileName), &error))
        throw CommandError(error.text());
}

void ReportGenerator::fillPages(int kind, const QString &keyOrName)
{
    const PageBuilderContext builder{m_ctx.state, m_ctx.access, m_ctx.catalogue, m_ctx.dialogs};
    switch (kind) {
    case CustomTextPage:
        fillCustomRtfPage(keyOrName);
        break;
    case IsfpMeasurePage:
        fillIsfpMeasurePage(builder, keyOrName);
        break;
    case IsfpDescriptionPage:
        fillIsfpDescriptionPage(builder, keyOrName);
        break;
    default:
        // The BBSR pages (kinds 1 and 2) are filled by their own builders.
        break;
    }
}

void ReportGenerator::fillCustomRtfPage(const QString &fileBaseName)
{
    if (!m_ctx.report.findObject(QStringLiteral("Rich")))
        return;
    QFile file(fsPath(customTextRtfPath(m_ctx.state, fileBaseName)));
    if (!file.open(QIODevice::ReadOnly))
        return; // the template's own content stays
    QTextDocument document;
    const engine::RtfReadResult read = engine::readRtf(file.readAll(), document);
    if (read.ok)
        m_ctx.report.setRichDocument(QStringLiteral("Rich"), document);
    else
        m_ctx.dialogs.information(read.errorText);
}

QString ReportGenerator::askSaveFileName(const QString &defaultName, int kind)
{
    if (!m_outputPath.isEmpty())
        return m_outputPath;
    const QString word = extensionWord(kind);
    return m_ctx.dialogs.saveFileName(QString(), m_ctx.state.dirs.exports, defaultName, word, word);
}

QString ReportGenerator::askMeasureExportFileName(int mode, const QString &currentMeasureId,
                                                  const QString &nodeCaption)
{
    if (mode == PreviewOutput)
        return {};
    return askSaveFileName(currentMeasureId.isEmpty() ? nodeCaption : currentMeasureId, mode);
}

GenerationOutcome ReportGenerator::deliver(int mode, const QString &path)
{
    const engine::PreparedDocument &document = m_ctx.report.preparedDocument();
    GenerationOutcome outcome;
    if (mode == PreviewOutput) {
        if (m_ctx.showPreview)
            m_ctx.showPreview(document);
        outcome.produced = true;
        return outcome;
    }
    engine::ExportResult result;
    if (mode == PdfOutput) {
        engine::PdfExportOptions options;
        options.openAfterExport = m_ctx.openAfterExport;
        result = engine::exportPdf(document, path, options);
    } else {
        result = engine::exportRtf(document, path);
        if (result.ok && m_ctx.openAfterExport)
            engine::openExportedFile(path);
    }
    if (!result.ok) {
        outcome.error = result.errorMessage;
        m_ctx.dialogs.information(result.errorMessage);
        return outcome;
    }
    outcome.produced = true;
    outcome.path = path;
    return outcome;
}

GenerationOutcome ReportGenerator::generateSingleMeasure(int mode, const QString &id, const QString &nodeCaption,
                                                         const CatalogueSelection &selection)
{
    const bool customEntry = selection.hasNode && !selection.hasChildren;
    if (id.isEmpty() && !customEntry)
        return {};
    const AppState &s = m_ctx.state;
    const QString key = id.isEmpty() ? QString() : s.measureKey(id);
    const auto copies = copiesFor(s, key);

    const QString path = askMeasureExportFileName(mode, id, nodeCaption);
    if (mode != PreviewOutput && path.isEmpty())
        return {};

    // A template left from an earlier command must never be printed instead.
    m_ctx.report.clear();
    const bool isfp = s.activeTextBase == Isfp;
    const MeasureClass cls = id.isEmpty() ? MeasureClass::None : classOfMeasure(s, id);
    if (cls == MeasureClass::Standard) {
        loadTemplate(isfp ? QString::fromLatin1(templates::isfp) : s.print.currentStandardTemplate);
        fillPages(isfp ? IsfpMeasurePage : BbsrStandardPage, key);
    } else if (cls == MeasureClass::Special) {
        loadTemplate(isfp ? QString::fromLatin1(templates::isfp) : s.print.currentSpecialTemplate);
        fillPages(isfp ? IsfpMeasurePage : BbsrSpecialPage, key);
    } else if (isDescriptionClass(cls) && isfp) {
        loadTemplate(QString::fromLatin1(templates::isfpDescription));
        fillPages(IsfpDescriptionPage, key);
    } else if (id.isEmpty()) {
        loadTemplate(QString::fromLatin1(templates::rtfImport));
        fillPages(CustomTextPage, s.customTexts.value(nodeCaption));
    }

    // showOrExportSingle
    m_ctx.access.applyFontSize(s.print.fontSize);
    if (selection.number == 100) {
        m_ctx.dialogs.information(kNoRecommendation);
        return {};
    }
    if (!m_ctx.report.hasTemplate())
        return {}; // no page belongs to this selection in the active text base
    m_ctx.report.prepare(true);
    return deliver(mode, path);
}

GenerationOutcome ReportGenerator::generateReport(int mode, MyTree &root, const ReportRunOptions &options)
{
    const int leaves = MyTree::countBelow(&root, false);
    if (leaves == 0)
        return {};
    m_ctx.report.clearPreparedPages();
    m_ctx.report.clear();

    int extra = 0;
    if (options.titlePage) {
        if (options.prepareTitlePage)
            options.prepareTitlePage();
        ++extra;
    }
    if (options.index) {
        if (options.prepareIndex)
            options.prepareIndex();
        ++extra;
    }
    if (options.progressRange)
        options.progressRange(leaves + extra);

    // The progress bar returns to 0 however the command ends.
    struct ProgressReset {
        const ReportRunOptions &o;
        ~ProgressReset()
        {
            if (o.progressValue)
                o.progressValue(0);
        }
    } reset{options};

    int position = 0;
    renderReportNode(&root, options, position);

    QString path;
    if (mode != PreviewOutput) {
        path = askSaveFileName(QStringLiteral("Mein Bericht"), mode);
        if (path.isEmpty())
            return {};
    }
    return deliver(mode, path);
}

void ReportGenerator::renderReportNode(TreeItem *node, const ReportRunOptions &options, int &position)
{
    if (isGroup(node)) {
        for (TreeItem *child : static_cast<MyTree *>(node)->childrenCopy())
            renderReportNode(child, options, position);
        return;
    }
    if (!isLeaf(node))
        return;
    const AppState &s = m_ctx.state;
    const QString key = node->measureId().isEmpty() ? QString() : s.measureKey(node->measureId());
    const auto copies = copiesFor(s, key);

    const bool isfp = s.activeTextBase == Isfp;
    const QString t = node->templateName();
    QString templateFile;
    int kind = 0;
    QString argument = key;
    if (t == QLatin1String(templates::standardOneColumn) || t == QLatin1String(templates::standardTwoColumns)) {
        templateFile = isfp ? QString::fromLatin1(templates::isfp) : s.print.currentStandardTemplate;
        kind = isfp ? IsfpMeasurePage : BbsrStandardPage;
    } else if (t == QLatin1String(templates::rtfImport)) {
        templateFile = QString::fromLatin1(templates::rtfImport);
        kind = CustomTextPage;
        argument = s.customTexts.value(node->caption());
    } else if (t == QLatin1String(templates::isfpDescription)) {
        templateFile = QString::fromLatin1(templates::isfpDescription);
        kind = IsfpDescriptionPage;
    } else {
        templateFile = isfp ? QString::fromLatin1(templates::isfp) : s.print.currentSpecialTemplate;
        kind = isfp ? IsfpMeasurePage : BbsrSpecialPage;
    }
    loadTemplate(templateFile);
    fillPages(kind, argument);
    m_ctx.access.applyFontSize(s.print.fontSize);
    m_ctx.report.prepare(false);
    if (options.progressValue)
        options.progressValue(++position);
}

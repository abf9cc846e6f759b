/*
 * Entry point for preview and export: owns the report, a TemplateFiller working on it and the
 * report tree's root, and builds a new ReportGenerator from shared state for each action. run
 * picks the whole report when the report view is shown and the selected catalogue measure
 * otherwise. A file written to disk is offered for opening; exports started in the preview dialog
 * go back through the generator. m_previewIsWholeReport is set before each generation and read
 * later for the suggested file name.
 */
#include "forms/reportcommands.h"

#include "app/userdialogs.h"
#include "catalogue/cataloguetree.h"
#include "engine/paint/pdfexport.h"
#include "engine/report.h"
#include "engine/rtf/rtfexport.h"
#include "engine/ui/previewdialog.h"
#include "forms/handlerguard.h"
#include "engine/fileopening.h"
#include "generation/exportsettings.h"
#include "generation/templatefiller.h"
#include "app/printoptions.h"
#include "app/textfiles.h"
#include "report/reporttree.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

ReportCommands::ReportCommands(AppState &state, UserDialogs &dialogs, const CatalogueTree &catalogue,
                               ReportCommandsWindow &window, QWidget *dialogParent)
    : QObject(dialogParent), m_state(state), m_dialogs(dialogs), m_catalogue(catalogue), m_window(window),
      m_dialogParent(dialogParent), m_report(std::make_unique<engine::Report>()),
      m_access(std::make_unique<TemplateFiller>(m_report.get())), m_root(makeReportRoot())
{
    // By default a preview is shown in the modal dialog; setPreviewPresenter replaces this.
    m_presenter = [this](const engine::PreparedDocument &document) { showPreviewDialog(document); };
}

ReportCommands::~ReportCommands() = default;

void ReportCommands::setPreviewPresenter(std::function<void(const engine::PreparedDocument &)> presenter)
{
    m_presenter = std::move(presenter);
}

ReportGenerator ReportCommands::generator()
{
    // The file is not opened on its own: offerToOpen asks first.
    return ReportGenerator({m_state, m_dialogs, *m_report, *m_access, m_catalogue, m_presenter, false});
}

GenerationOutcome ReportCommands::generateSingleMeasure(OutputMode mode, const QString &measureId,
                                                        const QString &nodeCaption)
{
    // Reset first, so the preview's save dialog suggests the measure ID as the file name.
    m_previewIsWholeReport = false;
    const CatalogueNode *node = m_window.selectedCatalogueNode();
    CatalogueSelection selection;
    // Without a selected node the selection has hasNode false and number 0.
    selection.hasNode = node != nullptr;
    // A category closed by the text base is still a category, not a custom text.
    selection.hasChildren = node && node->hasChildren();
    selection.number = node ? node->number : 0;
    const GenerationOutcome outcome = generator().generateSingleMeasure(mode, measureId, nodeCaption, selection);
    // Only a produced file with a path is offered for opening.
    if (outcome.produced && !outcome.path.isEmpty())
        offerToOpen(outcome.path);
    return outcome;
}

void ReportCommands::previewReportEntry(const TreeItem &entry)
{
    guarded(m_dialogs, [&] {
        // A report entry made from the RTF import template is previewed as a custom text, with an
        // empty measure ID.
        const bool customText = entry.templateName() == QLatin1String(templates::rtfImport);
        CatalogueSelection selection;
        selection.hasNode = true;
        m_previewIsWholeReport = false;
        // Preview only: the outcome is not used and no file is offered.
        generator().generateSingleMeasure(OutputMode::Preview, customText ? QString() : entry.measureId(), entry.caption(),
                                          selection);
    });
}

GenerationOutcome ReportCommands::run(OutputMode mode)
{
    GenerationOutcome outcome;
    guarded(m_dialogs, [&] {
        // Kept until the next generation, so a save started later from the open preview still
        // knows whether it was the whole report.
        m_previewIsWholeReport = m_window.reportViewShown();
        if (m_previewIsWholeReport) {
            outcome = generator().generateReport(mode, *m_root, m_window.reportRunOptions());
            if (outcome.produced && !outcome.path.isEmpty())
                offerToOpen(outcome.path);
        } else {
            const CatalogueNode *node = m_window.selectedCatalogueNode();
            outcome = generateSingleMeasure(mode, m_window.currentMeasureId(), node ? node->text : QString());
        }
    });
    return outcome;
}

void ReportCommands::offerToOpen(const QString &path)
{
    // An absolute path with native separators, as it appears in the message.
    const QString file = QDir::toNativeSeparators(QFileInfo(fsPath(path)).absoluteFilePath());
    const ExportFollowUp answer = m_dialogs.exportWritten(QStringLiteral("Die Datei \"%1\" wurde gespeichert.").arg(file));
    // With opening switched off neither choice opens anything.
    if (answer == ExportFollowUp::Nothing || engine::openingSwitchedOff())
        return;
    if (answer == ExportFollowUp::OpenFile) {
        // If no program opens the file, the message gives its name and its folder.
        if (!engine::openExportedFile(path))
            m_dialogs.information(QStringLiteral("Auf diesem Rechner ist kein Programm eingerichtet, das die Datei "
                                                 "\"%1\" öffnen kann. Sie liegt im Ordner \"%2\".")
                                      .arg(QFileInfo(file).fileName(), QFileInfo(file).absolutePath()));
        return;
    }
    // The folder of the written file is opened in the system's file manager.
    const QString folder = QFileInfo(fsPath(path)).absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        m_dialogs.information(QStringLiteral("Der Ordner \"%1\" konnte nicht geöffnet werden: auf diesem Rechner "
                                             "ist kein Dateimanager dafür eingerichtet.")
                                  .arg(QDir::toNativeSeparators(folder)));
}

void ReportCommands::BtnPreviewClick()
{
    // Only a page the user has seen is offered for export: after a failed
    // preview (a template missing, nothing to show) the question would be
    // about nothing.
    if (!run(OutputMode::Preview).produced || m_window.currentMeasureId().isEmpty())
        return;
    // Yes runs an RTF export through run, which chooses between report and measure in the same way
    // as the preview did.
    if (m_dialogs.question(QStringLiteral("Soll diese Seite jetzt nach Word exportiert werden"),
                                    QStringLiteral("Seite jetzt exportieren?")))
        BtnRtfExportClick();
}

// The outcome is not needed here: run has already offered the written file.
void ReportCommands::BtnPdfExportClick() { run(OutputMode::Pdf); }

void ReportCommands::BtnRtfExportClick() { run(OutputMode::Rtf); }

void ReportCommands::showPreviewDialog(const engine::PreparedDocument &document)
{
    engine::PreviewServices services;
    // Through generation, so that an export from the open preview is
    // checked and told about as a fresh one is.
    services.pdfExporter = [this](const engine::PreparedDocument &pages, const QString &path) {
        return generator().exportPrepared(OutputMode::Pdf, pages, path);
    };
    services.rtfExporter = [this](const engine::PreparedDocument &pages, const QString &path) {
        return generator().exportPrepared(OutputMode::Rtf, pages, path);
    };
    services.docxExporter = [this](const engine::PreparedDocument &pages, const QString &path) {
        return generator().exportPrepared(OutputMode::Docx, pages, path);
    };
    // Suggests "Mein Bericht" for the whole report or when no measure is shown, otherwise the
    // measure ID; "pdf" maps to Pdf, "docx" to Docx and any other extension to Rtf.
    services.askSaveFileName = [this](const QString &extension) {
        const QString measure = m_window.currentMeasureId();
        const QString name = m_previewIsWholeReport || measure.isEmpty() ? QStringLiteral("Mein Bericht") : measure;
        const OutputMode kind = extension == QLatin1String("pdf")    ? OutputMode::Pdf
                                : extension == QLatin1String("docx") ? OutputMode::Docx
                                                                     : OutputMode::Rtf;
        return generator().askSaveFileName(name, kind);
    };
    services.showError = [this](const QString &message) { m_dialogs.information(message); };
    // Modal: returns when the user closes the preview.
    engine::PreviewDialog dialog(document, services, m_dialogParent);
    dialog.exec();
}

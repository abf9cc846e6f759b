#include "forms/reportcommands.h"

#include "app/userdialogs.h"
#include "catalogue/cataloguetree.h"
#include "engine/paint/pdfexport.h"
#include "engine/report.h"
#include "engine/rtf/rtfexport.h"
#include "engine/ui/previewdialog.h"
#include "forms/handlerguard.h"
#include "forms/measurepreview.h"
#include "forms/tfrmmain.h"
#include "generation/exportsettings.h"
#include "generation/templatefiller.h"
#include "app/printoptions.h"
#include "report/reporttree.h"
#include "ui_tfrmmain.h"

ReportCommands::ReportCommands(TFrmMain &window)
    : QObject(&window), m_window(window), m_report(std::make_unique<engine::Report>()),
      m_access(std::make_unique<TemplateFiller>(m_report.get())), m_root(makeReportRoot())
{
    m_presenter = [this](const engine::PreparedDocument &document) { showPreviewDialog(document); };
}

ReportCommands::~ReportCommands() = default;

void ReportCommands::setPreviewPresenter(std::function<void(const engine::PreparedDocument &)> presenter)
{
    m_presenter = std::move(presenter);
}

ReportGenerator ReportCommands::generator()
{
    return ReportGenerator({m_window.state(), m_window.dialogs(), *m_report, *m_access, m_window.catalogue(),
                            m_presenter, true});
}

bool ReportCommands::reportViewActive() const
{
    return !m_window.ui()->PnlBericht->isHidden();
}

GenerationOutcome ReportCommands::generateSingleMeasure(OutputMode mode, const QString &measureId,
                                                        const QString &nodeCaption)
{
    m_previewIsWholeReport = false;
    const QModelIndex current = m_window.ui()->Tree->currentIndex();
    const CatalogueNode *node = m_window.catalogue().nodeOf(current);
    CatalogueSelection selection;
    selection.hasNode = node != nullptr;
    // A category closed by the text base is still a category, not a custom text.
    selection.hasChildren = node && node->hasChildren();
    selection.number = node ? node->number : 0;
    return generator().generateSingleMeasure(mode, measureId, nodeCaption, selection);
}

void ReportCommands::previewReportEntry(const TreeItem &entry)
{
    guarded(m_window.dialogs(), [&] {
        const bool customText = entry.templateName() == QLatin1String(templates::rtfImport);
        CatalogueSelection selection;
        selection.hasNode = true;
        m_previewIsWholeReport = false;
        generator().generateSingleMeasure(OutputMode::Preview, customText ? QString() : entry.measureId(), entry.caption(),
                                          selection);
    });
}

GenerationOutcome ReportCommands::run(OutputMode mode)
{
    GenerationOutcome outcome;
    guarded(m_window.dialogs(), [&] {
        Ui::TFrmMain &ui = *m_window.ui();
        m_previewIsWholeReport = reportViewActive();
        if (m_previewIsWholeReport) {
            ReportRunOptions options;
            options.titlePage = ui.CBTitle->isChecked();
            options.index = ui.CBIndex->isChecked();
            options.progressRange = [&ui](int maximum) {
                ui.ProgressBar->setMinimum(0);
                ui.ProgressBar->setMaximum(maximum);
            };
            options.progressValue = [&ui](int position) {
                ui.ProgressBar->setValue(position);
                ui.ProgressBar->repaint(); // the report is built without returning to the event loop
            };
            outcome = generator().generateReport(mode, *m_root, options);
        } else {
            const CatalogueNode *node = m_window.selectedNode();
            outcome = generateSingleMeasure(mode, m_window.preview().currentMeasureId(), node ? node->text : QString());
        }
    });
    return outcome;
}

void ReportCommands::BtnPreviewClick()
{
    // Only a page the user has seen is offered for export: after a failed
    // preview (a template missing, nothing to show) the question would be
    // about nothing.
    if (!run(OutputMode::Preview).produced || m_window.preview().currentMeasureId().isEmpty())
        return;
    if (m_window.dialogs().question(QStringLiteral("Soll diese Seite jetzt nach Word exportiert werden"),
                                    QStringLiteral("Seite jetzt exportieren?")))
        BtnRtfExportClick();
}

void ReportCommands::BtnPdfExportClick() { run(OutputMode::Pdf); }

void ReportCommands::BtnRtfExportClick() { run(OutputMode::Rtf); }

void ReportCommands::showPreviewDialog(const engine::PreparedDocument &document)
{
    engine::PreviewServices services;
    services.pdfExporter = engine::pdfExporter(userPdfExportOptions());
    services.rtfExporter = engine::rtfExporter(userRtfExportOptions());
    services.docxExporter = engine::docxExporter(userDocxExportOptions());
    services.askSaveFileName = [this](const QString &extension) {
        const QString measure = m_window.preview().currentMeasureId();
        const QString name = m_previewIsWholeReport || measure.isEmpty() ? QStringLiteral("Mein Bericht") : measure;
        const OutputMode kind = extension == QLatin1String("pdf")    ? OutputMode::Pdf
                                : extension == QLatin1String("docx") ? OutputMode::Docx
                                                                     : OutputMode::Rtf;
        return generator().askSaveFileName(name, kind);
    };
    services.showError = [this](const QString &message) { m_window.dialogs().information(message); };
    engine::PreviewDialog dialog(document, services, &m_window);
    dialog.exec();
}

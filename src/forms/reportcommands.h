#pragma once

#include "generation/reportgenerator.h"

#include <QObject>
#include <functional>
#include <memory>

struct AppState;
class CatalogueTree;
struct CatalogueNode;
class QWidget;
class TemplateFiller;
class UserDialogs;
class MyTree;
class TreeItem;
namespace engine {
class Report;
struct PreparedDocument;
} // namespace engine

// What the output commands need of the main window.
class ReportCommandsWindow {
public:
    virtual ~ReportCommandsWindow() = default;
    // The report view is shown: the commands work on the whole report.
    virtual bool reportViewShown() const = 0;
    // The node selected in the catalogue tree; nullptr when none.
    virtual const CatalogueNode *selectedCatalogueNode() const = 0;
    // The measure the preview shows; empty when none or a custom text.
    virtual QString currentMeasureId() const = 0;
    // Title page, index and the progress bar of the report view.
    virtual ReportRunOptions reportRunOptions() = 0;
};

// The output commands of the main window: preview, PDF and Word export of
// the selected measure (single view) or of the whole report (report view).
// Owns the report engine's component, its access object and the report tree.
class ReportCommands : public QObject {
    Q_OBJECT
public:
    // dialogParent: the window the preview dialog belongs to.
    ReportCommands(AppState &state, UserDialogs &dialogs, const CatalogueTree &catalogue, ReportCommandsWindow &window,
                   QWidget *dialogParent);
    ~ReportCommands() override;

    engine::Report &report() const { return *m_report; }
    TemplateFiller &access() const { return *m_access; }
    MyTree &reportRoot() const { return *m_root; }

    // After an export: names the file and offers to open it or its folder.
    void offerToOpen(const QString &path);

    void BtnPreviewClick();
    void BtnPdfExportClick();
    void BtnRtfExportClick();
    // The print preview (mode 0) or an export of one catalogue entry.
    GenerationOutcome generateSingleMeasure(OutputMode mode, const QString &measureId, const QString &nodeCaption);

    // The print preview of one report entry (the report view's double-click).
    // The entry itself decides what is shown, not the catalogue's selection,
    // and a custom text is found by its own caption even after its row was
    // renamed in place.
    void previewReportEntry(const TreeItem &entry);

    // How prepared pages are shown; by default the modal preview dialog.
    void setPreviewPresenter(std::function<void(const engine::PreparedDocument &)> presenter);

private:
    GenerationOutcome run(OutputMode mode);
    void showPreviewDialog(const engine::PreparedDocument &document);
    ReportGenerator generator();

    AppState &m_state;
    UserDialogs &m_dialogs;
    const CatalogueTree &m_catalogue;
    ReportCommandsWindow &m_window;
    QWidget *m_dialogParent = nullptr;
    std::unique_ptr<engine::Report> m_report;
    std::unique_ptr<TemplateFiller> m_access;
    std::unique_ptr<MyTree> m_root;
    std::function<void(const engine::PreparedDocument &)> m_presenter;
    // The preview on screen shows the whole report: its exports are named so.
    bool m_previewIsWholeReport = false;
};

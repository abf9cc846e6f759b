#pragma once

#include "generation/reportgenerator.h"

#include <QObject>
#include <functional>
#include <memory>

class TFrmMain;
class TemplateFiller;
class MyTree;
class TreeItem;
namespace engine {
class Report;
struct PreparedDocument;
} // namespace engine

// The output commands of the main window: preview, PDF and Word export of
// the selected measure (single view) or of the whole report (report view).
// Owns the report engine's component, its access object and the report tree.
class ReportCommands : public QObject {
    Q_OBJECT
public:
    explicit ReportCommands(TFrmMain &window);
    ~ReportCommands() override;

    engine::Report &report() const { return *m_report; }
    TemplateFiller &access() const { return *m_access; }
    MyTree &reportRoot() const { return *m_root; }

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
    bool reportViewActive() const;
    void showPreviewDialog(const engine::PreparedDocument &document);
    ReportGenerator generator();

    TFrmMain &m_window;
    std::unique_ptr<engine::Report> m_report;
    std::unique_ptr<TemplateFiller> m_access;
    std::unique_ptr<MyTree> m_root;
    std::function<void(const engine::PreparedDocument &)> m_presenter;
    // The preview on screen shows the whole report: its exports are named so.
    bool m_previewIsWholeReport = false;
};

#pragma once

#include "engine/exporter.h"
#include "engine/prepareddocument.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPrinter;

namespace engine {

class PageView;

// What the preview offers beyond looking: the file exports, and how it asks
// for a file name and shows a failure (the program passes its own dialogs;
// the defaults are Qt's file dialog and message box). An export left empty
// has its button disabled.
struct PreviewServices {
    DocumentExporter pdfExporter;
    DocumentExporter rtfExporter;
    // Suggests a file name for an extension ("pdf", "rtf"); empty = cancelled.
    std::function<QString(const QString &extension)> askSaveFileName;
    std::function<void(const QString &message)> showError;
};

// The modal print preview of a prepared document: page navigation with
// "Seite x von y", zoom, fit to width or page, printing through the system
// print dialog, page setup, export to PDF and RTF. Pages are drawn by the
// same painter as the PDF, each when it comes into sight, at the zoom and
// pixel density of the screen, so they stay sharp and a long report opens
// at once.
class PreviewDialog : public QDialog {
    Q_OBJECT
public:
    PreviewDialog(const PreparedDocument &document, PreviewServices services, QWidget *parent = nullptr);
    ~PreviewDialog() override;

    int currentPage() const; // 1-based
    int pageCount() const;
    QString pageLabelText() const;

    void goToFirstPage();
    void goToPreviousPage();
    void goToNextPage();
    void goToLastPage();
    void exportTo(const QString &extension); // "pdf" or "rtf"

private:
    void printDocument();
    void setUpPage();
    void updatePageLabel();
    void addToolBar();

    const PreparedDocument &m_document;
    PreviewServices m_services;
    std::unique_ptr<QPrinter> m_printer;
    PageView *m_view = nullptr;
    QLabel *m_pageLabel = nullptr;
};

// Shows the preview modally; returns when the user closes it.
void showPreview(const PreparedDocument &document, PreviewServices services, QWidget *parent = nullptr);

} // namespace engine

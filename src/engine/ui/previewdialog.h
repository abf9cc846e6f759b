#pragma once

#include "engine/exporter.h"
#include "engine/prepareddocument.h"
#include "engine/search/pagetextindex.h"

#include <QDialog>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPrinter;
class QSettings;
class QSpinBox;
class QSplitter;
class QTabWidget;

namespace engine {

class OutlineView;
class PageTextIndex;
class PageView;
class ThumbnailView;
struct PreviewSettings;

// What the preview offers beyond looking: the file exports, and how it asks
// for a file name and shows a failure (the program passes its own dialogs;
// the defaults are Qt's file dialog and message box). An export left empty
// has its button disabled.
struct PreviewServices {
    DocumentExporter pdfExporter;
    DocumentExporter rtfExporter;
    DocumentExporter docxExporter;
    // Suggests a file name for an extension ("pdf", "rtf", "docx"); empty = cancelled.
    std::function<QString(const QString &extension)> askSaveFileName;
    std::function<void(const QString &message)> showError;
    // Where the zoom, the side panel and the window size are kept; null:
    // the user settings of Brixtal.
    std::shared_ptr<QSettings> settings;
    // The anchor whose place the preview opens at (an entry the user chose);
    // empty or unknown: the first page.
    QString startAnchor;
};

// The modal print preview of a prepared document: page navigation with
// "Seite x von y" and a page field, zoom, fit to width or page, printing
// through the system print dialog, page setup, export to PDF, RTF and DOCX; a
// search in the pages' own text with every hit marked; a side panel with
// page thumbnails and the document's outline. Pages are drawn by the same
// painter as the PDF, each when it comes into sight, at the zoom and pixel
// density of the screen, so they stay sharp and a long report opens at
// once. Zoom, panel and window size are kept in the settings; the window
// fits the screen it opens on.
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
    void goToPage(int page); // 1-based
    void exportTo(const QString &extension); // "pdf" or "rtf"

    // Marks every hit of text and shows the first one from the current
    // page on; an empty text ends the search.
    void search(const QString &text);
    void showNextHit();
    void showPreviousHit();
    int hitCount() const { return int(m_matches.size()); }
    int currentHit() const { return m_currentMatch + 1; } // 1-based, 0 = none
    QString searchResultText() const;

    void done(int result) override;

private:
    void printDocument();
    void setUpPage();
    void updatePageLabel();
    void addToolBar();
    QWidget *makeSidePanel();
    void setPanelShown(bool shown);
    void applySettings(const PreviewSettings &settings);
    void keepSettings();
    void fitToScreen(QSize wanted);
    void showCurrentHit();
    void updateSearchResult();
    std::vector<QRectF> hitsOnPage(int index) const;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The printer for printing and page setup, with the first page's paper.
    QPrinter &printer();

    const PreparedDocument &m_document;
    PreviewServices m_services;
    std::unique_ptr<QPrinter> m_printer; // made on the first print or page setup
    std::unique_ptr<PageTextIndex> m_index; // made on the first search
    std::vector<PageTextIndex::Match> m_matches;
    // The marks of the pages shown so far: a short query can have hundreds
    // of hits on a page, and the view paints its pages while it scrolls.
    mutable std::map<int, std::vector<QRectF>> m_marksOfPage;
    int m_currentMatch = -1;
    QString m_query;
    PageView *m_view = nullptr;
    QSplitter *m_splitter = nullptr;
    QTabWidget *m_panel = nullptr;
    ThumbnailView *m_thumbnails = nullptr;
    OutlineView *m_outline = nullptr;
    QAction *m_panelAction = nullptr;
    QSpinBox *m_pageField = nullptr;
    QLabel *m_pageCountLabel = nullptr;
    QLineEdit *m_searchField = nullptr;
    QLabel *m_searchResult = nullptr;
};

// Shows the preview modally; returns when the user closes it.
void showPreview(const PreparedDocument &document, PreviewServices services, QWidget *parent = nullptr);

} // namespace engine

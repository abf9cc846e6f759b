#include "engine/ui/previewdialog.h"

#include "engine/paint/pagepainter.h"
#include "engine/ui/pageview.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace engine {
namespace {

QPageLayout pageLayoutOf(const PreparedPage &page)
{
    const QPageSize size(page.sizeMm, QPageSize::Millimeter);
    return QPageLayout(
        size, page.sizeMm.width() > page.sizeMm.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

} // namespace

PreviewDialog::PreviewDialog(const PreparedDocument &document, PreviewServices services, QWidget *parent)
    : QDialog(parent), m_document(document), m_services(std::move(services)),
      m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setWindowTitle(document.title.isEmpty() ? tr("Vorschau") : tr("Vorschau – %1").arg(document.title));
    setModal(true);
    if (!m_services.askSaveFileName)
        m_services.askSaveFileName = [this](const QString &extension) {
            const QString filter =
                extension == u"pdf" ? tr("PDF-Dateien (*.pdf)") : tr("RTF-Dateien (*.rtf)");
            QString name = QFileDialog::getSaveFileName(this, tr("Exportieren"),
                                                        m_document.title + u'.' + extension, filter);
            if (!name.isEmpty() && !name.endsWith(u'.' + extension, Qt::CaseInsensitive))
                name += u'.' + extension;
            return name;
        };
    if (!m_services.showError)
        m_services.showError = [this](const QString &message) {
            QMessageBox::warning(this, tr("Export"), message);
        };

    m_printer->setFullPage(true);
    if (!document.pages.empty())
        m_printer->setPageLayout(pageLayoutOf(document.pages.front()));
    m_view = new PageView(document, this);
    connect(m_view, &PageView::currentPageChanged, this, &PreviewDialog::updatePageLabel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    addToolBar();
    layout->addWidget(m_view, 1);
    resize(1000, 1000);
    m_view->fitToWidth();
    updatePageLabel();
}

PreviewDialog::~PreviewDialog() = default;

void PreviewDialog::addToolBar()
{
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The button shows the short text; the full German name is its tooltip.
    auto add = [&](const QString &text, const QString &shortText, const QKeySequence &key, auto slot) {
        QAction *action = bar->addAction(text);
        action->setIconText(shortText);
        action->setToolTip(key.isEmpty()
                               ? text
                               : QStringLiteral("%1 (%2)").arg(text, key.toString(QKeySequence::NativeText)));
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(tr("Erste Seite"), QStringLiteral("«"), QKeySequence(Qt::CTRL | Qt::Key_Home),
        &PreviewDialog::goToFirstPage);
    add(tr("Vorherige Seite"), QStringLiteral("‹"), QKeySequence(Qt::Key_PageUp),
        &PreviewDialog::goToPreviousPage);
    m_pageLabel = new QLabel(bar);
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(m_pageLabel);
    add(tr("Nächste Seite"), QStringLiteral("›"), QKeySequence(Qt::Key_PageDown),
        &PreviewDialog::goToNextPage);
    add(tr("Letzte Seite"), QStringLiteral("»"), QKeySequence(Qt::CTRL | Qt::Key_End),
        &PreviewDialog::goToLastPage);
    bar->addSeparator();
    add(tr("Vergrößern"), QStringLiteral("+"), QKeySequence::ZoomIn, [this] { m_view->zoomIn(); });
    add(tr("Verkleinern"), QStringLiteral("−"), QKeySequence::ZoomOut, [this] { m_view->zoomOut(); });
    add(tr("Seitenbreite"), tr("Breite"), QKeySequence(), [this] { m_view->fitToWidth(); });
    add(tr("Ganze Seite"), tr("Ganze Seite"), QKeySequence(), [this] { m_view->fitInView(); });
    bar->addSeparator();
    add(tr("Drucken …"), tr("Drucken …"), QKeySequence::Print, &PreviewDialog::printDocument);
    add(tr("Seite einrichten …"), tr("Einrichten …"), QKeySequence(), &PreviewDialog::setUpPage);
    bar->addSeparator();
    add(tr("PDF-Export …"), tr("PDF …"), QKeySequence(), [this] {
        exportTo(QStringLiteral("pdf"));
    })->setEnabled(bool(m_services.pdfExporter));
    add(tr("Word-Export (RTF) …"), tr("Word …"), QKeySequence(), [this] {
        exportTo(QStringLiteral("rtf"));
    })->setEnabled(bool(m_services.rtfExporter));
    bar->addSeparator();
    add(tr("Schließen"), tr("Schließen"), QKeySequence(Qt::Key_Escape), &QDialog::accept);
    layout()->addWidget(bar);
}

void PreviewDialog::printDocument()
{
    // The printer of the dialog, so that a page setup made before applies.
    QPrinter &printer = *m_printer;
    printer.setDocName(m_document.title);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int count = int(m_document.pages.size());
    const int first = printer.fromPage() > 0 ? printer.fromPage() - 1 : 0;
    const int last = printer.toPage() > 0 ? std::min(printer.toPage(), count) - 1 : count - 1;
    QPainter painter;
    for (int index = first; index <= last; ++index) {
        if (index == first) {
            if (!painter.begin(&printer)) {
                m_services.showError(tr("Der Drucker konnte nicht angesprochen werden."));
                return;
            }
        } else {
            printer.newPage();
        }
        painter.save();
        scalePainterToUnits(painter, printer);
        paintPreparedPage(painter, m_document.pages[index], index, count);
        painter.restore();
    }
    painter.end();
}

void PreviewDialog::setUpPage()
{
    // The paper of the printer; the pages keep the size they were made for.
    QPageSetupDialog dialog(m_printer.get(), this);
    dialog.exec();
}

void PreviewDialog::exportTo(const QString &extension)
{
    const DocumentExporter &exporter = extension == u"pdf" ? m_services.pdfExporter : m_services.rtfExporter;
    if (!exporter)
        return;
    const QString path = m_services.askSaveFileName(extension);
    if (path.isEmpty())
        return;
    const ExportResult result = exporter(m_document, path);
    if (!result.ok)
        m_services.showError(result.errorMessage);
}

int PreviewDialog::currentPage() const
{
    return m_view->currentPage();
}

int PreviewDialog::pageCount() const
{
    return m_view->pageCount();
}

QString PreviewDialog::pageLabelText() const
{
    return m_pageLabel->text();
}

void PreviewDialog::updatePageLabel()
{
    m_pageLabel->setText(tr("Seite %1 von %2").arg(m_view->currentPage()).arg(m_view->pageCount()));
}

void PreviewDialog::goToFirstPage()
{
    m_view->setCurrentPage(1);
    updatePageLabel();
}

void PreviewDialog::goToPreviousPage()
{
    m_view->setCurrentPage(std::max(1, m_view->currentPage() - 1));
    updatePageLabel();
}

void PreviewDialog::goToNextPage()
{
    m_view->setCurrentPage(std::min(m_view->pageCount(), m_view->currentPage() + 1));
    updatePageLabel();
}

void PreviewDialog::goToLastPage()
{
    m_view->setCurrentPage(m_view->pageCount());
    updatePageLabel();
}

void showPreview(const PreparedDocument &document, PreviewServices services, QWidget *parent)
{
    PreviewDialog dialog(document, std::move(services), parent);
    dialog.exec();
}

} // namespace engine

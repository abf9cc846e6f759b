/*
 * Preview picture label that paints its pixmap itself, scaled to fit the contents rectangle with
 * its proportions kept and centred. showPictureLarge puts one of these views into a modal dialog
 * sized from the screen.
 */
#include "forms/pictureview.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

PictureView::PictureView(QWidget *parent) : QLabel(parent)
{
    // With Ignored the layout does not grow the label to the pixmap's size, so a large picture
    // cannot push the window wider.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

QSize PictureView::sizeHint() const
{
    return {120, 120};
}

QSize PictureView::minimumSizeHint() const
{
    return {16, 16};
}

void PictureView::paintEvent(QPaintEvent *)
{
    const QPixmap picture = pixmap();
    if (picture.isNull())
        return;
    // Device-independent size, so a pixmap with a device pixel ratio above 1 is not drawn twice as
    // large; e.g. a 400x300 picture in a 200x200 rectangle becomes 200x150, with 25 px free above
    // and below.
    QSize size = picture.deviceIndependentSize().toSize();
    size.scale(contentsRect().size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), size);
    target.moveCenter(contentsRect().center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture);
}

void PictureView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Only a left double-click on a shown picture signals; the base handler still runs for every
    // double-click.
    if (!pixmap().isNull() && event->button() == Qt::LeftButton)
        emit doubleClicked();
    QLabel::mouseDoubleClickEvent(event);
}

void showPictureLarge(const QPixmap &picture, const QString &title, QWidget *parent)
{
    if (picture.isNull())
        return;
    QDialog dialog(parent);
    dialog.setWindowTitle(title);
    auto *layout = new QVBoxLayout(&dialog);
    auto *view = new PictureView(&dialog);
    view->setPixmap(picture);
    layout->addWidget(view);
    // As large as most of the screen, in the picture's proportions.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // E.g. 1000x500 on an available 1920x1040 screen: limit 1536x832, scaled to 1536x768; without
    // a screen the picture's own size stays, and the window is never smaller than 320x240.
    QSize size = picture.deviceIndependentSize().toSize();
    if (screen)
        size.scale(screen->availableGeometry().size() * 0.8, Qt::KeepAspectRatio);
    dialog.resize(size.expandedTo(QSize(320, 240)));
    dialog.exec();
}

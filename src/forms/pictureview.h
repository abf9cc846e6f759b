#pragma once

#include <QLabel>

// A preview picture: drawn as large as its place allows, keeping its
// proportions, sharp on screens with scaling. A double-click asks for the
// picture to be shown large.
class PictureView : public QLabel {
    Q_OBJECT
public:
    explicit PictureView(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

// Shows a picture in a window of its own, as large as the screen allows.
void showPictureLarge(const QPixmap &picture, const QString &title, QWidget *parent);

/*
 * Centres a window on the available area of its screen, either once or on every Show through an
 * event filter owned by the window. The filter centres at once and again on the next event-loop
 * pass, after the window system has given the window its frame.
 */
#include "forms/formgeometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

void centreOnScreen(QWidget *window)
{
    // Before it is placed a window may not report a screen; with no primary screen either nothing
    // is moved.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = window->frameGeometry();
    // moveCenter keeps the frame's size; availableGeometry leaves out areas such as task bars.
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

namespace {

class CentreOnShow : public QObject {
public:
    explicit CentreOnShow(QWidget *window) : QObject(window) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            auto *window = static_cast<QWidget *>(watched);
            centreOnScreen(window);
            // The zero-delay timer runs after pending events; QPointer skips the call if the
            // window is deleted meanwhile, and the visibility test skips one hidden again.
            QTimer::singleShot(0, this, [window = QPointer<QWidget>(window)] {
                if (window && window->isVisible())
                    centreOnScreen(window);
            });
        }
        // Returning false lets the Show event go on to the window unchanged.
        return false;
    }
};

} // namespace

void centreWhenShown(QWidget *window)
{
    // The filter's parent is the window, so it is deleted together with it.
    window->installEventFilter(new CentreOnShow(window));
    centreOnScreen(window);
}

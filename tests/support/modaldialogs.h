#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

// Acts on the next modal dialog once its exec() has started. A dialog that is
// still open after the action is rejected, so a failing test never hangs.
inline void whenModalOpens(std::function<void(QDialog &)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no modal dialog is open";
            return;
        }
        // Focus moves only inside the active window; make the dialog active
        // as a window manager would when it opens.
        dialog->activateWindow();
        for (int i = 0; i < 100 && QApplication::activeWindow() != dialog; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

} // namespace testsupport

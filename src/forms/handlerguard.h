#pragma once

#include "app/errors.h"
#include "app/userdialogs.h"

#include <exception>
#include <utility>

// Runs an event handler; an error that ends the command is shown to the user
// and the window stays usable (exceptions must never cross Qt's event loop).
template <typename Fn>
void guarded(UserDialogs &dialogs, Fn &&handler)
{
    try {
        std::forward<Fn>(handler)();
    } catch (const CommandError &e) {
        dialogs.information(e.message());
    } catch (const std::exception &e) {
        dialogs.information(QString::fromLocal8Bit(e.what()));
    }
}

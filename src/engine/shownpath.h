#pragma once

#include <QString>

namespace engine {

// A path as a message shows it: without the "." and ".." and doubled
// separators that joining folders and names leaves behind
// ("…/bin/../reports/", "…//customRTFs"), with the system's separators.
// The file it names is the same; empty stays empty.
QString shownPath(const QString &path);

} // namespace engine

/*
 * Cleans a path and gives it native separators, leaving empty paths empty.
 */
#include "engine/shownpath.h"

#include <QDir>

namespace engine {

QString shownPath(const QString &path)
{
    return path.isEmpty() ? path : QDir::toNativeSeparators(QDir::cleanPath(path));
}

} // namespace engine

#pragma once

#include <QString>

namespace engine {

// Whether another program holds path open so that it cannot be replaced:
// on Windows a PDF viewer or Word keeps the file it shows open without
// letting others delete or rename it, and the new file cannot take its place
// until it is closed there. Elsewhere files are never locked this way, and
// the answer is always false.
bool fileIsInUseElsewhere(const QString &path);

} // namespace engine

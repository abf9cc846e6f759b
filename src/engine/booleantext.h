#pragma once

#include <QStringView>
#include <optional>

namespace engine {

// A yes-or-no setting as people write it into settings files, templates and
// the environment: "true", "yes", "on", "1" and "false", "no", "off", "0",
// in any letter case and with blanks around; nullopt for anything else, so
// that each reader keeps its own default (or error) for a word it does not
// know. Every reader of such a value goes through here, so that "false"
// never means one thing in one file and the opposite in another.
std::optional<bool> booleanFromText(QStringView text);

} // namespace engine

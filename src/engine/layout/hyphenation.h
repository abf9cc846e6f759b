#pragma once

#include <QString>
#include <QStringView>
#include <vector>

// German hyphenation with the hyphen-de patterns (libhyphen). The patterns
// are read once per run, from the file shipped with the program; each word's
// break points are kept once found, so a report hyphenates every distinct
// word once however often it stands.
namespace engine {

// Where the pattern file is looked for: beside the program (Windows: the
// installation folder), in hyphen/ of the installation (a staged build:
// bin/../hyphen) or in share/brixtal/hyphen (a Unix installation:
// bin/../share/brixtal/hyphen). Tests name the file themselves. Takes effect
// before the first word is hyphenated.
void setHyphenationPatternFile(const QString &path);
QStringList hyphenationPatternCandidates();

// Whether the patterns could be loaded. Without them nothing is hyphenated
// (a run warns once that its texts are set without hyphenation).
bool hyphenationAvailable();

// The places inside word (lower- or title-case letters of Latin-1, as
// written) where the patterns allow a break: indexes of the letters a
// hyphen may stand before, ascending; empty without patterns. Which words
// are hyphenated at all is decided by the caller (typography.h).
std::vector<int> wordBreakPoints(QStringView word);

} // namespace engine

#pragma once

#include <QFont>
#include <QString>

// Font names as RTF font tables give them, made fit for finding an
// installed font.
namespace engine::rtf {

// The family without the character-set suffix that old Windows versions
// added to a font's name ("Times New Roman CYR", "Arial CE", "Courier New
// Baltic"): no font is installed under such a name, so it would fall back
// to a font of another kind instead of the one it names.
QString withoutCharsetSuffix(const QString &family);

// The kind of font a font table entry asks for where its family is not
// installed: \froman a serif, \fswiss a sans-serif, \fmodern a monospaced
// font; AnyStyle leaves the choice to the system.
QFont::StyleHint styleHintOfFamilyKind(QByteArrayView word);

} // namespace engine::rtf

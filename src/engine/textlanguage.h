#pragma once

#include <QString>
#include <QStringView>

// Which language a piece of text is in, for the PDF's /Lang: what a word
// processor's RTF says (\langN, a Windows language number), or, where the
// source says nothing, what the script of the text tells (Thai is Thai,
// Hangul Korean).
namespace engine {

// The BCP 47 tag of a Windows language number (1031 -> "de-DE"); empty for
// numbers this table does not know and for 1024 ("no language").
QString languageOfLcid(int lcid);

// The language the letters of text are written in, where their script
// tells it ("th" for Thai); empty for Latin text, whose language the script
// does not tell, and for text without letters.
QString languageOfScript(QStringView text);

} // namespace engine

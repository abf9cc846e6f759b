#pragma once

#include "engine/rtf/rtfcontrolwords.h"

#include <QString>
#include <map>

// Internal to the RTF reader. The paragraph styles of a {\stylesheet ...}
// as far as the text's structure needs them: which style makes a heading,
// and of which level. Word, LibreOffice and most writers mark a heading by
// its style alone ("\s1" in the text, "heading 1" or "\outlinelevel0" in the
// style sheet), so without this a custom text's headings would read as
// plain paragraphs in a tagged PDF and in Word's navigation pane.
namespace engine::rtf {

class StyleSheet {
public:
    // A control word inside the style sheet; \s, \cs, \ds, \ts and
    // \outlinelevel describe the entry being read.
    void controlWord(Word word, int parameter);
    // Text of the style sheet: the entry's name, ended by ";".
    void appendText(const QString &text);
    // The group of an entry ended (an entry whose name lacks ";" still counts).
    void entryEnded();

    // The outline level (0 for a first-level heading) that paragraphs of
    // paragraph style number take, or -1 for body text.
    int outlineLevelOf(int style) const;

private:
    void commit();

    std::map<int, int> m_outlineLevels; // paragraph style -> outline level
    int m_style = 0;                    // \s of the entry; 0 when it has none ("Normal")
    bool m_paragraphStyle = true;       // not a character, section or table style
    int m_outlineLevel = -1;
    QString m_name;
    bool m_pending = false;
};

} // namespace engine::rtf

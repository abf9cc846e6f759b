#pragma once

#include "engine/rtf/rtfcodepage.h"
#include "engine/rtf/rtfcontrolwords.h"
#include "engine/rtf/rtfdocumentbuilder.h"
#include "engine/rtf/rtffontname.h"
#include "engine/rtf/rtfpicture.h"
#include "engine/rtf/rtfreader.h"
#include "engine/rtf/rtfreaderstate.h"
#include "engine/rtf/rtfstylesheet.h"
#include "engine/rtf/rtfsymbolfont.h"
#include "engine/rtf/rtftokenizer.h"

#include <QStringList>
#include <map>
#include <set>
#include <vector>

// The RTF reader's state machine: it follows groups and control words and
// passes text, paragraphs, rows and pictures to the DocumentBuilder. The
// control words are handled in rtfparserwords.cpp, the flow of text and
// paragraphs in rtfparser.cpp.
namespace engine::rtf {

// Sizes outside these bounds are taken as the nearest bound: Qt cannot
// shrink smaller text for sub- and superscript, and a letter must fit the
// page it is printed on: at 400 pt a wide capital still fits the text width
// of an A4 page (Word allows 1638 pt, which draws beyond the page).
constexpr qreal kMinFontSizePt = 2;
constexpr qreal kMaxFontSizePt = 400;

struct FontEntry {
    QString family;
    int codePage = 0;    // 0 = the document's code page
    QString alternative; // \falt: used where family is not installed
    QFont::StyleHint styleHint = QFont::AnyStyle; // \froman, \fswiss, \fmodern
};

class Parser {
public:
    Parser(QTextDocument &document, const engine::RtfReadOptions &options)
        : m_options(options), m_builder(document)
    {
    }

    // Reads the whole input, however deep its groups nest.
    void run(QByteArrayView rtf);
    // What the input held but could not be read, in German, each once.
    const QStringList &damage() const { return m_damage; }
    // The picture formats met that are shown as a note only ("WMF", "EMF").
    const QStringList &unsupportedPictures() const { return m_unsupported; }

private:
    void noteDamage(const QString &what);
    // Groups that change nothing (mail programs nest thousands of them)
    // share the state of the group around them: a level is copied only
    // when a control word changes it, so depth costs no memory by itself.
    struct GroupLevel {
        GroupState state;
        size_t repeats = 0; // further groups that share this state
    };
    // The state of the innermost group, to read.
    const GroupState &state() const { return m_groups.back().state; }
    // The state of the innermost group, to change.
    GroupState &top();
    void openGroup();
    GroupState closeGroup();
    void controlWord(const Token &token);
    void controlSymbol(char symbol);
    void destinationWord(Word word, bool ignorable);
    void fontTableWord(Word word, const Token &token);
    bool characterWord(Word word, const Token &token);
    void formatWord(Word word, const Token &token);
    void groupEnded(const GroupState &ended);

    void commitFont();
    void appendBytes(QByteArrayView bytes);
    void appendText(const QString &text);
    void flushBytes();
    void flushRun();
    // Rows of tables deeper than depth that no \row or \nestrow ended end here.
    void prepareTarget(int depth);
    QTextCharFormat charFormat() const;
    // The table depth of the current paragraph: 0 body text, 1 a table cell, ...
    int tableDepth() const;
    int codePage() const;
    const FontEntry *currentFont() const;
    SymbolFont currentSymbolFont() const;
    ListMembership listMembership() const;
    void endParagraph();
    // Ends the current paragraph where it holds text, so that what follows starts a paragraph of its own.
    void breakParagraphWithContent();
    void endCell(int depth);
    void endRow(int depth);
    void rowDefaults();
    void describeBorder(Word word, int parameter);
    void noteWord(Word word);
    void noteEnded();
    void appendNotes();
    void finish();

    const engine::RtfReadOptions &m_options;
    DocumentBuilder m_builder;
    std::vector<GroupLevel> m_groups;
    size_t m_depth = 0;      // groups open, the shared ones included
    bool m_starSeen = false; // "\*": the next control word starts an ignorable destination
    int m_skip = 0;          // fallback characters of \u still to drop
    QByteArray m_bytes;      // undecoded text in the current code page
    QString m_run;           // decoded body text in the current character format
    int m_documentCodePage = kWindows1252;
    int m_defaultFont = 0;
    std::map<int, FontEntry> m_fonts;
    int m_fontNumber = 0; // the font table entry being read
    QString m_fontName;
    QString m_fontAlternative;
    int m_fontCodePage = 0;
    QFont::StyleHint m_fontStyleHint = QFont::AnyStyle;
    std::vector<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;
    QString m_listLabel;
    // Multi-level numbers ("2.1.") have no Qt list style: such a label is
    // printed as the source wrote it, as text before the paragraph's own,
    // and so are the later items of its list.
    bool m_labelIsText = false;
    std::set<int> m_textLabelLists; // \ls numbers
    // The row definitions of each table depth, and the depth the last \trowd began.
    std::vector<RowDefinition> m_rowDefinitions = std::vector<RowDefinition>(kMaxTableDepth + 1);
    int m_definedDepth = 1;
    VerticalText m_nextCellText = VerticalText::None;
    // The lines of the cell whose \cellx comes next, and the edge (of that
    // cell, of the row or of a paragraph) the border words describe now.
    CellBorders m_nextCellBorders;
    CellMerge m_nextCellHorizontal = CellMerge::None;
    CellMerge m_nextCellVertical = CellMerge::None;
    Word m_borderEdge = Word::Unknown;
    // Between \trowd and \row text belongs to the row even where a writer
    // left out \intbl.
    bool m_rowOpen = false;
    PictureData m_picture;
    QString m_propertyName; // of the picture property being read
    QString m_propertyValue;
    StyleSheet m_styles;
    QStringList m_damage;
    QStringList m_unsupported;
    size_t m_pictureDepth = 0;
    // Footnotes and endnotes, printed at the end of the text with the
    // numbers they have in the source; their marks stay in the text.
    struct Note {
        bool endnote = false;
        QString label;
        QString text;
    };
    std::vector<Note> m_notes;
    QString m_fieldInstruction; // of the field being read
    FormFieldState m_formField; // of the field being read
    size_t m_noteDepth = 0;
    int m_footnotes = 0;
    int m_endnotes = 0;
    bool m_endnotesRoman = false;
    // \chftn in the text: the mark of the note that follows, written when
    // that note has ended and its kind and number are known.
    bool m_markPending = false;
    QTextCharFormat m_markFormat;
    int m_markDepth = 0;
    bool m_shapeTextRead = false; // the shape being read had a text box
};

} // namespace engine::rtf

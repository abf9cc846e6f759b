#pragma once

#include "engine/rtf/rtfcodepage.h"
#include "engine/rtf/rtfcontrolwords.h"
#include "engine/rtf/rtfdocumentbuilder.h"
#include "engine/rtf/rtfpicture.h"
#include "engine/rtf/rtfreader.h"
#include "engine/rtf/rtfreaderstate.h"
#include "engine/rtf/rtftokenizer.h"

#include <map>
#include <vector>

// The RTF reader's state machine: it follows groups and control words and
// passes text, paragraphs, rows and pictures to the DocumentBuilder. The
// control words are handled in rtfparserwords.cpp, the flow of text and
// paragraphs in rtfparser.cpp.
namespace engine::rtf {

// Sizes outside these bounds are taken as the nearest bound: Qt cannot
// shrink smaller text for sub- and superscript, and larger is no text.
constexpr qreal kMinFontSizePt = 2;
constexpr qreal kMaxFontSizePt = 1638;

struct FontEntry {
    QString family;
    int codePage = 0;    // 0 = the document's code page
    QString alternative; // \falt: used where family is not installed
};

class Parser {
public:
    Parser(QTextDocument &document, const engine::RtfReadOptions &options)
        : m_options(options), m_builder(document)
    {
    }

    // Reads the whole input; returns false when the groups nest deeper than allowed.
    bool run(QByteArrayView rtf);

private:
    GroupState &top() { return m_groups.back(); }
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
    void prepareTarget(bool inTable);
    QTextCharFormat charFormat() const;
    bool inTable() const { return m_groups.back().para.inTable || m_rowOpen; }
    int codePage() const;
    ListMembership listMembership() const;
    void endParagraph();
    void endCell();
    void endRow();
    void finish();

    const engine::RtfReadOptions &m_options;
    DocumentBuilder m_builder;
    std::vector<GroupState> m_groups;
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
    std::vector<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorSet = false;
    QString m_listLabel;
    std::vector<int> m_cellEdges;
    // Between \trowd and \row text belongs to the row even where a writer
    // left out \intbl.
    bool m_rowOpen = false;
    PictureData m_picture;
    size_t m_pictureDepth = 0;
};

} // namespace engine::rtf

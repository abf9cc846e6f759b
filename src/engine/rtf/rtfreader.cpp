#include "engine/rtf/rtfreader.h"

#include "engine/layout/textparts.h"
#include "engine/rtf/rtfparser.h"

#include <QTextCursor>
#include <QTextDocument>

namespace engine {

namespace {

bool looksLikeRtf(const QByteArray &rtf)
{
    qsizetype i = 0;
    while (i < rtf.size() && (rtf[i] == ' ' || rtf[i] == '\t' || rtf[i] == '\r' || rtf[i] == '\n'))
        ++i;
    return rtf.mid(i, 5) == "{\\rtf";
}

} // namespace

RtfReadResult readRtf(const QByteArray &bytes, QTextDocument &document, const RtfReadOptions &options)
{
    document.clear();
    RtfReadResult result;
    if (!looksLikeRtf(bytes)) {
        result.errorText = QStringLiteral("Die Datei ist kein RTF-Dokument.");
        return result;
    }
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    {
        // One edit block for the whole reading: outside one, every inserted
        // run lays its paragraph out again to place the cursor, and a
        // paragraph of many formatted runs costs the square of their number.
        QTextCursor edit(&document);
        edit.beginEditBlock();
        rtf::Parser parser(document, options);
        parser.run(bytes);
        result.damage = parser.damage();
        result.unsupportedPictures = parser.unsupportedPictures();
        // Cut here, before the text is copied anywhere: copying a paragraph
        // of millions of characters costs more than its length.
        splitLongParagraphs(document);
        edit.endEditBlock();
    }
    document.setUndoRedoEnabled(undo);
    result.ok = true;
    return result;
}

} // namespace engine
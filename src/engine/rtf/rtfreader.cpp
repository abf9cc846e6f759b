#include "engine/rtf/rtfreader.h"

#include "engine/rtf/rtfparser.h"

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
        rtf::Parser parser(document, options);
        parser.run(bytes);
    }
    document.setUndoRedoEnabled(undo);
    result.ok = true;
    return result;
}

} // namespace engine
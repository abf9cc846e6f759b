#pragma once

#include <QString>

class QTextCursor;

namespace engine {

// Inserts a memo text at the cursor. Line breaks ("\r\n", "\n", "\r") start
// a new paragraph. With html, the tags b, i, u, sub, sup and br (any case,
// "<br/>" too) and the entities &amp; &lt; &gt; &quot; &apos; &nbsp; and &#N;
// are interpreted; any other "<" is text, as a designer typing "a < b"
// expects. Unbalanced tags are harmless: a closing tag without its opening
// one is ignored, an open tag lasts to the end of the text.
void insertMemoText(QTextCursor &cursor, const QString &text, bool html);

} // namespace engine

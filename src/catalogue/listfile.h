#pragma once

#include <QString>
#include <QStringList>

struct AppState;

// HTML lists as the measure files hold them: an item is the text between a
// "<li>" and the next "</li>" (items may span lines); everything outside the
// items is ignored. An item whose "</li>" is missing runs to the end of the text.
QStringList listItems(const QString &text);

// One item per line, each followed by CR LF. Numbered: "1   item" (number and
// three blanks) up to 9, "10 item" (number and one blank) from 10 on.
QString listToLines(const QString &text, bool numbered);

// The two lists of "TblKon.txt": the items before the first "</ul>" are the
// pros, the items after it the cons.
struct ProsCons {
    QStringList pros;
    QStringList cons;
};
ProsCons splitProsCons(const QString &text);

// Pros and cons of a measure, from its text folder (user folder first).
ProsCons readProsCons(const AppState &state, const QString &key);

// The construction layers of a measure ("ElAsSm.txt", user folder first) as
// numbered lines, trimmed: the text of the construction memo.
QString constructionListText(const AppState &state, const QString &key);

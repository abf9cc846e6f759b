/*
 * Turns a text-block file's lines into display text. Each line is classified by its markup and
 * converted on its own, then the joined text is trimmed, and the Report form adds subscript
 * markup. The read functions load and, with encoded data, decode the lines first.
 */
#include "catalogue/textblockreader.h"

#include "app/appstate.h"
#include "app/substitution.h"
#include "app/textfiles.h"
#include "app/userdialogs.h"

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// A heading line: the bold part and the two characters in front of "<b>"
// fall away, the closing tag becomes a line break. A bold part that is not
// closed on its line runs to the end of the line; a "</b>" standing before
// the "<b>" does not close it.
QString dropHeading(const QString &line, qsizetype bold)
{
    const qsizetype close = line.indexOf(QLatin1String("</b>"), bold);
    // bold - 2 drops the two characters before "<b>", and qMax covers a "<b>" near the line start.
    // For example, "ab<b>Titel</b> Rest" gives "" + "</b> Rest", which ends up as CR LF + " Rest".
    QString out = line.left(qMax<qsizetype>(0, bold - 2));
    // Without a closing tag, a lone "</b>" is appended so that the line still turns into a break.
    out += close < 0 ? QStringLiteral("</b>") : line.mid(close);
    out.remove(QLatin1String("<b>"));
    out.replace(QLatin1String("</b>"), kLineBreak);
    return out;
}

QString convertLine(QString line, TextBlockForm form)
{
    bool marked = false;
    // A paragraph tag blanks the whole line, including any text beside it, and marks it so that no
    // joining blank is added.
    if (line.contains(QLatin1String("<p>")) || line.contains(QLatin1String("</p>"))) {
        line.clear();
        marked = true;
    }
    line = trimControl(line);
    const qsizetype bold = line.indexOf(QLatin1String("<b>"));
    if (bold >= 0) {
        line = dropHeading(line, bold);
        marked = true;
    }
    if (line.contains(QLatin1String("<br>"))) {
        line = trimControl(line);
        line.replace(QLatin1String("<br>"), kLineBreak);
        marked = true;
    }
    // Running text gets a trailing blank so that consecutive lines join into one paragraph with a
    // space between them.
    if (!marked)
        line = trimControl(line) + QLatin1Char(' ');
    if (form == TextBlockForm::Preview)
        line += kLineBreak;
    return line;
}

void applyReportSymbols(QString &text)
{
    text.replace(QLatin1String("UAW"), QLatin1String("U<sub>AW</sub>"));
    text.replace(QLatin1String("UD"), QLatin1String("U<sub>D</sub>"));
    text.replace(QLatin1String("UG"), QLatin1String("U<sub>G</sub>"));
    text.replace(QLatin1String("(sd"), QLatin1String("(s<sub>d</sub>"));
    text.replace(QLatin1Char('['), QLatin1Char('('));
    text.replace(QLatin1Char(']'), QLatin1Char(')'));
}

} // namespace

QString convertTextBlock(const QStringList &lines, TextBlockForm form)
{
    QString result;
    for (const QString &line : lines)
        result += convertLine(line, form);
    // The joined text is trimmed again because the last running line ends in an added blank and
    // Preview lines end in CR LF.
    result = trimControl(result);
    if (form == TextBlockForm::Report)
        applyReportSymbols(result);
    return result;
}

std::optional<QString> tryReadTextBlock(const AppState &state, const QString &path, TextBlockForm form)
{
    auto lines = readAnsiLines(path);
    if (!lines)
        return std::nullopt;
    // Decoding comes before conversion, so markup is recognised only in the decoded text.
    if (state.encodedData)
        decodeLines(*lines);
    return convertTextBlock(*lines, form);
}

QString readTextBlock(const AppState &state, const QString &path, TextBlockForm form, UserDialogs &dialogs)
{
    if (auto text = tryReadTextBlock(state, path, form))
        return *text;
    dialogs.information(textFileOpenMessage(
        path, QStringLiteral("Die Vorschau der Datei ") + shownPath(path) + QStringLiteral(" kann nicht angezeigt werden.")));
    return {};
}

/*
 * Builds the exact layouts the measure readers expect and writes them into a measure's user or
 * delivered folder. Pure builders turn memo text or grid rows into HTML-like content. The writers
 * resolve the file name, either from the text-block table or from a fixed measure file name, and
 * pass the content to writeMeasureFile. writeMeasureFile checks names and characters, picks the
 * folder through saveFolderOf, encodes when the data is encoded and reports the outcome. Line ends
 * are normalised to CR LF.
 */
#include "catalogue/textblockwriters.h"

#include "app/appstate.h"
#include "app/directories.h"
#include "app/substitution.h"
#include "app/textfiles.h"
#include "app/userdialogs.h"
#include "catalogue/costtable.h"
#include "catalogue/measurefolder.h"
#include "engine/ansi.h"

#include <QRegularExpression>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNotSaved = QStringLiteral(" Es wurde nichts gespeichert.");

// The memo's lines, whatever line ends the control hands over.
QStringList memoLines(const QString &text)
{
    QString t = text;
    // CR LF is folded first; folding lone CR first would turn each CR LF into two breaks. For
    // example, "a\r\nb\rc" gives "a", "b", "c".
    t.replace(kCrLf, QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A trailing break leaves an empty last element, and an empty text gives one empty line.
    return t.split(QLatin1Char('\n'));
}

QString withCrLf(const QString &text)
{
    return memoLines(text).join(kCrLf);
}

// The characters of text that a Windows-1252 file cannot hold, each once.
QString unstorableCharacters(const QString &text)
{
    QString found;
    for (const QChar c : text)
        if (ansi::byteOf(c.unicode()) < 0 && !found.contains(c))
            found += c;
    return found;
}

// The number the construction memo puts in front of a layer: "1   " up to 9,
// "10 " from 10 on (see listToLines). A line typed without one keeps its text,
// also when it starts with a figure such as "2 Lagen Bitumenbahn".
QString withoutDisplayNumber(const QString &line, int lineCount)
{
    // The number must start with 1 to 9 and be followed by at least one blank, so a leading zero
    // or a figure glued to text never matches.
    static const QRegularExpression numbered(QStringLiteral("^([1-9][0-9]*)( +)"));
    const QRegularExpressionMatch m = numbered.match(line);
    if (!m.hasMatch())
        return line;
    const int number = m.captured(1).toInt();
    const qsizetype blanks = m.capturedLength(2);
    // Below 10 the memo pads with three blanks, so fewer blanks mean typed text: "2 Lagen" stays,
    // while "2   Lagen" loses "2   ". From 10 on only one blank is shown, so the number must not
    // exceed the line count: in a 12-line memo "12 Lagen" is stripped, but "20 Lagen" is kept.
    const bool display = number < 10 ? blanks >= 3 : number <= lineCount;
    return display ? line.mid(m.capturedEnd(0)) : line;
}

// Writes one file of the measure and reports the outcome; the content is
// plain, encoded here with encoded data.
bool writeMeasureFile(const AppState &state, const QString &key, SaveTarget target, const QString &plainName,
                      const QString &content, UserDialogs &dialogs)
{
    // Both the key and the file name come from data files and become parts of the path, so each
    // must be a non-empty plain file name before anything is written.
    for (const QString &name : {key, plainName}) {
        if (name.isEmpty() || !isPlainFileName(name)) {
            dialogs.information(QStringLiteral("\"") + name +
                                QStringLiteral("\" ist kein gültiger Dateiname.") + kNotSaved);
            return false;
        }
    }
    // Checked before writing, so a refused text leaves the existing file untouched.
    const QString unstorable = unstorableCharacters(content);
    if (!unstorable.isEmpty()) {
        dialogs.information(
            QStringLiteral("Der Text enthält Zeichen, die nicht gespeichert werden können: ") + unstorable +
            QStringLiteral("\nBitte ersetzen Sie diese Zeichen.") + kNotSaved);
        return false;
    }
    // The target chooses between the user folder and the measure folder, and storedName gives the
    // name the file has on disk.
    const QString path = saveFolderOf(state, key, target) + state.storedName(plainName);
    const WriteOutcome outcome = writeTextFile(path, state.encodedData ? encodeText(content) : content);
    // The outcome message is shown on success and on failure alike; the return value only informs
    // the caller.
    dialogs.information(outcomeMessage(outcome));
    return outcome.ok;
}

// The file of a caption (first equal caption of the text-block table); a
// caption without one is refused, so that no other text block is overwritten.
QString fileOfCaption(const AppState &state, const QString &caption, UserDialogs &dialogs)
{
    // The refusal message is shown here, so callers only test the returned name for emptiness and
    // stop.
    const QString name = state.textBlocks.fileNameOf(caption);
    if (name.isEmpty())
        dialogs.information(QStringLiteral("Für den Textblock \"") + caption +
                            QStringLiteral("\" ist in der Datei \"dataset.ini\" keine Datei eingetragen.") +
                            kNotSaved);
    return name;
}

} // namespace

QString saveFolderOf(const AppState &state, const QString &key, SaveTarget target)
{
    return target == SaveTarget::User ? userFolderOf(state, key) : state.measureFolder(key);
}

QString isfpPageContent(const QString &memoText)
{
    // Trimming before the split keeps blank edge lines from producing stray "<br>"s, while inner
    // empty lines remain: "a\r\n\r\nb" becomes "a<br><br>b".
    return memoLines(trimControl(memoText)).join(QStringLiteral("<br>"));
}

QString sectionBlockContent(const QString &caption, const QString &text)
{
    const QString body = withCrLf(text);
    // Einleitung carries no heading. Every other section is wrapped so that the reader's rules
    // apply: the "<p>" lines give no text, and the bold caption becomes a line break.
    if (caption == QLatin1String("Einleitung"))
        return body;
    return QStringList{QStringLiteral("<p>"), QStringLiteral("<b>") + caption + QStringLiteral("</b>"),
                       QStringLiteral("<br>"), body, QStringLiteral("</p>")}
        .join(kCrLf);
}

QStringList constructionItems(const QString &memoText)
{
    const QStringList lines = memoLines(memoText);
    QStringList items;
    for (const QString &line : lines) {
        // Lines that are empty after trimming and number removal are dropped, so blank memo lines
        // add no layers; lines.size() still counts them for the display-number test.
        const QString item = trimControl(withoutDisplayNumber(trimControl(line), lines.size()));
        if (!item.isEmpty())
            items << item;
    }
    return items;
}

QString constructionListContent(const QString &memoText)
{
    QString content = QStringLiteral("<div id=\"beschriftung\">") + kCrLf +
                      QStringLiteral("  <ul class=\"legende\">") + kCrLf;
    for (const QString &item : constructionItems(memoText))
        content += QStringLiteral("    <li>") + item + QStringLiteral("</li>") + kCrLf;
    return content + QStringLiteral("  </ul>") + kCrLf + QStringLiteral("</div>");
}

QString prosConsContent(const QStringList &pros, const QStringList &cons)
{
    // Either list may be empty, in which case the table skeleton is still written with an empty
    // list.
    const auto itemLines = [](const QStringList &items) {
        QString lines;
        for (const QString &item : items) {
            const QString text = trimControl(item);
            if (!text.isEmpty())
                lines += QStringLiteral("<li>") + text + QStringLiteral("</li>") + kCrLf;
        }
        return lines;
    };
    const auto block = [](std::initializer_list<const char *> lines) {
        QString text;
        for (const char *line : lines)
            text += QString::fromUtf8(line) + kCrLf;
        return text;
    };
    return block({"<table cellspacing=\"0\" id=\"haupttabelle\">", "<tr>", "<th id=\"rahmen\">Vorteile</th>",
                  "<th>Nachteile</th>", "</tr>", "<tr>", "<td id=\"rahmen\">", "<ul class=\"positiv\">"}) +
           itemLines(pros) + block({"</ul>", "</td>", "<td>", "<ul class=\"negativ\">"}) + itemLines(cons) +
           block({"</ul>", "</td>", "</tr>"}) + QStringLiteral("</table>");
}

QString costTableContent(const QList<QStringList> &rows)
{
    QString content = QStringLiteral("<br>") + kCrLf + QStringLiteral("<table class=\"tabelle_baukosten\">");
    // Extra input rows or cells are dropped and missing ones written empty; for example, three
    // input rows give three filled rows and six rows of empty cells.
    for (int i = 0; i < kCostTableRows; ++i) {
        const bool header = i == 0;
        content += kCrLf + QStringLiteral("<tr>");
        for (int j = 0; j < kCostTableCells; ++j) {
            const QString cell = i < rows.size() && j < rows[i].size() ? rows[i][j] : QString();
            // The first cell of each row carries the wide-column id. Header cells use "<th", which
            // the table reader treats like "<td".
            content += kCrLf + (header ? QStringLiteral("<th") : QStringLiteral("<td")) +
                       (j == 0 ? QStringLiteral(" id =\"tabelle_baukosten_breit\">") : QStringLiteral(">")) +
                       cell + (header ? QStringLiteral("</th>") : QStringLiteral("</td>"));
        }
        content += kCrLf + QStringLiteral("</tr>");
    }
    return content + kCrLf + QStringLiteral("</table>") + kCrLf + QStringLiteral("<br>");
}

bool writeIsfpPage(const AppState &state, const QString &key, int page, const QString &memoText,
                   SaveTarget target, UserDialogs &dialogs)
{
    // Any page number other than 2 writes Kurzbeschreibung.
    const QString caption = page == 2 ? QStringLiteral("ZuBeachten") : QStringLiteral("Kurzbeschreibung");
    const QString name = fileOfCaption(state, caption, dialogs);
    // The short-circuit stops once fileOfCaption has shown its message, so one refusal gives
    // exactly one message.
    return !name.isEmpty() && writeMeasureFile(state, key, target, name, isfpPageContent(memoText), dialogs);
}

bool writeSectionBlock(const AppState &state, const QString &key, const QString &caption, const QString &text,
                       SaveTarget target, UserDialogs &dialogs)
{
    const QString name = fileOfCaption(state, caption, dialogs);
    // The text is trimmed before wrapping so that no blank lines stand at the edges of the section
    // body.
    return !name.isEmpty() && writeMeasureFile(state, key, target, name,
                                               sectionBlockContent(caption, trimControl(text)), dialogs);
}

bool writeConstructionList(const AppState &state, const QString &text, const QString &key, SaveTarget target,
                           UserDialogs &dialogs)
{
    // These files use fixed names from measurefiles rather than the text-block table, so no
    // caption lookup can refuse them.
    return writeMeasureFile(state, key, target, QLatin1String(measurefiles::constructionList),
                            constructionListContent(text), dialogs);
}

bool writeProsCons(const AppState &state, const QString &key, const QStringList &pros,
                   const QStringList &cons, SaveTarget target, UserDialogs &dialogs)
{
    return writeMeasureFile(state, key, target, QLatin1String(measurefiles::prosCons),
                            prosConsContent(pros, cons), dialogs);
}

bool writeCostTable(const AppState &state, const QString &key, const QList<QStringList> &rows,
                    SaveTarget target, UserDialogs &dialogs)
{
    // The report prints the sum as it stands in the file, so it is worked out here.
    const CostRowsForSaving saving = costRowsForSaving(rows);
    // An error from costRowsForSaving stops the save before any file is touched, and its text is
    // shown together with the nothing-saved note.
    if (!saving.error.isEmpty()) {
        dialogs.information(saving.error + kNotSaved);
        return false;
    }
    return writeMeasureFile(state, key, target, QLatin1String(measurefiles::costs),
                            costTableContent(saving.rows), dialogs);
}

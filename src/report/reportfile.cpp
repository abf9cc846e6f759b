/*
 * Writes and reads the report file. currentReportFileContents gathers the entry ID list from the
 * report tree and the title data and print options from the state. reportFileLines lays these out
 * as sectioned key=value lines, and writeReportFile makes each line single-line and replaces the
 * file atomically. Reading runs the other way: parseReportFile trims key names, refuses a file
 * with no known section or key, then checks the four integer keys in a fixed order before it takes
 * the entry list and the title data. takeReportFileSettings copies accepted contents into the
 * state, and readTitleFile fills only the title data from a start or defaults file.
 */
#include "report/reportfile.h"

#include "app/appstate.h"
#include "app/namevalues.h"
#include "app/printoptions.h"
#include "app/textfiles.h"
#include "report/reporttree.h"
#include "report/titledefaults.h"

namespace {

// The key names as written to disk. kItems and kTextBase are also the two names
// looksLikeReportFile accepts as a sign of a report file.
const QString kItems = QStringLiteral("Items");
const QString kContentChoice = QStringLiteral("Optionenauswahl");
const QString kLayout = QStringLiteral("Layout");
const QString kFontSize = QStringLiteral("Schriftgroesse");
const QString kTextBase = QStringLiteral("ISFP");
const QString kEntryList = QStringLiteral("Massnahmen");
// Written into [Anwendungsdaten] only; parseReportFile never reads it back.
const QString kProgramVersion = QStringLiteral("4.0.0");

// The program's integer conversion: an optional sign and decimal digits.
// Blanks around the number are forgiven, since a hand-edited file easily
// gets them and they change nothing about the value.
std::optional<int> strictInteger(const QString &text)
{
    // toInt with base 10 fails on an empty text, a fraction or trailing letters, so " 12 " gives
    // 12, while "12pt" and "1.5" give nullopt and the caller reports them as not an integer.
    const QString t = text.trimmed();
    bool ok = false;
    const int value = t.toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

// Blanks around a key name ("ISFP = 1", as people write INI files by hand)
// do not hide the key: the name is taken trimmed. The value keeps its text.
QStringList withTrimmedNames(const QStringList &lines)
{
    QStringList out;
    out.reserve(lines.size());
    for (const QString &line : lines) {
        // Only the first "=" splits, so "Name=a=b" keeps "=a=b" as its value. A line without "="
        // (a section header, a blank line) passes unchanged. " ISFP = 1" becomes "ISFP= 1", and
        // strictInteger trims the value's blank later.
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        out << (eq < 0 ? line : trimControl(line.left(eq)) + line.mid(eq));
    }
    return out;
}

// The program's own words, then which key of which file they are about.
QString notAnInteger(const QString &text, const QString &key, const QString &path)
{
    // shownPath formats the path for the user. The text between quotes is the raw value, before
    // any trimming.
    return QStringLiteral("'%1' ist kein gültiger Integerwert\n(Schlüssel \"%2\" der Berichtsdatei \"%3\")")
        .arg(text, key, shownPath(path));
}

// Neither a section nor a key of a report file: an empty file, a picture or
// a PDF chosen by mistake.
bool hasNothingOfAReportFile(const QStringList &lines, const QStringList &keys)
{
    // The first recognised section header or key line is enough to return false. Headers are
    // compared on the trimmed line, ignoring case. A key needs a non-empty name before "=" (eq >
    // 0).
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        for (const char *section : {"[Report]", "[Daten Titelseite]", "[Druckoptionen]"})
            if (trimmed.compare(QLatin1String(section), Qt::CaseInsensitive) == 0)
                return false;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq > 0 && keys.contains(line.left(eq), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

// One integer key of the file with the range it must lie in.
struct IntegerKey {
    const QString &key;
    int ReportFileContents::*field;
    int min, max;
    const char *allowed; // the allowed values, as the message explains them
};

} // namespace

// Recurses into each group, so only leaves contribute, in depth-first order. Leaves "A" and "B"
// under a subgroup give "A;B;", and a tree without leaves gives the empty text.
QString buildIdList(const MyTree &group)
{
    QString list;
    for (const TreeItem *child : group.childrenCopy()) {
        if (isGroup(child))
            list += buildIdList(static_cast<const MyTree &>(*child));
        else
            list += child->measureId() + QLatin1Char(';');
    }
    return list;
}

// fontSize is the current print size, not the size remembered per text base. textBase comes from
// the state's active text base.
ReportFileContents currentReportFileContents(const AppState &state, const MyTree &root)
{
    ReportFileContents c;
    c.items = buildIdList(root);
    c.title = state.title;
    c.contentChoice = state.print.contentChoice;
    c.layout = state.print.layout;
    c.fontSize = state.print.fontSize;
    c.textBase = state.activeTextBase;
    return c;
}

// 3 application lines, a blank, 2 report lines, a blank, the title header, 11 title lines, a
// blank, the print header, 4 options and a final empty line: 26 in all.
QStringList reportFileLines(const ReportFileContents &c)
{
    QStringList lines;
    lines << QStringLiteral("[Anwendungsdaten]") << QStringLiteral("Programmname=Marvek")
          << QStringLiteral("Programmversion=") + kProgramVersion << QString() << QStringLiteral("[Report]")
          << kItems + QLatin1Char('=') + c.items << QString() << QStringLiteral("[Daten Titelseite]");
    lines << titleKeyValueLines(c.title);
    lines << QString() << QStringLiteral("[Druckoptionen]")
          << kContentChoice + QLatin1Char('=') + QString::number(c.contentChoice)
          << kLayout + QLatin1Char('=') + QString::number(c.layout)
          << kFontSize + QLatin1Char('=') + QString::number(c.fontSize)
          << kTextBase + QLatin1Char('=') + QString::number(c.textBase) << QString();
    return lines;
}

ReportFileWrite writeReportFile(const QString &path, const ReportFileContents &contents)
{
    QStringList lines = reportFileLines(contents);
    ReportFileWrite result;
    // A value is one line: a line break inside it would cut the file apart.
    for (QString &line : lines)
        line = singleLineValue(line);
    // Every line ends with CR LF, the empty last one too.
    const WriteOutcome written =
        writeFileAtomically(path, toTextFileContent(lines.join(QLatin1Char('\n')) + QLatin1Char('\n')));
    if (!written.ok) {
        result.message = QStringLiteral("Die Berichtsdatei \"%1\" konnte nicht gespeichert werden.").arg(shownPath(path));
        // The reason is appended only when writeFileAtomically reported one.
        if (!written.reason.isEmpty())
            result.message += QStringLiteral("\nGrund: %1.").arg(written.reason);
        return result;
    }
    result.ok = true;
    return result;
}

// section() on a line without "=" returns the whole line, so the contains() test keeps a bare
// "Items" line from counting. Names are not trimmed here: " Items=x" does not match.
bool looksLikeReportFile(const QStringList &lines)
{
    for (const QString &line : lines) {
        const QString name = line.section(QLatin1Char('='), 0, 0);
        if (line.contains(QLatin1Char('=')) &&
            (name.compare(kItems, Qt::CaseInsensitive) == 0 || name.compare(kTextBase, Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

ReportFileReading parseReportFile(const QStringList &fileLines, const QString &path)
{
    // Names are trimmed before every later step, so both hasNothingOfAReportFile and findNameValue
    // see "ISFP" even when the file has " ISFP ".
    const QStringList lines = withTrimmedNames(fileLines);
    // In the order the values are taken when a report is loaded.
    const IntegerKey integers[] = {
        {kTextBase, &ReportFileContents::textBase, 0, 1, "0 für BBSR oder 1 für iSFP"},
        {kFontSize, &ReportFileContents::fontSize, kMinReportFontSize, kMaxReportFontSize, "4 bis 72 Punkt"},
        {kContentChoice, &ReportFileContents::contentChoice, 0, 3, "0 bis 3"},
        {kLayout, &ReportFileContents::layout, 0, 1, "0 für einspaltig oder 1 für zweispaltig"},
    };
    // Title keys are not in this list. A bare "rpOptions.txt"-style file, with title keys but no
    // section, is therefore refused here.
    if (hasNothingOfAReportFile(lines, {kItems, kTextBase, kFontSize, kContentChoice, kLayout}))
        return {std::nullopt, QStringLiteral("Die Datei \"%1\" ist keine Berichtsdatei: sie enthält keinen der "
                                             "Abschnitte [Report], [Daten Titelseite] und [Druckoptionen].")
                                  .arg(shownPath(path))};
    ReportFileContents c;
    // The first failing key ends the reading. With ISFP missing and Schriftgroesse=abc, only the
    // missing ISFP is reported.
    for (const IntegerKey &k : integers) {
        const std::optional<QString> found = findNameValue(lines, k.key);
        if (!found)
            return {std::nullopt, QStringLiteral("In der Berichtsdatei \"%1\" fehlt der Schlüssel \"%2\". Erlaubt ist %3.")
                                      .arg(shownPath(path), k.key, QString::fromUtf8(k.allowed))};
        const QString &text = *found;
        const std::optional<int> value = strictInteger(text);
        if (!value)
            return {std::nullopt, notAnInteger(text, k.key, path)};
        // Both bounds are inclusive: Layout 0 and 1 pass, Layout=2 fails, and a font size passes
        // from 4 to 72.
        if (*value < k.min || *value > k.max)
            return {std::nullopt, QStringLiteral("Die Berichtsdatei \"%1\" enthält einen ungültigen Wert: "
                                                 "%2=%3. Erlaubt ist %4.")
                                      .arg(shownPath(path), k.key, text.trimmed(), QString::fromUtf8(k.allowed))};
        // c is returned only after all four keys pass; on any error the partly filled c is
        // dropped.
        c.*k.field = *value;
    }
    // Items and the title values are not checked. A missing key yields whatever nameValue gives
    // for it.
    c.items = nameValue(lines, kItems);
    c.title = titleValuesFromLines(lines);
    return {c, {}};
}

ReportFileReading readReportFile(const QString &path)
{
    // An unreadable file gives no lines. textFileOpenMessage builds the error from the fallback
    // text.
    const auto lines = readKeyFileLines(path);
    if (!lines)
        return {std::nullopt, textFileOpenMessage(path, QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.")
                                                            .arg(shownPath(path)))};
    return parseReportFile(*lines, path);
}

QStringList reportEntryIds(const QString &idList)
{
    QStringList ids;
    // split() keeps empty parts, and these are dropped after trimControl, so " A;;B" gives ["A",
    // "B"].
    for (const QString &part : idList.split(QLatin1Char(';'))) {
        const QString id = trimControl(part);
        if (!id.isEmpty())
            ids << id;
    }
    return ids;
}

void takeReportFileSettings(AppState &state, const ReportFileContents &c)
{
    // The file's text base only selects which remembered font size is updated;
    // state.activeTextBase is not changed here. Any value other than Bbsr updates the iSFP size.
    PrintOptions &p = state.print;
    state.title = c.title;
    if (c.textBase == Bbsr)
        p.fontSizeBbsr = c.fontSize;
    else
        p.fontSizeIsfp = c.fontSize;
    p.contentChoice = c.contentChoice;
    p.layout = c.layout;
    p.fontSize = c.fontSize;
    // Runs last, on the layout set just before.
    applyLayout(p, p.layout);
}

QString readTitleFile(AppState &state, const QString &path)
{
    // An empty path falls back to the defaults file in the user directory.
    const QString file = path.isEmpty() ? titleDefaultsPath(state.dirs.user) : path;
    const auto lines = readKeyFileLines(file);
    if (!lines)
        return {};
    // All eleven fields are replaced. A key the file lacks empties its field rather than keeping
    // the old value.
    state.title = titleValuesFromLines(*lines);
    return nameValue(*lines, kEntryList);
}

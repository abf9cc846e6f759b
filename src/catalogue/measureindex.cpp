/*
 * Looks up the index file of selected measures, a list of "number=ID" lines, in both directions,
 * and reports numbers that stand twice. Each call reads the file anew and decodes it when the data
 * is encoded. A file that cannot be read, or an ID that is not a plain file name, ends the command
 * with a CommandError. For a repeated number only its first line counts, the same in both lookups.
 * Two fixed lists sort IDs into window and door measures and building-services measures.
 */
#include "catalogue/measureindex.h"

#include "app/appstate.h"
#include "app/errors.h"
#include "app/substitution.h"
#include "app/textfiles.h"

#include <QDir>
#include <QHash>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace {

QString indexPath(const AppState &state)
{
    return state.dirs.data + state.storedName(QLatin1String(files::selectedIndex));
}

QStringList loadIndex(const AppState &state)
{
    const QString path = indexPath(state);
    auto lines = readAnsiLines(path);
    if (!lines)
        throw CommandError(textFileOpenMessage(path, fileOpenError(path).message()));
    if (state.encodedData)
        decodeLines(*lines);
    return *lines;
}

struct IndexValue {
    QString id;
    qsizetype line = 0; // 1-based; 0 when no line matched
};

// The value of the first "name=value" line whose name matches, ignoring case.
IndexValue valueOf(const QStringList &lines, const QString &name)
{
    // The name is the text before the first "=" and is not trimmed, so "1 =f3" does not match 1;
    // the value keeps everything after it, any further "=" included.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq >= 0 && line.left(eq).compare(name, Qt::CaseInsensitive) == 0)
            return {line.mid(eq + 1), i + 1};
    }
    return {};
}

// An ID names the measure's folder in the data directory: one that would
// lead elsewhere ("../..") ends the command, naming the file and the line.
QString checkedId(const AppState &state, const IndexValue &value)
{
    if (!isPlainFileName(value.id))
        throw CommandError(QStringLiteral("In der Datei \"%1\", Zeile %2, steht die Kennung \"%3\". Eine Kennung "
                                          "ist der Name eines Ordners im Datenordner; diese wird nicht verwendet.")
                               .arg(shownPath(indexPath(state)))
                               .arg(value.line)
                               .arg(value.id));
    return value.id;
}

} // namespace

QString measureIdOf(const AppState &state, int number)
{
    // The number is written without leading zeros, so a line "01=f3" is never found for 1.
    return checkedId(state, valueOf(loadIndex(state), QString::number(number)));
}

int measureNumberOf(const AppState &state, const QString &measureId)
{
    const QStringList lines = loadIndex(state);
    // The value each number would get from measureIdOf (the first line whose
    // name matches), gathered in one pass: a long index costs no more than
    // reading it.
    QHash<QString, IndexValue> firstValues;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        // Case folding here matches the case-insensitive compare of valueOf, so both lookups agree
        // on which line comes first.
        const QString name = line.left(eq).toCaseFolded();
        if (!firstValues.contains(name))
            firstValues.insert(name, IndexValue{line.mid(eq + 1), i + 1});
    }
    // Numbers are tried upward from 1 to the count of lines, so the smallest number whose first
    // value equals the ID exactly (case-sensitive) wins; -1 when none does.
    for (int i = 1; i <= lines.size(); ++i) {
        const auto found = firstValues.constFind(QString::number(i));
        if (found != firstValues.constEnd() && found->id == measureId) {
            // A matching ID is still checked and may throw.
            checkedId(state, *found);
            return i;
        }
    }
    return -1;
}

QStringList duplicateIndexNumbers(const AppState &state)
{
    const QStringList lines = loadIndex(state);
    QHash<QString, qsizetype> firstLines;
    QStringList messages;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype eq = lines[i].indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString name = lines[i].left(eq).toCaseFolded();
        const auto first = firstLines.constFind(name);
        // With lines "3=a" and "3=b", the first records its line for 3 and the second is reported
        // as a repeat of it.
        if (first == firstLines.constEnd()) {
            firstLines.insert(name, i + 1);
            continue;
        }
        messages << QStringLiteral("In der Datei \"%1\", Zeile %2, steht die Nummer %3 ein zweites Mal (zuerst in "
                                   "Zeile %4); diese Zeile (\"%5\") wird nicht verwendet.")
                        .arg(shownPath(indexPath(state)))
                        .arg(i + 1)
                        .arg(lines[i].left(eq))
                        .arg(*first)
                        .arg(lines[i]);
    }
    return messages;
}

bool isWindowDoorMeasure(const QString &measureId)
{
    static const QStringList ids = {u"f1pvc"_s, u"f2holz"_s, u"f3"_s, u"f4daem"_s, u"f5"_s,
                                    u"f6um"_s,  u"f7nach"_s, u"f8"_s, u"f9"_s,     u"f10"_s};
    // The match is exact and case-sensitive against the ten listed IDs.
    return ids.contains(measureId);
}

bool isBuildingServicesMeasure(const QString &measureId)
{
    // Only the exact IDs "ab1" to "ab10" count; "ab01" or "AB1" do not.
    for (int i = 1; i <= 10; ++i)
        if (measureId == QStringLiteral("ab%1").arg(i))
            return true;
    return false;
}

/*
 * Pulls two U-value texts and a state text out of a measure's data files by fixed character
 * offsets. pos1, copy1 and charAt1 carry the 1-based arithmetic the layout is defined in, with 0
 * for "not found", and clip every part to the text. uValueTextOf finds the positions of "</b>" and
 * "<b>" tags and reads the subscript and value at set distances from them, removing some tags
 * first. stateTextOf reads after the first "alt" or "neu". The two wrappers only pick the file
 * through AppState and pass its text on.
 */
#include "catalogue/uvalues.h"

#include "app/appstate.h"
#include "app/textfiles.h"
#include "catalogue/measurefolder.h"

namespace {

// The thermal-data layout is defined by 1-based character positions, with 0
// for "not found"; these helpers keep that arithmetic and never read outside
// the text: a part that lies outside is empty.
qsizetype pos1(const QString &text, QLatin1String what)
{
    return text.indexOf(what) + 1;
}

QString copy1(const QString &text, qsizetype position, qsizetype count)
{
    // A start before the text shortens the count by the characters that lie outside it: position
    // -2, count 5 gives position 1, count 2.
    if (position < 1) {
        count += position - 1;
        position = 1;
    }
    // A zero or negative count, or a start past the end, gives an empty part; mid clips a count
    // that runs past the end.
    if (count <= 0 || position > text.size())
        return {};
    return text.mid(position - 1, count);
}

QString charAt1(const QString &text, qsizetype position)
{
    return copy1(text, position, 1);
}

void removeFirst(QString &text, QLatin1String what)
{
    // Only the first match is removed, found in any letter case.
    const qsizetype i = text.indexOf(what, 0, Qt::CaseInsensitive);
    if (i >= 0)
        text.remove(i, what.size());
}

QString subscripted(const QString &subscript, const QString &value)
{
    return trimControl(QStringLiteral("U<sub>") + trimControl(subscript) + QStringLiteral("</sub> ") + value);
}

} // namespace

QString uValueTextOf(const QString &thermalDataText, int which)
{
    static const QLatin1String bold("<b>"), boldEnd("</b>");
    QString t = thermalDataText;
    // When the first "<b>" comes before the first "</b>" and no "<br>" does, removing those three
    // characters makes e1 point at the last character of "</b>" in the stripped text. e1+6 then
    // skips the five characters that follow.
    const qsizetype e1 = pos1(t, boldEnd); // measured before the tags below are removed
    removeFirst(t, bold);
    t.remove(QLatin1String("<br>"));
    if (which == 0) {
        const qsizetype b2 = pos1(t, bold);
        // The value runs from e1+8 up to the character before the next "<b>": e1 = 10 and b2 = 30
        // give positions 18 to 29, twelve characters.
        return subscripted(copy1(t, e1 + 6, 2), copy1(t, e1 + 8, b2 - e1 - 8));
    }
    // Removing the first "</b>" and the second "<b>" makes e2 the second "</b>" and b3 the third
    // "<b>" of the original text, both measured on the same stripped text.
    removeFirst(t, boldEnd);
    removeFirst(t, bold);
    const qsizetype e2 = pos1(t, boldEnd);
    const qsizetype b3 = pos1(t, bold);
    // The subscript starts nine characters after the "<" of the second "</b>"; a missing tag makes
    // e2 zero and reads near the start.
    const QString a = charAt1(t, e2 + 9);
    const bool twoLetters = a == QLatin1String("A");
    const QString subscript = twoLetters ? a + charAt1(t, e2 + 10) : a;
    // Two letters plus one separator start the value at e2+12, one letter at e2+11; the count is
    // b3 - e2 - 12 in both cases.
    const qsizetype valueStart = twoLetters ? e2 + 12 : e2 + 11;
    return subscripted(subscript, copy1(t, valueStart, b3 - e2 - 12));
}

QString uValueText(const AppState &state, const QString &key, int which)
{
    // The thermal data is always read from the measure folder, never from the user folder.
    return uValueTextOf(state.readDataText(measureFolderFile(state, key, measurefiles::thermalData)), which);
}

QString stateTextOf(const QString &text, int which)
{
    // which 1 looks for "alt", every other value for "neu".
    const qsizetype p = pos1(text, QLatin1String(which == 1 ? "alt" : "neu"));
    // When the word is missing p is 0, so the text is still read from the seventh character on.
    const QString rest = copy1(text, p + 7, text.size());
    const qsizetype lt = rest.indexOf(QLatin1Char('<'));
    // Text with no "<" after the start gives an empty result.
    return lt < 0 ? QString() : rest.left(lt);
}

QString stateText(const AppState &state, const QString &key, int which)
{
    const QString name =
        state.textBlocks.fileNameOf(QStringLiteral("Abbildungen für Ausgangssituation + Sanierungsmaßnahme"));
    // The file is found by its caption in the text blocks, and its stored name is appended to the
    // measure folder.
    return stateTextOf(state.readDataText(state.measureFolder(key) + state.storedName(name)), which);
}

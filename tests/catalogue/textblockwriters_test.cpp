/*
 * Tests the writers that save text blocks, the construction list, pros and cons, and the cost
 * table. Each can write to a measure's user folder or to the measure folder itself (the
 * administrator target). WriterFixture builds measure awf1, plain or encoded, and finds each
 * written file through saveFolderOf and the state's stored name. Each write is read back with the
 * matching reader and its raw bytes are checked for line ends and characters. Other tests pin the
 * exact line layout, the trimming of construction list numbers, and the refusals that must write
 * nothing and never report success.
 */
#include "catalogue/textblockwriters.h"

#include "app/substitution.h"
#include "catalogue/costtable.h"
#include "catalogue/listfile.h"
#include "catalogue/measurefolder.h"
#include "catalogue/tablefile.h"
#include "catalogue/textblockreader.h"
#include "catalogue/userfolder.h"
#include "support/fakedialogs.h"
#include "support/measurefixture.h"
#include "support/testsupport.h"

#include <QDir>
#include <gtest/gtest.h>

using measurefixture::Installation;

namespace {

// The message each successful write shows; the tests count it to tell saves from refusals.
const QString kSaved = QStringLiteral("Datei erfolgreich gespeichert.");

// A measure with its user folder, plain or encoded, and the paths the writers meet.
struct WriterFixture {
    // Declared before state and key, so the installation exists before the constructor copies its
    // state.
    Installation inst;
    AppState state;
    QString key;
    FakeDialogs dialogs;

    // The state is taken only after writeMeasure, so it sees the measure's folder and files. The
    // key comes from that state.
    explicit WriterFixture(bool encoded) : inst(encoded)
    {
        measurefixture::writeMeasure(inst, QStringLiteral("awf1"), 3, false);
        state = inst.state();
        key = state.measureKey(QStringLiteral("awf1"));
    }
    QString stored(SaveTarget target, const QString &plainName) const
    {
        // Joins the folder chosen for the target with the name the state stores the plain file
        // name under, so the same call finds the file in plain and encoded installations.
        return saveFolderOf(state, key, target) + state.storedName(plainName);
    }
    QByteArray bytes(SaveTarget target, const QString &plainName) const
    {
        return measurefixture::readRaw(stored(target, plainName));
    }
    // The file's lines as plain text (decoded with encoded data).
    QStringList plainLines(SaveTarget target, const QString &plainName) const
    {
        // A file that cannot be read gives an empty list instead of failing here.
        QStringList lines = readAnsiLines(stored(target, plainName)).value_or(QStringList());
        if (state.encodedData)
            decodeLines(lines);
        return lines;
    }
    // Uses ASSERT inside a void member, so a failure ends only this helper. The calling test
    // carries on and its later checks fail.
    void makeUserFolder() { ASSERT_TRUE(ensureUserFolder(state, key, dialogs)); }
};

// Trailing blanks are invisible in the memo; the readers add one to running text lines.
QStringList withoutTrailingBlanks(const QString &text)
{
    // Splits at CR LF, the break the preview form uses, then strips trailing blanks from each
    // line.
    QStringList lines = text.split(QStringLiteral("\r\n"));
    for (QString &line : lines)
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
    return lines;
}

// Both save targets, so each writer is exercised against the user folder and the measure folder.
const SaveTarget kTargets[] = {SaveTarget::User, SaveTarget::Administrator};

} // namespace

TEST(TextBlockWriters, EveryWriterReadsBackPlainAndEncodedInBothTargets)
{
    // Windows-1252 specials (€ „ “ – ß ²) and the subscript markup the iSFP memo shows.
    const QString isfpMemo =
        QStringLiteral("Dämmung mit U<sub>AW</sub> ≈ 0,24 → „gut“ – 120 €/m²\r\n\r\nZweite Zeile.");
    // Removes " ≈ 0,24 →", which holds the two characters Windows-1252 cannot store. The €, „“, –
    // and ² that remain are all storable.
    const QString isfpStorable = QString(isfpMemo).remove(QStringLiteral(" ≈ 0,24 →"));
    const QString section = QStringLiteral("Erste Zeile mit 5 € – „Zitat“\nZweite Zeile, s<sub>d</sub>-Wert");
    const QStringList pros = {QStringLiteral("Vorteil 1 – günstig"), QString(), QStringLiteral("Vorteil 2"),
                              QString()};
    const QStringList cons = {QStringLiteral("Nachteil ß"), QString()};
    // A header row and three data rows of five cells each. The empty middle row must come back
    // empty in its place.
    QList<QStringList> costs = {{"Baukosen", "Von", "€ / Einheit", "Bis", "Einheit"},
                                {"Gerüst, Aufbau und Abbau", "8", "10", "12", "m²"},
                                {"", "", "", "", ""},
                                {"Dämmung 16 cm", "110", "135", "160", "m²"}};

    for (bool encoded : {false, true}) {
        for (SaveTarget target : kTargets) {
            SCOPED_TRACE(testing::Message() << "encoded " << encoded << ", target " << int(target));
            WriterFixture f(encoded);
            // The user target needs the user folder first. The refusal test below shows what
            // happens without it.
            if (target == SaveTarget::User)
                f.makeUserFolder();
            const AppState &s = f.state;
            FakeDialogs &d = f.dialogs;

            // A character Windows-1252 cannot hold is refused, never written as "?".
            EXPECT_FALSE(writeIsfpPage(s, f.key, 1, isfpMemo, target, d));
            // The refusal message names the characters that cannot be stored, here "≈" and "→" one
            // after the other.
            EXPECT_TRUE(d.messages.last().contains(QStringLiteral("≈→"))) << d.messages.last().toStdString();
            EXPECT_TRUE(writeIsfpPage(s, f.key, 1, isfpStorable, target, d));
            EXPECT_EQ(d.messages.last(), kSaved);
            // In the report form the saved memo comes back unchanged, including its <sub> markup
            // and the blank line.
            EXPECT_EQ(tryReadTextBlock(s, f.stored(target, "Kurzbeschreibung.txt"), TextBlockForm::Report),
                      isfpStorable);

            EXPECT_TRUE(writeSectionBlock(s, f.key, QStringLiteral("Wärmeschutz"), section, target, d));
            EXPECT_EQ(withoutTrailingBlanks(
                          *tryReadTextBlock(s, f.stored(target, "Waermeschutz.txt"), TextBlockForm::Preview)),
                      section.split('\n')); // the heading is not part of the shown text
            EXPECT_TRUE(writeSectionBlock(s, f.key, QStringLiteral("Einleitung"), section, target, d));
            EXPECT_EQ(withoutTrailingBlanks(
                          *tryReadTextBlock(s, f.stored(target, "Einleitung.txt"), TextBlockForm::Preview)),
                      section.split('\n'));

            EXPECT_TRUE(writeConstructionList(
                s, QStringLiteral("1   Innenputz\r\n2   Mauerwerk\r\nDämmstoff WLG 035"), f.key, target, d));
            // The third memo line had no number. After reading back, it carries "3   " like the
            // numbered lines, so the list is numbered in order whatever the memo held.
            EXPECT_EQ(trimControl(listToLines(s.readDataText(f.stored(target, "ElAsSm.txt")), true)),
                      QStringLiteral("1   Innenputz\r\n2   Mauerwerk\r\n3   Dämmstoff WLG 035"));

            EXPECT_TRUE(writeProsCons(s, f.key, pros, cons, target, d));
            const ProsCons read = splitProsCons(s.readDataText(f.stored(target, "TblKon.txt")));
            // The empty entries are not stored, so only the filled pros and cons come back, in
            // their order.
            EXPECT_EQ(read.pros, QStringList({"Vorteil 1 – günstig", "Vorteil 2"}));
            EXPECT_EQ(read.cons, QStringList({"Nachteil ß"}));

            EXPECT_TRUE(writeCostTable(s, f.key, costs, target, d));
            const TableGrid grid = readTableFile(s, f.stored(target, "TblBk.txt"));
            // Every grid cell is compared. Rows beyond the four written ones must read as empty
            // text.
            for (int r = 0; r < kCostTableRows; ++r)
                for (int c = 0; c < kCostTableCells; ++c)
                    EXPECT_EQ(grid.cell(r, c), r < costs.size() ? costs[r][c] : QString()) << r << "," << c;

            // One refused and six saved writes so far: the iSFP page, two sections, the list, the
            // pros and cons, and the costs.
            EXPECT_EQ(d.messages.count(kSaved), 6);
            // Every file: Windows-1252, CR LF only, one line end at the end.
            for (const char *name :
                 {"Kurzbeschreibung.txt", "Waermeschutz.txt", "ElAsSm.txt", "TblKon.txt", "TblBk.txt"}) {
                const QByteArray raw = f.bytes(target, QLatin1String(name));
                EXPECT_TRUE(raw.endsWith("\r\n")) << name;
                // Equal counts of LF and CR LF mean every line end is CR LF.
                EXPECT_EQ(raw.count('\n'), raw.count("\r\n")) << name;
                EXPECT_FALSE(raw.contains("\r\r")) << name;
                EXPECT_FALSE(raw.contains('?')) << name;
            }
            // The section text's "€ – „" must appear as their single Windows-1252 bytes, which
            // shows no other encoding was used.
            EXPECT_TRUE(f.bytes(target, "Waermeschutz.txt").contains("\x80 \x96 \x84"));
            // With encoded data every letter and digit is substituted, tags included.
            EXPECT_EQ(f.bytes(target, "TblKon.txt").contains("<li>"), !encoded);
        }
    }
}

TEST(TextBlockWriters, FilesAreLaidOutLineByLine)
{
    // Only the administrator target, plain data, so exact bytes and lines can be compared.
    WriterFixture f(false);
    const SaveTarget admin = SaveTarget::Administrator;
    writeSectionBlock(f.state, f.key, QStringLiteral("Wärmeschutz"), QStringLiteral("Zeile 1\nZeile 2"),
                      admin, f.dialogs);
    // A section other than the introduction is wrapped in a paragraph with its caption as a bold
    // heading and a "<br>", followed by one line per memo line.
    EXPECT_EQ(f.bytes(admin, "Waermeschutz.txt"),
              "<p>\r\n<b>W\xe4rmeschutz</b>\r\n<br>\r\nZeile 1\r\nZeile 2\r\n</p>\r\n");
    writeSectionBlock(f.state, f.key, QStringLiteral("Einleitung"), QStringLiteral("  Zeile 1\nZeile 2\n\n"),
                      admin, f.dialogs);
    // The introduction gets no wrapper. Leading blanks are trimmed and the trailing empty lines
    // are dropped.
    EXPECT_EQ(f.bytes(admin, "Einleitung.txt"), "Zeile 1\r\nZeile 2\r\n");

    writeIsfpPage(f.state, f.key, 2, QStringLiteral("Eins\nZwei\nDrei\n"), admin, f.dialogs);
    // Page 2 of the iSFP text goes to ZuBeachten.txt, with its lines joined by "<br>" into one
    // line and the trailing newline dropped.
    EXPECT_EQ(f.bytes(admin, "ZuBeachten.txt"), "Eins<br>Zwei<br>Drei\r\n");

    writeConstructionList(f.state, QStringLiteral("1   Innenputz\n2   Mauerwerk"), f.key, admin, f.dialogs);
    // Each memo line loses its leading number and becomes one list item inside the fixed labelling
    // block.
    EXPECT_EQ(f.plainLines(admin, "ElAsSm.txt"),
              QStringList({"<div id=\"beschriftung\">", "  <ul class=\"legende\">", "    <li>Innenputz</li>",
                           "    <li>Mauerwerk</li>", "  </ul>", "</div>"}));

    writeProsCons(f.state, f.key, {"P1", "", "P2", ""}, {"N1"}, admin, f.dialogs);
    // Vorteile and Nachteile each become one cell holding a list. Empty entries are dropped, so
    // only P1, P2 and N1 appear.
    EXPECT_EQ(f.plainLines(admin, "TblKon.txt"),
              QStringList({"<table cellspacing=\"0\" id=\"haupttabelle\">", "<tr>",
                           "<th id=\"rahmen\">Vorteile</th>", "<th>Nachteile</th>", "</tr>", "<tr>",
                           "<td id=\"rahmen\">", "<ul class=\"positiv\">", "<li>P1</li>", "<li>P2</li>",
                           "</ul>", "</td>", "<td>", "<ul class=\"negativ\">", "<li>N1</li>", "</ul>",
                           "</td>", "</tr>", "</table>"}));

    writeCostTable(f.state, f.key,
                   {{"Baukosen", "Von", "€ / Einheit", "Bis", "Einheit"}, {"A", "1", "2", "3", "m²"}}, admin,
                   f.dialogs);
    const QStringList costs = f.plainLines(admin, "TblBk.txt");
    // 67 lines: two opening lines, nine rows of seven lines each with the header among them, and
    // two closing lines. Rows not passed in are still written.
    ASSERT_EQ(costs.size(), 2 + 9 * 7 + 2);
    // The header row uses th cells, and the first cell carries the wide-column id.
    EXPECT_EQ(costs.mid(0, 9),
              QStringList({"<br>", "<table class=\"tabelle_baukosten\">", "<tr>",
                           "<th id =\"tabelle_baukosten_breit\">Baukosen</th>", "<th>Von</th>",
                           "<th>€ / Einheit</th>", "<th>Bis</th>", "<th>Einheit</th>", "</tr>"}));
    EXPECT_EQ(costs.mid(9, 7),
              QStringList({"<tr>", "<td id =\"tabelle_baukosten_breit\">A</td>", "<td>1</td>", "<td>2</td>",
                           "<td>3</td>", "<td>m²</td>", "</tr>"}));
    EXPECT_EQ(costs.mid(costs.size() - 2), QStringList({"</table>", "<br>"}));
}

TEST(TextBlockWriters, ConstructionLinesLoseOnlyTheNumberTheMemoShows)
{
    const struct {
        QString memo;
        QStringList items;
    } cases[] = {
        {"1   Innenputz\r\n2   Mauerwerk", {"Innenputz", "Mauerwerk"}},
        // Typed without a number: nothing is cut (the old writer dropped two letters).
        {"Innenputz\nAb\nC", {"Innenputz", "Ab", "C"}},
        {"2 Lagen Bitumenbahn\n12 cm Dämmung", {"2 Lagen Bitumenbahn", "12 cm Dämmung"}},
        {"1   A\n\n  \n2   B\n", {"A", "B"}},
        {"1   a\n2   b\n3   c\n4   d\n5   e\n6   f\n7   g\n8   h\n9   i\n10 j\n11 k",
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}},
    };
    // Only a leading number, as the list memo shows it, is cut. Text without one stays whole, and
    // "2 Lagen" is kept because its number is part of the text. Blank lines are dropped, and
    // two-digit numbers such as "10 j" are cut too.
    for (const auto &c : cases)
        EXPECT_EQ(constructionItems(c.memo), c.items) << c.memo.toStdString();
}

TEST(TextBlockWriters, RefusalsAndFailuresWriteNothingAndSaySo)
{
    WriterFixture f(false);
    // A snapshot of the measure folder's file names, compared at the end to prove no refused or
    // failed write created a file there.
    const QString before = QDir(f.state.measureFolder(f.key)).entryList(QDir::Files).join('|');
    const QByteArray intro = f.bytes(SaveTarget::Administrator, "Einleitung.txt");

    // A caption outside the text-block table never lands in the first entry's file.
    EXPECT_FALSE(writeSectionBlock(f.state, f.key, QStringLiteral("Unbekannt"), "x",
                                   SaveTarget::Administrator, f.dialogs));
    EXPECT_EQ(f.dialogs.messages.last(),
              QStringLiteral("Für den Textblock \"Unbekannt\" ist in der Datei \"dataset.ini\" "
                             "keine Datei eingetragen. Es wurde nichts gespeichert."));
    // Renaming the ZuBeachten caption leaves page 2 without a file in the table, so the write must
    // be refused.
    f.state.textBlocks.captions[f.state.textBlocks.indexOf(QStringLiteral("ZuBeachten"))] =
        QStringLiteral("Anders");
    EXPECT_FALSE(writeIsfpPage(f.state, f.key, 2, "x", SaveTarget::Administrator, f.dialogs));
    // Kurzbeschreibung.txt still holds the fixture's text, so the refused page-2 write did not
    // fall back to the page-1 file.
    EXPECT_EQ(f.bytes(SaveTarget::Administrator, "Kurzbeschreibung.txt"),
              measurefixture::ansiContent(
                  "Kurzbeschreibung awf1: Dämmung der Außenwand.<br>Zweite Zeile [mit UAW]."));

    // The user target without a user folder fails; the measure folder stays as it was.
    EXPECT_FALSE(
        writeSectionBlock(f.state, f.key, QStringLiteral("Einleitung"), "x", SaveTarget::User, f.dialogs));
    // The user folder was never made, so opening the user file fails. The message names that path
    // and goes on to give a reason.
    EXPECT_TRUE(f.dialogs.messages.last().startsWith(QStringLiteral("Folgende Datei konnte nicht geöffnet werden: ") +
                                                     testsupport::shown(f.stored(SaveTarget::User, "Einleitung.txt")) +
                                                     "\nGrund: "))
        << f.dialogs.messages.last().toStdString();
    EXPECT_EQ(f.bytes(SaveTarget::Administrator, "Einleitung.txt"), intro);

    // A file name from the data files that is a path is refused.
    f.state.textBlocks.fileNames[f.state.textBlocks.indexOf(QStringLiteral("Einleitung"))] =
        QStringLiteral("../x.txt");
    EXPECT_FALSE(writeSectionBlock(f.state, f.key, QStringLiteral("Einleitung"), "x",
                                   SaveTarget::Administrator, f.dialogs));
    EXPECT_EQ(f.dialogs.messages.last(),
              QStringLiteral("\"../x.txt\" ist kein gültiger Dateiname. Es wurde nichts gespeichert."));
    // Nothing was written beside the data folder either.
    EXPECT_FALSE(QFile::exists(f.state.dirs.data + "x.txt"));

    EXPECT_EQ(QDir(f.state.measureFolder(f.key)).entryList(QDir::Files).join('|'), before);
    // None of the four attempts showed the saved message.
    EXPECT_FALSE(f.dialogs.messages.contains(kSaved));
}

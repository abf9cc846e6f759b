#pragma once

#include <QString>

struct AppState;
class CatalogueTree;
class ReportComposer;

// Turning a stored entry list back into report entries: every ID goes
// through the report view's add operation, so the groups are rebuilt from
// the catalogue as it is now, in the order of their first entries. The
// report file's "Items" and the start file's "Massnahmen" use this.

// Adds the entries of a ";"-separated ID list in order (notation: see
// reportEntryIds). Returns how many were found in the catalogue.
int addReportEntries(ReportComposer &composer, const AppState &state, const CatalogueTree &catalogue,
                     const QString &idList);

// What a report loses of an entry list: the entries that are neither a
// measure of "selectedindex.txt" nor a custom text, named in German, with the
// missing index of the custom texts when that is why. Empty when nothing is
// lost. (A measure of the other text base is no loss: that catalogue has no
// page for it.) Throws CommandError when "selectedindex.txt" cannot be read.
QString lostReportEntries(const AppState &state, const QString &idList);

// One entry: a measure ID, or a custom text's file base name. The last
// catalogue node carrying the measure's number (for a custom text: the
// display name as its text) is added. False when there is none; the entry
// is then dropped without a message. Throws CommandError when
// "selectedindex.txt" cannot be read.
bool addReportEntry(ReportComposer &composer, const AppState &state, const CatalogueTree &catalogue,
                    const QString &entry);

#pragma once

#include "generation/isfppages.h"

#include <QString>
#include <QStringList>

// The BBSR measure pages. A standard measure prints with the current
// standard template ("Standard.fr3" or "Standard_1_Spalte.fr3"), a special
// measure ("da1", "da2", "ad1" … "ad4") with the current special template.
// Every per-measure rule compares the plain ID of the page's own measure.
// key: the measure key (encoded with encoded data).

// Page kind 1.
void fillBbsrStandardPage(const PageBuilderContext &ctx, const QString &key);
// Page kind 2.
void fillBbsrSpecialPage(const PageBuilderContext &ctx, const QString &key);

// The text block of the caption `name` into "Memo" + name, unless the
// measure is one of excludedIds: then the memo and its heading
// ("Memo" + name + "H") are hidden, and in the one-column layout also the
// child band "Child" + name that holds them.
void fillOptionalSection(const PageBuilderContext &ctx, const QString &key, const QString &name,
                         const QStringList &excludedIds);
// The construction layers ("ElAsSm.txt") into MemoLegende, one line per
// layer, and their numbers into MemoNr; see the .cpp for the blank lines.
void fillPictureLegend(const PageBuilderContext &ctx, const QString &key);
// Pros and cons ("TblKon.txt") as the bulleted lists RichVorteile and RichNachteile.
void fillProsCons(const PageBuilderContext &ctx, const QString &key);
// The two legends of a special page from the bold heading and the first
// line of "ElTd.txt"; MemoLegende3 (the footnote) only for "da1" and "da2".
void fillSpecialLegends(const PageBuilderContext &ctx, const QString &key);
// Hides the parts the print options' content choice leaves out.
void applyContentChoice(const PageBuilderContext &ctx);

// Whether the one-column layout is active (its standard template is current).
bool oneColumnLayout(const PageBuilderContext &ctx);
// The measure ID of a key.
QString plainMeasureId(const AppState &state, const QString &key);

#pragma once

#include "generation/isfppages.h"

#include <QString>

// The table-driven parts of the BBSR standard page. Each reads its table
// file of the measure; a missing file reads as an empty table, which
// empties or hides the dependent memos.

// MemoL1–3 / MemoD1–3 from "ElTd.txt"; for "awm5" the lines give way to
// the template's note MemoDSDNotiz, which every other measure hides.
void fillThermalLines(const PageBuilderContext &ctx, const QString &key);
// MemoBK11–MemoBK84 from "TblBk.txt" (user folder first), with footnote
// markers as superscripts; empty rows 3 to 8 are hidden.
void fillCostTable(const PageBuilderContext &ctx, const QString &key);
// MemoLegendeAP1–3 ("a) " … "c) ") from "TxtAp.txt"; an empty line is hidden.
void fillApLegends(const PageBuilderContext &ctx, const QString &key);
// MemoFussnote1–3 from "ElEk1.txt"; notes that point to the appendix are hidden.
void fillFootnotes(const PageBuilderContext &ctx, const QString &key);
// MemoFussnote21–25 from "ElEk2.txt"; see the .cpp for what is hidden.
void fillEconomicNotes(const PageBuilderContext &ctx, const QString &key);

// A cost cell whose first ")" closes a footnote number standing after a
// blank ("Gerüst 2)") gets the number as a superscript ("Gerüst <sup>2</sup>");
// text after the ")" stays. Any other cell is returned unchanged.
QString withFootnoteSuperscript(const QString &cell);

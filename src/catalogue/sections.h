#pragma once

#include <QString>
#include <QStringList>

struct TextBlockTable;

// The measures whose BBSR description has three aspects instead of the
// usual sections: "da1", "da2", "ad1", "ad2", "ad3", "ad4".
bool isSpecialMeasure(const QString &measureId);

// The section text blocks a BBSR measure offers, in the order of the caption
// list: every caption that is one of the eight section captions (a caption
// standing twice is offered twice), without the sections left out for the
// plain measure ID; for the special measures exactly "Einleitung",
// "Konstruktive Aspekte", "Bauphysikalische Aspekte". An empty ID (no current
// measure) leaves nothing out.
QStringList sectionsFor(const TextBlockTable &table, const QString &measureId);

/*
 * Derives the layout label and both current templates from a layout value, and restores the font
 * size and layout that belong to a text base when the user switches to it.
 */
#include "app/printoptions.h"

void applyLayout(PrintOptions &options, int layout)
{
    const bool oneColumn = layout == 0;
    options.layoutLabel = oneColumn ? QStringLiteral("Einspaltig") : QStringLiteral("Zweispaltig");
    options.currentStandardTemplate =
        QString::fromLatin1(oneColumn ? templates::standardOneColumn : templates::standardTwoColumns);
    options.currentSpecialTemplate =
        QString::fromLatin1(oneColumn ? templates::specialOneColumn : templates::specialTwoColumns);
}

void switchPrintOptionsToTextBase(PrintOptions &options, bool bbsr)
{
    options.fontSize = bbsr ? options.fontSizeBbsr : options.fontSizeIsfp;
    if (bbsr)
        options.layout = options.layoutBbsr;
    // iSFP always gets the one-column templates, yet options.layout keeps its value for a later
    // switch back to BBSR.
    applyLayout(options, bbsr ? options.layout : 0);
}

/*
 * Copies an accepted print choice into PrintOptions and records its values for the active text
 * base.
 */
#include "report/printchoice.h"

#include "app/appstate.h"
#include "app/printoptions.h"

void takePrintChoice(PrintOptions &options, int activeTextBase, const PrintChoice &choice)
{
    options.layout = choice.layout;
    options.contentChoice = choice.contentChoice;
    options.fontSize = choice.fontSize;
    applyLayout(options, options.layout);
    // Any base other than Isfp updates the BBSR fields.
    if (activeTextBase == Isfp) {
        options.fontSizeIsfp = choice.fontSize;
    } else {
        options.fontSizeBbsr = choice.fontSize;
        options.layoutBbsr = choice.layout;
    }
}

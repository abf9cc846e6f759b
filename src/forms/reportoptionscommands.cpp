/*
 * Runs the two report-option dialogs against AppState. Print options are written back only when
 * the dialog is accepted. Title-page values are taken whenever the dialog closes and are then
 * saved as the title defaults.
 */
#include "forms/reportoptionscommands.h"

#include "app/appstate.h"
#include "forms/tfrmberichtsoptionen.h"
#include "forms/tfrmoptionen.h"
#include "report/printchoice.h"
#include "report/titledefaults.h"

bool runPrintOptions(QWidget *parent, AppState &state)
{
    TFrmOptionen dialog(state.print.layout, state.print.contentChoice, state.print.fontSize,
                        state.activeTextBase, parent);
    // Only the content choice is offered when columns cannot be chosen.
    if (!state.print.columnChoiceEnabled)
        dialog.reduceToContentChoice();
    dialog.exec();
    if (!dialog.isAccepted())
        return false;
    takePrintChoice(state.print, state.activeTextBase,
                    {dialog.getLayout(), dialog.getContentChoice(), dialog.getFontSize()});
    return true;
}

void runTitlePageOptions(QWidget *parent, AppState &state, UserDialogs &dialogs)
{
    {
        TFrmBerichtsOptionen dialog(state.title, sampleTitlePicture(state.dirs.program), dialogs, parent);
        dialog.exec();
        state.title = dialog.getTitleValues();
    }
    saveTitleDefaults(state.dirs.user, state.title, dialogs);
}

#include "forms/reportfilecommands.h"

#include "app/userdialogs.h"
#include "forms/handlerguard.h"
#include "forms/reportcommands.h"
#include "app/textfiles.h"
#include "forms/measurepreview.h"
#include "forms/reportview.h"
#include "forms/tfrmmain.h"
#include "generation/reportgenerator.h"
#include "report/reportcomposer.h"
#include "report/reportentries.h"
#include "report/reportfile.h"
#include "report/reporttree.h"
#include "ui_tfrmmain.h"

namespace {

const QString kEmptyReport =
    QStringLiteral("Bitte fügen Sie Maßnahmen zum Bericht hinzu, bevor Sie diesen speichern.");
const QString kDiscardQuestion =
    QStringLiteral("Falls Sie gerade einen Bericht mit ungesicherten Änderungen konfiguriert haben, wird dieser "
                   "beim Laden eines anderen Berichts verworfen. \n\nMöchten Sie fortfahren?");
const QString kSure = QStringLiteral("Sind Sie sicher?");

} // namespace

ReportFileCommands::ReportFileCommands(TFrmMain &window)
    : QObject(&window), m_window(window)
{
    connect(window.ui()->BtnSave, &QPushButton::clicked, this, &ReportFileCommands::BtnSaveClick);
    connect(window.ui()->BtnLoad, &QPushButton::clicked, this, &ReportFileCommands::BtnLoadClick);
}

void ReportFileCommands::BtnSaveClick()
{
    UserDialogs &dialogs = m_window.dialogs();
    guarded(dialogs, [&] {
        const MyTree &root = m_window.reportCommands().reportRoot();
        if (MyTree::countBelow(&root, false) == 0) {
            dialogs.information(kEmptyReport);
            return;
        }
        ReportCommands &commands = m_window.reportCommands();
        ReportGenerator generator(
            {m_window.state(), dialogs, commands.report(), commands.access(), m_window.catalogue(), {}, false});
        const QString path = generator.askSaveFileName(QStringLiteral("Mein Report"), OutputMode::ReportFile);
        if (path.isEmpty())
            return;
        const ReportFileWrite written = writeReportFile(path, currentReportFileContents(m_window.state(), root));
        if (!written.ok)
            dialogs.information(written.message);
    });
}

void ReportFileCommands::BtnLoadClick()
{
    UserDialogs &dialogs = m_window.dialogs();
    guarded(dialogs, [&] {
        if (!dialogs.question(kDiscardQuestion, kSure))
            return;
        const QString path = dialogs.openFileName(QString(), m_window.state().dirs.exports,
                                                  QStringLiteral("Ini-Datei|*.ini"));
        if (path.isEmpty())
            return;
        // A bad file leaves the report, the title data and the options as they are.
        const ReportFileReading reading = readReportFile(path);
        if (!reading.contents) {
            dialogs.information(reading.error);
            return;
        }
        // Edits of the shown measure are asked about before the report or the
        // text base changes; when they cannot be saved, nothing changes.
        if (reading.contents->textBase != m_window.state().activeTextBase && !m_window.changeTextBase())
            return;
        m_window.reportCommands().reportRoot().clearChildren();
        takeReport(*reading.contents);
        if (!m_window.reportView().isShown())
            m_window.reportView().switchPerspective();
    });
}

void ReportFileCommands::openStartupFile(const QString &path)
{
    AppState &state = m_window.state();
    const auto lines = path.isEmpty() ? std::nullopt : readKeyFileLines(path);
    if (lines && looksLikeReportFile(*lines)) {
        // A report file saved with "Speichern": the whole report, checked first.
        const ReportFileReading reading = parseReportFile(*lines, path);
        if (reading.contents)
            takeReport(*reading.contents);
        else
            m_window.dialogs().information(reading.error);
        return;
    }
    const QString entries = readTitleFile(state, path);
    if (entries.isEmpty())
        return;
    addReportEntries(entries);
    // The report now exists in the start-up text base and stays bound to it.
    if (m_window.reportView().composer().leafCount() > 0)
        state.reportTextBase = state.activeTextBase;
}

void ReportFileCommands::takeReport(const ReportFileContents &contents)
{
    AppState &state = m_window.state();
    Ui::TFrmMain &ui = *m_window.ui();
    ReportView &view = m_window.reportView();
    view.refreshReportView();
    if (contents.textBase != state.activeTextBase) {
        if (!m_window.changeTextBase())
            return;
        if (view.isShown())
            ui.pnliSFP->hide();
    }
    state.reportTextBase = contents.textBase;
    addReportEntries(contents.items);
    if (const QString lost = lostReportEntries(state, contents.items); !lost.isEmpty())
        m_window.dialogs().information(lost);
    takeReportFileSettings(state, contents);
    ui.LblLayout->setText(state.print.layoutLabel);
}

void ReportFileCommands::addReportEntries(const QString &idList)
{
    // Entries found before a failure stay and are shown.
    struct Refresh {
        ReportView &view;
        ~Refresh() { view.refreshReportView(); }
    } refresh{m_window.reportView()};
    ::addReportEntries(m_window.reportView().composer(), m_window.state(), m_window.catalogue(), idList);
}

/*
 * Saves and loads the report file of the main window and opens the file named at start-up. The
 * save commands pick a path, either from the dialog or from the current file, check it with
 * outputConflict and write what currentReportFileContents builds from the state and the tree. The
 * load commands ask first, read and check the file, and then rebuild the report through
 * takeReport. After each successful save or load, markSaved stores the tree's id list, and
 * hasUnsavedReport compares the tree against that stored list. The window is updated only through
 * ReportFileWindow, and each user command runs inside guarded with the dialogs.
 */
#include "forms/reportfilecommands.h"

#include "app/appstate.h"
#include "app/outputguard.h"
#include "app/savefilequestion.h"
#include "app/textfiles.h"
#include "app/userdialogs.h"
#include "forms/desksettings.h"
#include "forms/handlerguard.h"
#include "report/reportcomposer.h"
#include "report/reportentries.h"
#include "report/reportfile.h"
#include "report/reporttree.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

const QString kEmptyReport =
    QStringLiteral("Bitte fügen Sie Maßnahmen zum Bericht hinzu, bevor Sie diesen speichern.");
const QString kDiscardQuestion =
    QStringLiteral("Falls Sie gerade einen Bericht mit ungesicherten Änderungen konfiguriert haben, wird dieser "
                   "beim Laden eines anderen Berichts verworfen. \n\nMöchten Sie fortfahren?");
const QString kSure = QStringLiteral("Sind Sie sicher?");
const QString kReportFilter = QStringLiteral("Berichtsdatei|*.ini");

// Title indexes of the client's name and the object's address.
constexpr int kObjectStreet = 0;
constexpr int kObjectTown = 1;
constexpr int kClientName = 2;

// A file name from a title text: characters no file system takes become blanks.
QString fileNameFrom(const QString &text)
{
    QString name = text;
    // Path separators, wildcard and quoting characters, and control characters below 32 all become
    // blanks. Example: "Müller: Haus/Nord" becomes "Müller  Haus Nord", and simplified then
    // collapses the blanks to "Müller Haus Nord".
    for (QChar &c : name) {
        if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 32)
            c = QLatin1Char(' ');
    }
    return name.simplified();
}

} // namespace

ReportFileCommands::ReportFileCommands(const ReportFileParts &parts, ReportFileWindow &window, QObject *parent)
    : QObject(parent), m_parts(parts), m_window(window)
{
}

QString ReportFileCommands::proposedFileName() const
{
    const TitlePageData &title = m_parts.state.title;
    if (const QString client = fileNameFrom(title[kClientName]); !client.isEmpty())
        return client;
    // Street and town are joined by one blank and trimmed, so an empty street or town leaves no
    // stray blank. When both are empty, the fixed name is proposed.
    const QString address =
        fileNameFrom((title[kObjectStreet] + QLatin1Char(' ') + title[kObjectTown]).trimmed());
    return address.isEmpty() ? QStringLiteral("Mein Report") : address;
}

QString ReportFileCommands::startFolder() const
{
    const QString last = m_parts.settings.lastFolder();
    // The remembered folder is used only while it still is a directory; otherwise the exports
    // folder is used.
    return !last.isEmpty() && QFileInfo(fsPath(last)).isDir() ? last : m_parts.state.dirs.exports;
}

bool ReportFileCommands::hasUnsavedReport() const
{
    // The stored list is empty before any save or load, so a tree that builds a nonempty id list
    // counts as unsaved.
    return buildIdList(m_parts.root) != m_savedIdList;
}

void ReportFileCommands::markSaved(const QString &path)
{
    // With an empty path (start-up without a report file), only the baseline changes. The current
    // file and the recent list stay, but filesChanged is emitted either way.
    m_savedIdList = buildIdList(m_parts.root);
    if (!path.isEmpty()) {
        m_currentFile = path;
        m_parts.settings.addRecentFile(path);
    }
    emit filesChanged();
}

bool ReportFileCommands::BtnSaveClick()
{
    bool saved = false;
    guarded(m_parts.dialogs, [&] {
        // An empty report is refused before the path dialog, and saved stays false.
        if (MyTree::countBelow(&m_parts.root, false) == 0) {
            m_parts.dialogs.information(kEmptyReport);
            return;
        }
        // A known file is proposed under its own folder and base name (completeBaseName: "a.b.ini"
        // gives "a.b"). A new report uses proposedFileName and startFolder.
        const QString name = m_currentFile.isEmpty() ? proposedFileName() : QFileInfo(m_currentFile).completeBaseName();
        const QString folder = m_currentFile.isEmpty() ? startFolder() : QFileInfo(m_currentFile).absolutePath();
        // The dialog receives outputConflict to check the chosen path against; saveTo checks the
        // path again before writing.
        const QString path = askSaveFilePath(m_parts.dialogs, folder, name, kReportFilter, QStringLiteral("ini"),
                                             [this](const QString &p) { return outputConflict(p); });
        if (!path.isEmpty())
            saved = saveTo(path);
    });
    return saved;
}

bool ReportFileCommands::saveToCurrentFile()
{
    // Without a current file this is the full save dialog.
    if (m_currentFile.isEmpty())
        return BtnSaveClick();
    bool saved = false;
    guarded(m_parts.dialogs, [&] {
        if (MyTree::countBelow(&m_parts.root, false) == 0) {
            m_parts.dialogs.information(kEmptyReport);
            return;
        }
        // Writes without asking for a path; the conflict check in saveTo still applies.
        saved = saveTo(m_currentFile);
    });
    return saved;
}

QString ReportFileCommands::outputConflict(const QString &path) const
{
    // No report file may replace a file of the installation or the title picture.
    OutputGuard guard(m_parts.state.dirs, QCoreApplication::applicationDirPath());
    // The guard is built on every call, so the title picture path protected is always the current
    // one.
    guard.protectFile(m_parts.state.title[TitlePageData::kPicturePath]);
    return guard.conflict(path);
}

bool ReportFileCommands::saveTo(const QString &path)
{
    // A conflict is shown and nothing is written.
    if (const QString conflict = outputConflict(path); !conflict.isEmpty()) {
        m_parts.dialogs.information(conflict);
        return false;
    }
    const ReportFileWrite written = writeReportFile(path, currentReportFileContents(m_parts.state, m_parts.root));
    // On a failed write the baseline and the current file stay unchanged, so the report still
    // counts as unsaved.
    if (!written.ok) {
        m_parts.dialogs.information(written.message);
        return false;
    }
    markSaved(path);
    return true;
}

bool ReportFileCommands::askToLoad()
{
    // Asked every time, whether or not hasUnsavedReport is true.
    return m_parts.dialogs.question(kDiscardQuestion, kSure);
}

void ReportFileCommands::BtnLoadClick()
{
    guarded(m_parts.dialogs, [&] {
        if (!askToLoad())
            return;
        // An empty path from the dialog loads nothing.
        const QString path = m_parts.dialogs.openFileName(QString(), startFolder(), kReportFilter);
        if (!path.isEmpty())
            load(path);
    });
}

void ReportFileCommands::loadRecentFile(const QString &path)
{
    guarded(m_parts.dialogs, [&] {
        if (!askToLoad())
            return;
        // The question comes before this check. A vanished file is dropped from the recent list,
        // and filesChanged lets the menu follow; the report stays untouched.
        if (!QFileInfo::exists(fsPath(path))) {
            m_parts.dialogs.information(
                QStringLiteral("Die Berichtsdatei \"%1\" ist nicht mehr vorhanden.").arg(fsPath(path)));
            m_parts.settings.removeRecentFile(path);
            emit filesChanged();
            return;
        }
        load(path);
    });
}

void ReportFileCommands::load(const QString &path)
{
    // A bad file leaves the report, the title data and the options as they are.
    const ReportFileReading reading = readReportFile(path);
    if (!reading.contents) {
        m_parts.dialogs.information(reading.error);
        return;
    }
    // Edits of the shown measure are asked about before the report or the
    // text base changes; when the user stays, nothing changes.
    if (reading.contents->textBase != m_parts.state.activeTextBase && !m_window.changeTextBase())
        return;
    // The tree is cleared only once the file has been read and the text base question was
    // answered, because takeReport requires an empty tree.
    m_parts.root.clearChildren();
    takeReport(*reading.contents);
    // The baseline is taken after the entries were added, so the loaded report counts as
    // unchanged.
    markSaved(path);
    m_window.enterReportView();
}

void ReportFileCommands::openStartupFile(const QString &path)
{
    AppState &state = m_parts.state;
    // Whatever start-up brings counts as saved: closing right away asks nothing.
    struct MarkSaved {
        ReportFileCommands &commands;
        QString file;
        ~MarkSaved() { commands.markSaved(file); }
    } mark{*this, {}};
    // An empty path reads nothing and goes on to readTitleFile, as does a file whose lines cannot
    // be read.
    const auto lines = path.isEmpty() ? std::nullopt : readKeyFileLines(path);
    if (lines && looksLikeReportFile(*lines)) {
        // A report file saved with "Speichern": the whole report, checked first.
        const ReportFileReading reading = parseReportFile(*lines, path);
        // A report file that fails its check shows the error and is not read again as title data.
        if (reading.contents) {
            takeReport(*reading.contents);
            mark.file = path;
        } else {
            m_parts.dialogs.information(reading.error);
        }
        return;
    }
    const QString entries = readTitleFile(state, path);
    if (entries.isEmpty())
        return;
    addReportEntries(entries);
    // The report now exists in the start-up text base and stays bound to it.
    if (m_parts.composer.leafCount() > 0)
        state.reportTextBase = state.activeTextBase;
}

void ReportFileCommands::takeReport(const ReportFileContents &contents)
{
    AppState &state = m_parts.state;
    // Called before the text base question as well, so the window shows the tree as it is while
    // the user is asked.
    m_window.reportChanged();
    // If the user keeps the current text base, nothing of the file is taken.
    if (contents.textBase != state.activeTextBase && !m_window.changeTextBase())
        return;
    state.reportTextBase = contents.textBase;
    addReportEntries(contents.items);
    // A nonempty text from lostReportEntries is shown; title data and print options are taken
    // afterwards regardless.
    if (const QString lost = lostReportEntries(state, contents.items); !lost.isEmpty())
        m_parts.dialogs.information(lost);
    takeReportFileSettings(state, contents);
    m_window.reportChanged();
}

void ReportFileCommands::addReportEntries(const QString &idList)
{
    // Entries found before a failure stay and are shown.
    struct Refresh {
        ReportFileWindow &window;
        ~Refresh() { window.reportChanged(); }
    } refresh{m_window};
    ::addReportEntries(m_parts.composer, m_parts.state, m_parts.catalogue, idList);
}

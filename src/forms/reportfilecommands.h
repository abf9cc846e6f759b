#pragma once

#include <QObject>
#include <QString>

struct AppState;
class CatalogueTree;
class DeskSettings;
class MyTree;
class ReportComposer;
class UserDialogs;
struct ReportFileContents;

// What saving and loading a report needs of the main window.
class ReportFileWindow {
public:
    virtual ~ReportFileWindow() = default;
    // The text base switch as the window makes it, asking about unsaved
    // edits first; false when the user stays.
    virtual bool changeTextBase() = 0;
    // The report tree or its file changed: rebuild the tree control, the
    // labels and the title bar.
    virtual void reportChanged() = 0;
    // Shows the report view (a loaded report is shown there).
    virtual void enterReportView() = 0;
};

// The report's parts that the file commands work on.
struct ReportFileParts {
    AppState &state;
    UserDialogs &dialogs;
    const CatalogueTree &catalogue;
    MyTree &root;
    ReportComposer &composer;
    DeskSettings &settings;
};

// "Speichern" and "Laden" of the main window with Ctrl+S and Ctrl+O, the
// recently used report files, and the report file named on the command
// line at start-up. Reading, checking and writing the file is done by the
// report layer; this class asks the user and knows which file the report
// belongs to and whether it changed since.
class ReportFileCommands : public QObject {
    Q_OBJECT
public:
    ReportFileCommands(const ReportFileParts &parts, ReportFileWindow &window, QObject *parent = nullptr);

    // "Speichern": always asks for the file (proposing the current one).
    // True when written.
    bool BtnSaveClick();
    // Ctrl+S: to the file the report came from or went to last; the first
    // time as BtnSaveClick.
    bool saveToCurrentFile();
    // "Laden" and Ctrl+O: asks, then offers the file dialog.
    void BtnLoadClick();
    // A recently used file: asks as "Laden" does, then loads it.
    void loadRecentFile(const QString &path);

    // Start-up: with an empty path the title-page data of the last run; with
    // a title-data file its title data and entries; with a report file the
    // whole report, checked first. The window stays in the single view.
    void openStartupFile(const QString &path);

    // The report file the report belongs to; empty before the first save or load.
    const QString &currentFile() const { return m_currentFile; }
    // The report tree differs from what was last saved or loaded.
    bool hasUnsavedReport() const;
    // The name a new report file is proposed under: the client's name, else
    // the object's address, else "Mein Report".
    QString proposedFileName() const;

signals:
    // The current file or the recent files changed.
    void filesChanged();

private:
    bool saveTo(const QString &path);
    // Why a report file may not be written at path (German), or empty.
    QString outputConflict(const QString &path) const;
    bool askToLoad();
    void load(const QString &path);
    // Builds the report of a checked file: text base, entries, title data
    // and print options. The report tree must be empty.
    void takeReport(const ReportFileContents &contents);
    void addReportEntries(const QString &idList);
    // The report as it is now is the one in currentFile.
    void markSaved(const QString &path);
    QString startFolder() const;

    ReportFileParts m_parts;
    ReportFileWindow &m_window;
    QString m_currentFile;
    QString m_savedIdList; // the entries as last saved or loaded
};

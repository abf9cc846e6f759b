#pragma once

#include <QObject>
#include <QString>

class TFrmMain;
struct ReportFileContents;

// "Speichern" and "Laden" of the main window, and the report file named on
// the command line at start-up. Reading, checking and writing the file is
// done by the report layer; this class asks the user and updates the window.
class ReportFileCommands : public QObject {
    Q_OBJECT
public:
    explicit ReportFileCommands(TFrmMain &window);

    void BtnSaveClick();
    void BtnLoadClick();

    // Start-up: with an empty path the title-page data of the last run; with
    // a title-data file its title data and entries; with a report file the
    // whole report, checked first. The window stays in the single view.
    void openStartupFile(const QString &path);

private:
    // Builds the report of a checked file: text base, entries, title data
    // and print options. The report tree must be empty.
    void takeReport(const ReportFileContents &contents);
    void addReportEntries(const QString &idList);

    TFrmMain &m_window;
};

/*
 * Runs the command-line mode that exports a whole report file. parseReportFileArguments fills
 * ReportFileOptions and rejects bad input. runReportFileExport checks the output paths, reads the
 * whole report file, builds a headless AppState and a catalogue with the custom groups, composes
 * the report tree from the file's entries, and writes each requested format. Messages go to the
 * given stream. The exit code distinguishes bad input (2), a CommandError (1), and a complete or
 * incomplete export.
 */
#include "cli/reportfilemode.h"

#include "app/appstate.h"
#include "app/configuration.h"
#include "app/errors.h"
#include "app/streamdialogs.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/customgroups.h"
#include "catalogue/textbasecatalogue.h"
#include "generation/reportgenerator.h"
#include "report/reportcomposer.h"
#include "report/reportentries.h"
#include "report/reportfile.h"
#include "report/reporttree.h"

#include <QTextStream>

namespace {

// Flags that take no value.
const QString kNoTitle = QStringLiteral("--no-title");
const QString kNoIndex = QStringLiteral("--no-index");

bool isOption(const QString &argument)
{
    // Any argument starting with "-" counts as an option, so a report file whose name starts with
    // "-" cannot be given.
    return argument.startsWith(QLatin1Char('-'));
}

} // namespace

bool isReportFileCall(const QStringList &arguments)
{
    // Every call without "--measure" counts as a report-file call, also an empty one; parsing then
    // asks for a report file.
    return !arguments.contains(QStringLiteral("--measure"));
}

QString reportFileUsage()
{
    return QStringLiteral("Aufruf: brixtal-report BERICHT.ini [--pdf DATEI] [--rtf DATEI] [--docx DATEI] [--no-title] [--no-index]\n") +
           directoryUsage() +
           QStringLiteral("\nDer ganze Bericht einer Berichtsdatei (wie sie \"Speichern\" schreibt): Titelseite,\n"
                          "Inhaltsverzeichnis und alle Einträge in der Reihenfolge des Berichts.\n"
                          "--no-title: ohne Titelseite, --no-index: ohne Inhaltsverzeichnis.\n"
                          "Rückgabewert: 0 erledigt, 1 Export fehlgeschlagen, 2 ungültige Eingabe,\n"
                          "3 erstellt, aber unvollständig (fehlende Texte, Bilder oder eigene Texte werden auf\n"
                          "stderr genannt).");
}

bool parseReportFileArguments(const QStringList &arguments, ReportFileOptions &o, QString &error)
{
    // Maps each option that takes a value to the field it fills, starting with the directory
    // options of DirectoryOptions.
    QMap<QString, QString *> valued = directoryOptionTargets(o);
    valued.insert(QStringLiteral("--pdf"), &o.pdfPath);
    valued.insert(QStringLiteral("--rtf"), &o.rtfPath);
    valued.insert(QStringLiteral("--docx"), &o.docxPath);
    // The flags are checked first, then the valued options, then unknown options. A value taken
    // for an option is skipped, so "--pdf --no-title" sets the PDF path to "--no-title".
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == kNoTitle) {
            o.titlePage = false;
        } else if (a == kNoIndex) {
            o.index = false;
        } else if (valued.contains(a)) {
            // A valued option as the last argument has no value and is an error.
            if (i + 1 >= arguments.size()) {
                error = QStringLiteral("Die Option %1 braucht einen Wert.").arg(a);
                return false;
            }
            *valued.value(a) = arguments[++i];
        } else if (isOption(a)) {
            error = QStringLiteral("Unbekannte Option: %1").arg(a);
            return false;
        } else if (!o.reportFile.isEmpty()) {
            // Only the first argument that is not an option names the report file; a second one is
            // rejected.
            error = QStringLiteral("Bitte nur eine Berichtsdatei angeben, nicht auch \"%1\".").arg(a);
            return false;
        } else {
            o.reportFile = a;
        }
    }
    if (o.reportFile.isEmpty()) {
        error = QStringLiteral("Bitte eine Berichtsdatei angeben (oder eine Maßnahme mit --measure).");
        return false;
    }
    // At least one of the three outputs must be given.
    if (o.pdfPath.isEmpty() && o.rtfPath.isEmpty() && o.docxPath.isEmpty()) {
        error = QStringLiteral("Bitte mit --pdf, --rtf und/oder --docx angeben, wohin exportiert wird.");
        return false;
    }
    return true;
}

int runReportFileExport(const ReportFileOptions &options, QTextStream &err)
{
    // Bad output paths stop the run before the report file is read.
    if (const QString problem = outputPathProblem(options.pdfPath, options.rtfPath, options.docxPath); !problem.isEmpty()) {
        err << problem << Qt::endl;
        return 2;
    }
    // The whole file is checked before anything is built from it.
    const ReportFileReading reading = readReportFile(options.reportFile);
    // A report file that cannot be read or checked gives exit code 2 with the reader's message.
    if (!reading.contents) {
        err << reading.error << Qt::endl;
        return 2;
    }
    const ReportFileContents &file = *reading.contents;

    StreamDialogs dialogs(err);
    AppState state;
    prepareHeadlessState(state, options, dialogs);
    CatalogueTree catalogue;
    // The custom groups are appended to the catalogue from the custom-text index, read with the
    // stream-backed dialogs.
    appendCustomGroups(catalogue, state, readCustomTextIndex(state, dialogs));
    // Only the Bbsr text base switches the active base, the print options and the catalogue view;
    // for any other base these keep their defaults.
    if (file.textBase == Bbsr) {
        state.activeTextBase = Bbsr;
        switchPrintOptionsToTextBase(state.print, true);
        showTextBaseInCatalogue(catalogue, Bbsr);
    }
    // The report's text base is taken from the file in every case.
    state.reportTextBase = file.textBase;

    const auto root = makeReportRoot();
    try {
        ReportComposer composer(state, catalogue, *root);
        addReportEntries(composer, state, catalogue, file.items);
        // The file's settings are taken over after the entries have been added to the composer.
        takeReportFileSettings(state, file);
        // A file whose entries are all missing from the catalogue and the custom texts produces no
        // output and exits with 2.
        if (composer.leafCount() == 0) {
            err << QStringLiteral("Die Berichtsdatei \"%1\" enthält keinen Eintrag, der im Katalog oder bei den "
                                  "eigenen Texten zu finden ist.")
                       .arg(options.reportFile)
                << Qt::endl;
            return 2;
        }
        // Entries that cannot be found are named; the files are still
        // written, and the exit code says that something is missing.
        const QString lost = lostReportEntries(state, file.items);
        // Missing entries are named, but do not stop the export.
        if (!lost.isEmpty())
            err << lost << Qt::endl;
        ReportRunOptions run;
        run.titlePage = options.titlePage;
        run.index = options.index;
        run.inputFiles << options.reportFile;
        // Each given output path is exported in its mode with the same state, tree and run
        // options.
        const int written =
            exportEachOutput(options.pdfPath, options.rtfPath, options.docxPath, [&](OutputMode mode, const QString &path) {
                return exportWholeReport(state, dialogs, catalogue, *root, run, mode, path);
            });
        // The export result is the exit code, except that 0 becomes 3 when entries were lost: all
        // files written with one entry missing gives 3.
        return written == 0 && !lost.isEmpty() ? 3 : written;
    } catch (const CommandError &e) {
        err << e.message() << Qt::endl;
        return 1;
    }
}

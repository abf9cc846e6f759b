#pragma once

#include "engine/exporter.h"
#include "generation/outputmode.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <vector>

struct AppState;
class CatalogueTree;
class TemplateFiller;
class MyTree;
class TreeItem;
class UserDialogs;
struct DocumentInfo;
struct EntryStart;
namespace engine {
class Report;
struct PreparedDocument;
} // namespace engine

// Everything generation needs from its caller. The main window and the
// command-line tool each supply their own: the window shows the preview
// dialog and asks for file names, the tool never shows anything.
struct GenerationContext {
    AppState &state;
    UserDialogs &dialogs;
    engine::Report &report;
    TemplateFiller &access;
    const CatalogueTree &catalogue;
    // Shows prepared pages in the modal preview; unset = no preview possible.
    std::function<void(const engine::PreparedDocument &)> showPreview;
    // Opens an exported file in the desktop's default application.
    bool openAfterExport = true;
};

// What the catalogue selection looks like when a single page is asked for.
struct CatalogueSelection {
    bool hasNode = false;
    bool hasChildren = false; // the selected node is not a leaf
    int number = 0;           // the selected node's number (100 for a category)
};

// Options of a whole report, chosen in the report view.
struct ReportRunOptions {
    bool titlePage = true;
    bool index = true;
    // Progress: maximum once at the start, then the position after each leaf.
    std::function<void(int maximum)> progressRange;
    std::function<void(int position)> progressValue;
    // Files the command reads besides the installation's (the report file
    // being exported): no output may replace them.
    QStringList inputFiles;
};

// The outcome of one command: the file written (empty for a preview or
// when nothing was produced) and whether anything went wrong.
struct GenerationOutcome {
    bool produced = false;
    QString path;
    QString error; // German, already shown to the user through the dialogs
    // Content printed otherwise than it stands (a custom text that is no
    // RTF, characters without a font): already shown to the user; a script
    // learns of it from the exit code.
    QStringList problems;
    // What the pages had to go without (texts, pictures, custom texts),
    // one German line each; already told to the user. The file is written.
    QStringList omissions;

    // Written, but not whole: a script must be able to tell.
    bool incomplete() const { return !omissions.isEmpty() || !problems.isEmpty(); }
};

class ReportGenerator {
public:
    explicit ReportGenerator(GenerationContext context);

    // One catalogue measure or custom text. currentMeasureId: the measure the
    // preview shows (empty for a custom text); nodeCaption: the selected node's text.
    GenerationOutcome generateSingleMeasure(OutputMode mode, const QString &currentMeasureId, const QString &nodeCaption,
                                            const CatalogueSelection &selection);
    // The whole report tree below root, in tree order, after the title page
    // and the index when the options ask for them. Exports propose the name
    // "Mein Bericht".
    GenerationOutcome generateReport(OutputMode mode, MyTree &root, const ReportRunOptions &options);

    // Fills the loaded template with the builder of the page kind.
    void fillPages(PageKind kind, const QString &keyOrName);
    // The save dialog for exports (kind 1 pdf, 2 rtf, 3 ini) in the export directory.
    QString askSaveFileName(const QString &defaultName, OutputMode kind);

    // Loads a template of the report directory; throws CommandError naming it.
    void loadTemplate(const QString &fileName);

    // Writes pages prepared earlier (those of an open preview) to path (mode
    // OutputMode::Pdf or OutputMode::Rtf) with the checks and messages of a
    // fresh export: no output over an input, and a message naming each
    // picture the file lacks, its file looked at as it is now. The error of
    // a failed write is returned, not shown.
    engine::ExportResult exportPrepared(OutputMode mode, const engine::PreparedDocument &document,
                                        const QString &path);

    // Explicit output path (command-line use): no save dialog is shown.
    void setOutputPath(const QString &path) { m_outputPath = path; }
    // A file the command reads (the report file being exported): never an output.
    void protectInput(const QString &path) { m_inputs << path; }

private:
    void renderReportNode(TreeItem *node, const ReportRunOptions &options, std::vector<EntryStart> &starts);
    GenerationOutcome deliver(OutputMode mode, const QString &path, const DocumentInfo &info);
    void notePictureOmissions(int firstNewPage);
    // Memo texts the report had to cut at its length limit, named with the
    // entry they belong to (its template's name when empty).
    void noteCutTexts(const QString &entry);
    static void notePictureOmissions(const engine::PreparedDocument &document, int firstNewPage,
                                     QStringList &omissions);
    // Writes the document and tells what it lacks; the error is returned only.
    engine::ExportResult writeOutput(OutputMode mode, const engine::PreparedDocument &document,
                                     const QString &path, const QStringList &omissions);
    // The heading levels an entry's bands have in Word's outline, from the
    // bands at firstBand on.
    void outlineForWord(PageKind kind, const QString &caption, size_t firstBand);
    QString askMeasureExportFileName(OutputMode mode, const QString &currentMeasureId, const QString &nodeCaption);
    void fillCustomRtfPage(const QString &fileBaseName);
    // Why path may not be written (German), or empty: the one output check.
    QString outputConflict(const QString &path) const;

    // Tells the user about content that cannot be printed as it stands.
    void reportProblem(const QString &message);
    void reportIndexProblems();

    GenerationContext m_ctx;
    QString m_outputPath;
    QStringList m_inputs;
    QStringList m_problems; // of the command under way
    QStringList m_omissions; // of the command running
};

// A whole report without any window (the command-line tool, scripts): the
// title page and index as the options ask, then the entries of root, written
// as PDF (mode OutputMode::Pdf) or RTF (OutputMode::Rtf) to path. Messages go to dialogs;
// missing template components are warned about on standard error.
GenerationOutcome exportWholeReport(AppState &state, UserDialogs &dialogs, const CatalogueTree &catalogue,
                                    MyTree &root, const ReportRunOptions &options, OutputMode mode, const QString &path);

/*
 * Turns a command line into one export run without any window. parseBatchArguments fills
 * BatchOptions. runBatchExport then checks the output paths, builds an AppState from the resolved
 * directories, sets the text base and print options, and hands each requested format to
 * exportEachOutput, which calls the generator once per path. The directory flags come from
 * directoryOptionTargets, so other modes of the tool share them. Exit codes: 2 for bad input, 1
 * when an output is not produced or a CommandError escapes, 3 when written but incomplete,
 * otherwise 0.
 */
#include "generation/batchexport.h"

#include "app/appstate.h"
#include "app/configuration.h"
#include "app/errors.h"
#include "app/outputguard.h"
#include "app/streamdialogs.h"
#include "app/userdirectory.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/measureindex.h"
#include "engine/report.h"
#include "generation/templatefiller.h"
#include "generation/reportgenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace {

// Appends '/' unless the path already ends in either separator: "out" becomes "out/", while
// "C:\x\" stays as it is.
QString withSeparator(const QString &dir)
{
    return dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\')) ? dir : dir + QLatin1Char('/');
}

// With a root, every directory derives from its absolute path: root "/opt/b" gives "/opt/b/data/",
// "/opt/b/reports/" and "/opt/b/Export/", and two entries get "/opt/b/" itself. Without a root,
// the directories come from the executable's folder, the current directory and the system
// registry, through resolveInstallationPaths.
Directories directoriesFor(const DirectoryOptions &o)
{
    Directories d;
    if (!o.root.isEmpty()) {
        const QString root = withSeparator(QDir(o.root).absolutePath());
        d = {root, root + QStringLiteral("data/"), root + QStringLiteral("reports/"), root,
             root + QStringLiteral("Export/")};
    } else {
        SystemInstallationRegistry registry;
        d = resolveInstallationPaths(QCoreApplication::applicationDirPath() + QLatin1Char('/'), QDir::currentPath(),
                                     registry);
    }
    // Each single override replaces only its own entry, also after a root. So "--root r --data-dir
    // d" reads data from d but keeps r's reports and export folders.
    if (!o.dataDir.isEmpty())
        d.data = withSeparator(o.dataDir);
    if (!o.reportDir.isEmpty())
        d.report = withSeparator(o.reportDir);
    if (!o.userDir.isEmpty())
        d.user = withSeparator(o.userDir);
    if (!o.exportDir.isEmpty())
        d.exports = withSeparator(o.exportDir);
    return d;
}

// The active text base and the print options are switched together, so the print settings always
// match the chosen base.
void chooseTextBase(AppState &state, bool bbsr)
{
    state.activeTextBase = bbsr ? Bbsr : Isfp;
    switchPrintOptionsToTextBase(state.print, bbsr);
}

} // namespace

// Maps each directory flag to the field its value is written into. parseBatchArguments copies this
// map and adds its own flags to it.
QMap<QString, QString *> directoryOptionTargets(DirectoryOptions &o)
{
    return {
        {u"--root"_s, &o.root},       {u"--data-dir"_s, &o.dataDir},     {u"--report-dir"_s, &o.reportDir},
        {u"--user-dir"_s, &o.userDir}, {u"--export-dir"_s, &o.exportDir},
    };
}

QString directoryUsage()
{
    return QStringLiteral(
        "                       [--root ORDNER] [--data-dir ORDNER] [--report-dir ORDNER]\n"
        "                       [--user-dir ORDNER] [--export-dir ORDNER]");
}

// The order matters. Directories come first, then problems preparing the user directories are only
// reported, not treated as failures. Whether the data is encoded is known before the text-block
// table is read from it.
void prepareHeadlessState(AppState &state, const DirectoryOptions &options, UserDialogs &dialogs)
{
    state.dirs = directoriesFor(options);
    for (const QString &problem : prepareUserDirectories(state.dirs))
        dialogs.information(problem);
    state.encodedData = dataDirectoryIsEncoded(state.dirs);
    loadTextBlockTable(state, dialogs);
}

QString batchUsage()
{
    return QStringLiteral("Aufruf: brixtal-report --measure ID [--text-base isfp|bbsr]\n"
                          "                       [--pdf DATEI] [--rtf DATEI] [--docx DATEI]\n") +
           directoryUsage() +
           QStringLiteral("\nID ist die Kennung einer Maßnahme (z. B. awm5) oder der Name eines eigenen Textes.\n"
                          "--root ORDNER: Installation in ORDNER (data/, reports/, Export/, customRTFs/).\n"
                          "Rückgabewert: 0 erstellt; 1 Export fehlgeschlagen; 2 falscher Aufruf oder unbekannte Maßnahme;\n"
                          "3 erstellt, aber unvollständig (fehlende oder unlesbare Texte und Bilder werden auf stderr\n"
                          "genannt) oder ein eigener Text ließ sich nicht wie vorliegend drucken.\n") +
           batchPrintOptionsUsage();
}

// Print-option flags are taken out of a copy first. Every remaining argument must be a known flag
// followed by its value. A flag given twice keeps its last value.
bool parseBatchArguments(const QStringList &given, BatchOptions &o, QString &error)
{
    QStringList arguments = given;
    if (!takePrintOptionArguments(arguments, o.print, error))
        return false;
    QMap<QString, QString *> valued = directoryOptionTargets(o);
    valued.insert(QStringLiteral("--measure"), &o.measure);
    valued.insert(QStringLiteral("--text-base"), &o.textBase);
    valued.insert(QStringLiteral("--pdf"), &o.pdfPath);
    valued.insert(QStringLiteral("--rtf"), &o.rtfPath);
    valued.insert(QStringLiteral("--docx"), &o.docxPath);
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (!valued.contains(a)) {
            error = QStringLiteral("Unbekannte Option: %1").arg(a);
            return false;
        }
        // A flag as the last argument, such as a trailing "--pdf", has no value to take and is
        // refused.
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("Die Option %1 braucht einen Wert.").arg(a);
            return false;
        }
        *valued.value(a) = arguments[++i];
    }
    if (o.measure.isEmpty()) {
        error = QStringLiteral("Bitte eine Maßnahme mit --measure angeben.");
        return false;
    }
    // The comparison is case-sensitive, so "ISFP" is refused. Without --text-base the field keeps
    // its default "isfp".
    if (o.textBase != QLatin1String("isfp") && o.textBase != QLatin1String("bbsr")) {
        error = QStringLiteral("--text-base muss isfp oder bbsr sein, nicht \"%1\".").arg(o.textBase);
        return false;
    }
    if (o.pdfPath.isEmpty() && o.rtfPath.isEmpty() && o.docxPath.isEmpty()) {
        error = QStringLiteral("Bitte mit --pdf, --rtf und/oder --docx angeben, wohin exportiert wird.");
        return false;
    }
    return true;
}

// Each pair of non-empty paths is compared once through comparablePath. The first clash found is
// reported with the path as it was given.
QString outputPathProblem(const QString &pdfPath, const QString &rtfPath, const QString &docxPath)
{
    const std::pair<const char *, QString> outputs[] = {{"--pdf", pdfPath}, {"--rtf", rtfPath}, {"--docx", docxPath}};
    for (size_t i = 0; i < std::size(outputs); ++i)
        for (size_t j = i + 1; j < std::size(outputs); ++j)
            if (!outputs[i].second.isEmpty() && !outputs[j].second.isEmpty() &&
                comparablePath(outputs[i].second) == comparablePath(outputs[j].second))
                return QStringLiteral("%1 und %2 nennen dieselbe Datei \"%3\"; bitte zwei verschiedene Dateien angeben.")
                    .arg(QLatin1String(outputs[i].first), QLatin1String(outputs[j].first), outputs[i].second);
    return {};
}

int runBatchExport(const BatchOptions &options, QTextStream &err)
{
    // The paths are refused with code 2 before any directory or data is read.
    if (const QString problem = outputPathProblem(options.pdfPath, options.rtfPath, options.docxPath);
        !problem.isEmpty()) {
        err << problem << Qt::endl;
        return 2;
    }
    StreamDialogs dialogs(err);
    AppState state;
    prepareHeadlessState(state, options, dialogs);
    // Custom texts are indexed before the lookup below, so a display name can be matched.
    addToCustomTextMap(state.customTexts, readCustomTextIndex(state, dialogs));
    chooseTextBase(state, options.textBase == QLatin1String("bbsr"));
    applyBatchPrintOptions(options.print, state.print);

    CatalogueTree catalogue;
    engine::Report report;
    TemplateFiller access(&report, [&err](const QString &w) { err << w << Qt::endl; });
    ReportGenerator generator({state, dialogs, report, access, catalogue, {}, false});

    try {
        // A measure ID first; otherwise the display name of a custom text.
        QString id;
        CatalogueSelection selection{true, false, 0};
        // -1 means the argument is not a measure ID. It must then name a custom text; id stays
        // empty and selection.number stays 0.
        const int number = measureNumberOf(state, options.measure);
        if (number != -1) {
            id = options.measure;
            selection.number = number;
        } else if (!state.customTexts.contains(options.measure)) {
            err << QStringLiteral("Unbekannte Maßnahme oder eigener Text: \"%1\"").arg(options.measure) << Qt::endl;
            return 2;
        }
        // For a custom text the number is -1. When id is empty or no node is found, the caption
        // falls back to the name as given.
        const CatalogueNode *node = catalogue.findByNumber(number);
        const QString caption = id.isEmpty() || !node ? options.measure : node->text;
        return exportEachOutput(
            options.pdfPath, options.rtfPath, options.docxPath, [&](OutputMode mode, const QString &path) {
                generator.setOutputPath(path);
                const GenerationOutcome outcome =
                    generator.generateSingleMeasure(mode, id, caption, selection);
                // An outcome that produced nothing and carries no error means the text base has no
                // page for it. The outcome is still returned, so exportEachOutput yields 1.
                if (!outcome.produced && outcome.error.isEmpty())
                    err << QStringLiteral("Für \"%1\" gibt es im gewählten Textbestand keine Seite.")
                               .arg(options.measure)
                        << Qt::endl;
                return outcome;
            });
    } catch (const CommandError &e) {
        err << e.message() << Qt::endl;
        return 1;
    }
}

// Outputs run in the order PDF, RTF, DOCX. The first one not produced returns 1, and later formats
// are not attempted. The incompleteness of each written output is combined: a complete PDF, an
// incomplete RTF and a complete DOCX give 3.
int exportEachOutput(const QString &pdfPath, const QString &rtfPath, const QString &docxPath,
                     const std::function<GenerationOutcome(OutputMode, const QString &)> &exportTo)
{
    const std::pair<OutputMode, QString> outputs[] = {
        {OutputMode::Pdf, pdfPath}, {OutputMode::Rtf, rtfPath}, {OutputMode::Docx, docxPath}};
    bool incomplete = false;
    for (const auto &[mode, path] : outputs) {
        if (path.isEmpty())
            continue;
        // Relative paths are made absolute against the current directory before the callback sees
        // them.
        const GenerationOutcome outcome = exportTo(mode, QFileInfo(path).absoluteFilePath());
        if (!outcome.produced)
            return 1;
        incomplete = incomplete || outcome.incomplete();
    }
    return incomplete ? 3 : 0;
}

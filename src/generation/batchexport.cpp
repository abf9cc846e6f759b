#include "generation/batchexport.h"

#include "app/appstate.h"
#include "app/configuration.h"
#include "app/errors.h"
#include "app/streamdialogs.h"
#include "app/userdirectory.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/measureindex.h"
#include "engine/report.h"
#include "generation/fastreportaccess.h"
#include "generation/reportgenerator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

QString withSeparator(const QString &dir)
{
    return dir.endsWith(QLatin1Char('/')) || dir.endsWith(QLatin1Char('\\')) ? dir : dir + QLatin1Char('/');
}

Directories directoriesFor(const BatchOptions &o)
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

void chooseTextBase(AppState &state, bool bbsr)
{
    PrintOptions &p = state.print;
    state.activeTextBase = bbsr ? Bbsr : Isfp;
    p.fontSize = bbsr ? p.fontSizeBbsr : p.fontSizeIsfp;
    if (bbsr)
        p.layout = p.layoutBbsr;
    applyLayout(p, bbsr ? p.layout : 0);
}

} // namespace

QString batchUsage()
{
    return QStringLiteral(
        "Aufruf: brixtal-report --measure ID [--text-base isfp|bbsr] [--pdf DATEI] [--rtf DATEI]\n"
        "                       [--root ORDNER] [--data-dir ORDNER] [--report-dir ORDNER]\n"
        "                       [--user-dir ORDNER] [--export-dir ORDNER]\n"
        "ID ist die Kennung einer Maßnahme (z. B. awm5) oder der Name eines eigenen Textes.\n"
        "--root ORDNER: Installation in ORDNER (data/, reports/, Export/, customRTFs/).");
}

bool parseBatchArguments(const QStringList &arguments, BatchOptions &o, QString &error)
{
    const QMap<QString, QString *> valued = {
        {"--root", &o.root},         {"--data-dir", &o.dataDir},     {"--report-dir", &o.reportDir},
        {"--user-dir", &o.userDir},  {"--export-dir", &o.exportDir}, {"--measure", &o.measure},
        {"--text-base", &o.textBase}, {"--pdf", &o.pdfPath},          {"--rtf", &o.rtfPath},
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (!valued.contains(a)) {
            error = QStringLiteral("Unbekannte Option: %1").arg(a);
            return false;
        }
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
    if (o.textBase != QLatin1String("isfp") && o.textBase != QLatin1String("bbsr")) {
        error = QStringLiteral("--text-base muss isfp oder bbsr sein, nicht \"%1\".").arg(o.textBase);
        return false;
    }
    if (o.pdfPath.isEmpty() && o.rtfPath.isEmpty()) {
        error = QStringLiteral("Bitte mit --pdf und/oder --rtf angeben, wohin exportiert wird.");
        return false;
    }
    return true;
}

int runBatchExport(const BatchOptions &options, QTextStream &err)
{
    StreamDialogs dialogs(err);
    AppState state;
    state.dirs = directoriesFor(options);
    for (const QString &problem : prepareUserDirectories(state.dirs))
        err << problem << Qt::endl;
    state.encodedData = dataDirectoryIsEncoded(state.dirs);
    loadTextBlockTable(state, dialogs);
    addToCustomTextMap(state.customTexts, readCustomTextIndex(state));
    chooseTextBase(state, options.textBase == QLatin1String("bbsr"));

    CatalogueTree catalogue;
    engine::Report report;
    FastReportAccess access(&report, [&err](const QString &w) { err << w << Qt::endl; });
    ReportGenerator generator({state, dialogs, report, access, catalogue, {}, false});

    try {
        // A measure ID first; otherwise the display name of a custom text.
        QString id;
        CatalogueSelection selection{true, false, 0};
        const int number = measureNumberOf(state, options.measure);
        if (number != -1) {
            id = options.measure;
            selection.number = number;
        } else if (!state.customTexts.contains(options.measure)) {
            err << QStringLiteral("Unbekannte Maßnahme oder eigener Text: \"%1\"").arg(options.measure) << Qt::endl;
            return 2;
        }
        const CatalogueNode *node = catalogue.findByNumber(number);
        const QString caption = id.isEmpty() || !node ? options.measure : node->text;
        const std::pair<int, QString> outputs[] = {{PdfOutput, options.pdfPath}, {RtfOutput, options.rtfPath}};
        for (const auto &[mode, path] : outputs) {
            if (path.isEmpty())
                continue;
            generator.setOutputPath(QFileInfo(path).absoluteFilePath());
            const GenerationOutcome outcome = generator.generateSingleMeasure(mode, id, caption, selection);
            if (!outcome.produced) {
                if (outcome.error.isEmpty())
                    err << QStringLiteral("Für \"%1\" gibt es im gewählten Textbestand keine Seite.").arg(options.measure)
                        << Qt::endl;
                return 1;
            }
        }
    } catch (const CommandError &e) {
        err << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}

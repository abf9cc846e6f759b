// brixtal-template: loads report templates, fills their components from a
// values file, prepares them one or more times into one document and
// exports it. Prints the page count.
#include "valuesfile.h"

#include "engine/paint/pdfexport.h"
#include "engine/report.h"
#include "engine/template/templatemodel.h"
#include "engine/rtf/rtfexport.h"
#include "engine/rtf/rtfreader.h"
#include "engine/pageheap.h"
#include "engine/ui/previewdialog.h"
#include "engine/windowlessplatform.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextDocument>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

using engine::TemplateObject;

// "Rich.rtf = text.rtf": the rich view shows an RTF document, read as the
// program reads a custom text.
void setRichRtf(engine::Report &report, const ValuesFile &values, const ValueLine &line, const QString &where)
{
    QFile file(QDir(values.folder).absoluteFilePath(line.value));
    if (!file.open(QIODevice::ReadOnly)) {
        err() << where << "die RTF-Datei \"" << file.fileName() << "\" kann nicht gelesen werden\n";
        return;
    }
    QTextDocument document;
    const engine::RtfReadResult read = engine::readRtf(file.readAll(), document);
    if (!read.ok) {
        err() << where << file.fileName() << ": " << read.errorText << "\n";
        return;
    }
    if (!report.setRichDocument(line.name, document))
        err() << where << "\"" << line.name << "\" ist keine Rich-Komponente\n";
}

// Applies one line of the values file; a line that does not fit the
// template is reported with the values file's name and line, and skipped.
void applyValue(engine::Report &report, const ValuesFile &values, const ValueLine &line)
{
    const QString where = QStringLiteral("%1, Zeile %2: ").arg(values.path).arg(line.lineNumber);
    TemplateObject *object = report.findObject(line.name);
    engine::TemplateBand *band = object ? nullptr : report.findBand(line.name);
    if (!object && !band) {
        err() << where << "keine Komponente \"" << line.name << "\" in " << report.templateFileName() << "\n";
        return;
    }
    if (!line.property.isEmpty() && line.property != u"size" && line.property != u"rtf") {
        err() << where << "unbekannte Eigenschaft \"" << line.property
              << "\" (bekannt sind \"size\" und \"rtf\")\n";
        return;
    }
    if (line.property == u"rtf") {
        setRichRtf(report, values, line, where);
        return;
    }
    if (line.value == u"hidden" || line.value == u"visible") {
        const bool visible = line.value == u"visible";
        if (object)
            report.setObjectVisible(line.name, visible);
        else
            report.setBandVisible(line.name, visible);
        return;
    }
    if (band) {
        err() << where << "\"" << line.name << "\" ist ein Band und nimmt nur \"hidden\" oder \"visible\", nicht \""
              << line.value << "\"\n";
        return;
    }
    if (line.property == u"size") {
        bool number = false;
        const qreal size = line.value.toDouble(&number);
        if (!number || size < engine::kMinFontPointSize || size > engine::kMaxFontPointSize) {
            err() << where << "Schriftgröße \"" << line.value << "\" ungültig (erlaubt "
                  << engine::kMinFontPointSize << " bis " << engine::kMaxFontPointSize << ")\n";
            return;
        }
        if (!report.setMemoFontSize(line.name, size) && !report.setRichFontSize(line.name, size))
            err() << where << "\"" << line.name << "\" hat keine Schriftgröße\n";
        return;
    }
    switch (object->kind) {
    case TemplateObject::Kind::Memo:
    case TemplateObject::Kind::SystemMemo:
        report.setMemoText(line.name, line.value);
        break;
    case TemplateObject::Kind::Picture:
        report.setPictureFile(line.name, QDir(values.folder).absoluteFilePath(line.value));
        break;
    case TemplateObject::Kind::Rich:
        report.setRichBulletList(line.name, line.value.split(u'\n'), object->font.family,
                                 object->font.pointSize);
        break;
    }
}

// What a user waits for in the preview: until the first page is shown, and
// for each turn of the page until the next one is. Written to stderr; the
// dialog as it then looks into shot, if given.
void timePreview(const engine::PreparedDocument &document, int turns, const QString &shot)
{
    QElapsedTimer timer;
    timer.start();
    engine::PreviewDialog dialog(document, {});
    dialog.show();
    dialog.repaint();
    QCoreApplication::processEvents();
    const double opened = timer.nsecsElapsed() / 1e6;
    double slowest = 0;
    double turning = 0;
    for (int i = 0; i < turns; ++i) {
        // Between two key presses the view paints the next page ahead.
        QCoreApplication::processEvents();
        QElapsedTimer turn;
        turn.start();
        dialog.goToNextPage();
        dialog.repaint(); // painted and on the screen
        const double took = turn.nsecsElapsed() / 1e6;
        turning += took;
        slowest = std::max(slowest, took);
    }
    err() << QStringLiteral("Vorschau: erste Seite nach %1 ms; %2 Seiten weiter in je %3 ms (langsamste %4 ms)\n")
                 .arg(opened, 0, 'f', 1)
                 .arg(turns)
                 .arg(turns > 0 ? turning / turns : 0, 0, 'f', 1)
                 .arg(slowest, 0, 'f', 1);
    err().flush();
    if (!shot.isEmpty())
        dialog.grab().save(shot);
}

} // namespace

int main(int argc, char *argv[])
{
    engine::preparePageHeap();
    // Rendering and exporting need no display; only the preview shows a
    // window. Without it a platform set for other programs (xcb without a
    // display aborts) is not taken: the tool renders on the windowless
    // platform, as brixtal-report does. Windows always has its desktop.
    bool preview = false;
    for (int i = 1; i < argc; ++i)
        preview = preview || std::strcmp(argv[i], "--preview") == 0;
#ifndef Q_OS_WIN
    const bool noDisplay = qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const bool offscreen = qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("offscreen");
    if (preview && noDisplay && !offscreen) {
        std::fprintf(stderr, "Für --preview wird eine Anzeige gebraucht (DISPLAY ist nicht gesetzt).\n");
        return 2;
    }
#endif
    if (!preview)
        engine::useWindowlessPlatform();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("brixtal-template"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Bereitet Berichtsvorlagen auf und exportiert sie als PDF und/oder RTF."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("vorlage"), QStringLiteral("Vorlagendatei(en) *.fr3"));
    const QCommandLineOption valuesOption(
        QStringLiteral("values"),
        QStringLiteral("Wertedatei (mehrfach: die n-te Aufbereitung nimmt die n-te Datei)"),
        QStringLiteral("datei"));
    const QCommandLineOption timesOption(QStringLiteral("times"),
                                         QStringLiteral("Jede Vorlage so oft anhängen (Vorgabe 1)"),
                                         QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption pdfOption(QStringLiteral("pdf"), QStringLiteral("PDF-Datei schreiben"),
                                       QStringLiteral("datei"));
    const QCommandLineOption rtfOption(QStringLiteral("rtf"), QStringLiteral("RTF-Datei schreiben"),
                                       QStringLiteral("datei"));
    const QCommandLineOption dpiOption(
        QStringLiteral("picture-dpi"),
        QStringLiteral("Höchste Bildauflösung im PDF (Vorgabe 200, 0 = unverändert)"), QStringLiteral("dpi"),
        QStringLiteral("200"));
    const QCommandLineOption openOption(QStringLiteral("open"),
                                        QStringLiteral("Die exportierte Datei danach öffnen"));
    const QCommandLineOption previewOption(QStringLiteral("preview"), QStringLiteral("Die Vorschau zeigen"));
    const QCommandLineOption previewTimingOption(
        QStringLiteral("preview-timing"),
        QStringLiteral("Die Vorschau öffnen, n Seiten weiterblättern und die Zeiten ausgeben"), QStringLiteral("n"));
    const QCommandLineOption previewShotOption(
        QStringLiteral("preview-shot"),
        QStringLiteral("Die Vorschau (nach --preview-timing) als PNG-Bild speichern"), QStringLiteral("datei"));
    parser.addOptions({valuesOption, timesOption, pdfOption, rtfOption, dpiOption, openOption, previewOption,
                       previewTimingOption, previewShotOption});
    parser.process(app);

    const QStringList templates = parser.positionalArguments();
    if (templates.isEmpty()) {
        err() << "Keine Vorlage angegeben.\n";
        parser.showHelp(2);
    }
    bool timesOk = false;
    const int times = parser.value(timesOption).toInt(&timesOk);
    if (!timesOk || times < 1) {
        err() << "--times braucht eine Zahl ab 1.\n";
        return 2;
    }
    // Every prepared page stays in memory until the export: its laid-out
    // texts, about 50 KB a page of text (photos are read when they are
    // written, short texts are shared), some 300 MB at the limit with the
    // export; beyond it a run would only wait for the machine to swap.
    constexpr int kMaxTimes = 5000;
    if (times > kMaxTimes) {
        err() << "--times darf höchstens " << kMaxTimes
              << " sein: alle aufbereiteten Seiten bleiben bis zum Export im Speicher.\n";
        return 2;
    }
    // With several values files, the n-th prepare of a template takes the
    // n-th file (in turn), so one run can build pages with different content.
    std::vector<ValuesFile> valueFiles;
    for (const QString &path : parser.values(valuesOption)) {
        valueFiles.push_back(readValuesFile(path));
        if (!valueFiles.back().ok) {
            err() << valueFiles.back().error << "\n";
            return 1;
        }
    }
    engine::Report report;
    const int pictureDpi = parser.value(dpiOption).toInt();
    if (pictureDpi > 0)
        report.setPictureResolution(pictureDpi);
    for (const QString &path : templates) {
        engine::TemplateError error;
        if (!report.loadFromFile(path, &error)) {
            err() << error.text() << "\n";
            return 1;
        }
        for (int i = 0; i < times; ++i) {
            if (!valueFiles.empty()) {
                const ValuesFile &values = valueFiles[size_t(i) % valueFiles.size()];
                for (const ValueLine &line : values.lines)
                    applyValue(report, values, line);
            }
            report.prepare(false);
        }
    }

    int status = 0;
    if (parser.isSet(pdfOption)) {
        engine::PdfExportOptions options;
        options.maxPictureDpi = pictureDpi;
        options.openAfterExport = parser.isSet(openOption);
        const engine::ExportResult result = report.exportPdf(parser.value(pdfOption), options);
        if (!result.ok) {
            err() << result.errorMessage << "\n";
            status = 1;
        }
    }
    if (parser.isSet(rtfOption)) {
        const engine::ExportResult result = report.exportWith(engine::rtfExporter(), parser.value(rtfOption));
        if (!result.ok) {
            err() << result.errorMessage << "\n";
            status = 1;
        }
    }
    if (parser.isSet(previewOption)) {
        engine::PreviewServices services;
        services.pdfExporter = engine::pdfExporter();
        services.rtfExporter = engine::rtfExporter();
        engine::showPreview(report.preparedDocument(), services);
    }
    if (parser.isSet(previewTimingOption))
        timePreview(report.preparedDocument(), parser.value(previewTimingOption).toInt(),
                    parser.value(previewShotOption));
    std::printf("%d\n", report.preparedPageCount());
    return status;
}

#include "generationfixture.h"
#include "support/badpictures.h"

#include "app/errors.h"
#include "app/textfiles.h"
#include "catalogue/measurefolder.h"
#include "catalogue/textblockreader.h"
#include "catalogue/uvalues.h"
#include "engine/rtf/rtfreader.h"
#include "support/specialfiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <optional>

namespace {

QString squeezed(QString text)
{
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression blanks(QStringLiteral("[\\s\\x{00A0}]+"));
    text.remove(tags);
    text.remove(blanks);
    return text;
}

// The texts a consultant must find on the iSFP page of a measure.
QStringList expectedIsfpTexts(GenerationFixture &f, const QString &id)
{
    const QString folder = textFolderOf(f.state, f.state.measureKey(id));
    QStringList texts;
    for (const char *caption : {"Kurzbeschreibung", "ZuBeachten"})
        texts << readTextBlock(f.state, folder + f.state.storedName(f.state.textBlocks.fileNameOf(caption)),
                               TextBlockForm::Report, f.dialogs);
    texts << stateText(f.state, f.state.measureKey(id), 1) << stateText(f.state, f.state.measureKey(id), 2);
    return texts;
}

void expectPdfHolds(const QString &pdf, const QStringList &texts)
{
    const QString text = pdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << pdf.toStdString();
    EXPECT_FALSE(text.contains("<sub>")) << "subscripts are printed as such, not as tags";
    for (const QString &t : texts) {
        ASSERT_FALSE(squeezed(t).isEmpty());
        EXPECT_TRUE(squeezed(text).contains(squeezed(t))) << t.toStdString();
    }
}

} // namespace

TEST(SingleMeasure, IsfpPageAsPdfAndRtf)
{
    GenerationFixture f;
    f.drawReportPictures("awm5");
    ReportGenerator g = f.generator();
    const QString pdf = f.path("Export/awm5.pdf");
    f.dialogs.fileNames = {pdf};
    const auto outcome = g.generateSingleMeasure(OutputMode::Pdf, "awm5", "Kerndämmung", {true, false, 10});
    ASSERT_TRUE(outcome.produced) << outcome.error.toStdString();
    EXPECT_EQ(outcome.path, pdf);
    EXPECT_EQ(runTool("pdfinfo", {pdf}).contains(QRegularExpression("Pages:\\s+1\\n")), true);
    expectPdfHolds(pdf, expectedIsfpTexts(f, "awm5") << "Seite 1 von 1" << "Kerndämmung");
    // The page names its measure by its title; our ID is no text for the client.
    EXPECT_FALSE(pdfText(pdf).contains("awm5"));

    // The user's own texts win over the delivered ones.
    const QString ucd = f.path("data/awm5/ucd/");
    testsupport::copyTree(f.path("data/awm5"), ucd);
    testsupport::writeAnsi(ucd + f.state.textBlocks.fileNameOf("Kurzbeschreibung"),
                           "Eigene Beschreibung des Beraters für Familie Mustermann.\n");
    const QString rtf = f.path("Export/awm5.rtf");
    f.dialogs.fileNames = {rtf};
    ASSERT_TRUE(g.generateSingleMeasure(OutputMode::Rtf, "awm5", "Kerndämmung", {true, false, 10}).produced);
    QDir().mkpath(f.path("lo"));
    runTool("libreoffice", {"-env:UserInstallation=file://" + f.path("lo/profile"), "--headless", "--convert-to",
                            "txt:Text (encoded):UTF8", "--outdir", f.path("lo"), rtf});
    QFile txt(f.path("lo/awm5.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly)) << "LibreOffice could not read the RTF";
    const QString words = squeezed(QString::fromUtf8(txt.readAll()));
    for (const QString &t : expectedIsfpTexts(f, "awm5"))
        EXPECT_TRUE(words.contains(squeezed(t))) << t.toStdString();
    EXPECT_TRUE(words.contains("EigeneBeschreibungdesBeratersfürFamilieMustermann."));
    EXPECT_TRUE(f.dialogs.messages.isEmpty()) << f.dialogs.messages.join("\n").toStdString();
}

TEST(SingleMeasure, DescriptionPageAndCustomText)
{
    GenerationFixture f;
    ReportGenerator g = f.generator();
    struct Case {
        QString id, caption, expectedTitle;
    } cases[] = {
        {"f3", "Neue Fenster Dreifach-Wärmeschutzverglasung", "Beschreibung Fenster/Tür"},
        {"ab2", "Brennwertkessel", "Beschreibung Gebäudetechnik"},
    };
    for (const Case &c : cases) {
        const QString pdf = f.path("Export/" + c.id + ".pdf");
        f.dialogs.fileNames = {pdf};
        ASSERT_TRUE(g.generateSingleMeasure(OutputMode::Pdf, c.id, c.caption, {true, false, 0}).produced);
        const QString text = pdfText(pdf);
        EXPECT_TRUE(text.contains(c.expectedTitle)) << c.id.toStdString();
        // The caption may break at its hyphen, which pdftotext then drops.
        EXPECT_TRUE(squeezed(text).remove('-').contains(squeezed("Abb. " + c.caption).remove('-')))
            << c.id.toStdString();
    }

    // A custom text prints its RTF document.
    const QString name = f.state.customTexts.firstKey();
    const QString pdf = f.path("Export/custom.pdf");
    f.dialogs.fileNames = {pdf};
    ASSERT_TRUE(g.generateSingleMeasure(OutputMode::Pdf, QString(), name, {true, false, 0}).produced);
    QFile rtf(fsPath(customTextRtfPath(f.state, f.state.customTexts.value(name))));
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    QTextDocument doc;
    ASSERT_TRUE(engine::readRtf(rtf.readAll(), doc).ok);
    const QStringList paragraphs = doc.toPlainText().split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(paragraphs.size(), 3);
    for (const QString &p : paragraphs.mid(0, 3))
        EXPECT_TRUE(squeezed(pdfText(pdf)).contains(squeezed(p))) << p.toStdString();
}

TEST(SingleMeasure, NothingIsWrittenWhenTheCommandCannotOrMustNotGoOn)
{
    GenerationFixture f;
    ReportGenerator g = f.generator();

    // The save dialog is cancelled: no file, no message.
    EXPECT_FALSE(g.generateSingleMeasure(OutputMode::Pdf, "awm5", "x", {true, false, 10}).produced);
    EXPECT_TRUE(QDir(f.path("Export")).isEmpty());
    EXPECT_TRUE(f.dialogs.messages.isEmpty());

    // A building-component category: the message and no output.
    f.dialogs.fileNames = {f.path("Export/cat.pdf")};
    EXPECT_FALSE(g.generateSingleMeasure(OutputMode::Pdf, "awm5", "Außenwand", {true, true, 100}).produced);
    EXPECT_EQ(f.dialogs.messages,
              QStringList{"Für Ihre Auswahl wurde keine Modernisierungsempfehlung erfasst."});
    EXPECT_FALSE(QFile::exists(f.path("Export/cat.pdf")));

    // Nothing selected and no current measure: nothing at all.
    EXPECT_FALSE(g.generateSingleMeasure(OutputMode::Preview, QString(), QString(), {}).produced);
    EXPECT_TRUE(f.previews.isEmpty());

    // A missing template stops the command with its name; nothing is written.
    QFile::remove(f.path("reports/iSFP.fr3"));
    f.dialogs.fileNames = {f.path("Export/missing.pdf")};
    try {
        g.generateSingleMeasure(OutputMode::Pdf, "awm5", "x", {true, false, 10});
        FAIL() << "a missing template must stop the command";
    } catch (const CommandError &e) {
        EXPECT_TRUE(e.message().contains("iSFP.fr3")) << e.message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(f.path("Export/missing.pdf")));

    // An export that cannot be written is reported, never announced as done.
    f.dialogs.messages.clear();
    f.dialogs.fileNames = {f.path("no/such/folder/x.pdf")};
    const auto failed = g.generateSingleMeasure(OutputMode::Pdf, "ab2", "Brennwertkessel", {true, false, 0});
    EXPECT_FALSE(failed.produced);
    EXPECT_FALSE(failed.error.isEmpty());
    EXPECT_EQ(f.dialogs.messages, QStringList{failed.error});
}

// As a save dialog does, an existing file is replaced only when the user says
// so; "Nein" brings the dialog back, and cancelling it writes nothing.
TEST(SingleMeasure, AnExistingFileIsReplacedOnlyWhenTheUserSaysSo)
{
    GenerationFixture f;
    ReportGenerator g = f.generator();
    const QString pdf = f.path("Export/awm5.pdf");
    testsupport::writeBytes(pdf, "alt");

    f.dialogs.fileNames = {pdf};
    f.dialogs.answers = {false};
    EXPECT_FALSE(g.generateSingleMeasure(OutputMode::Pdf, "awm5", "x", {true, false, 10}).produced);
    EXPECT_EQ(f.dialogs.questions, QStringList{"awm5.pdf ist bereits vorhanden.\nMöchten Sie die Datei ersetzen?"});
    EXPECT_EQ(f.dialogs.fileDialogTitles.size(), 2) << "the dialog came back after \"Nein\"";
    EXPECT_EQ(testsupport::readBytes(pdf), QByteArray("alt"));

    f.dialogs.fileNames = {pdf};
    f.dialogs.answers = {true};
    EXPECT_TRUE(g.generateSingleMeasure(OutputMode::Pdf, "awm5", "x", {true, false, 10}).produced);
    EXPECT_TRUE(testsupport::readBytes(pdf).startsWith("%PDF"));
}

// An export never replaces a file the report is made from: the custom
// text's own RTF, a template, a data file.
TEST(SingleMeasure, AnExportNeverReplacesTheFilesItIsMadeFrom)
{
    GenerationFixture f;
    ReportGenerator g = f.generator();
    const QString name = f.state.customTexts.firstKey();
    const QString ownRtf = fsPath(customTextRtfPath(f.state, f.state.customTexts.value(name)));
    const QStringList inputs = {ownRtf, f.path("reports/RTF_Import.fr3"), f.path("data/dataset.ini")};
    for (const QString &input : inputs) {
        SCOPED_TRACE(input.toStdString());
        const QByteArray before = testsupport::readBytes(input);
        f.dialogs.messages.clear();
        f.dialogs.fileNames = {input};
        f.dialogs.answers = {true};
        const GenerationOutcome outcome = g.generateSingleMeasure(OutputMode::Rtf, QString(), name, {true, false, 0});
        EXPECT_FALSE(outcome.produced);
        EXPECT_EQ(testsupport::readBytes(input), before);
        ASSERT_EQ(f.dialogs.messages.size(), 1);
        EXPECT_TRUE(f.dialogs.messages[0].contains(testsupport::shown(input))) << f.dialogs.messages[0].toStdString();
        EXPECT_TRUE(f.dialogs.messages[0].contains("wird nicht überschrieben"));
    }
}

// What a page has to go without is named once, with the file it came from,
// and the file is still written.
TEST(SingleMeasure, MissingTextsPicturesAndCustomTextsAreNamed)
{
    GenerationFixture f;
    f.drawReportPictures("awm5");
    ReportGenerator g = f.generator();
    const QString shortText = f.path("data/awm5/") + f.state.textBlocks.fileNameOf("Kurzbeschreibung");
    QFile::remove(shortText);
    const QString picture = f.path("data/awm5/") + f.state.textBlocks.fileNameOf("ReportISFP1");
    testsupport::writeBytes(picture, "kein Bild");

    const QString pdf = f.path("Export/awm5.pdf");
    f.dialogs.fileNames = {pdf};
    const GenerationOutcome outcome = g.generateSingleMeasure(OutputMode::Pdf, "awm5", "x", {true, false, 10});
    EXPECT_TRUE(outcome.produced);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(outcome.omissions,
              (QStringList{QStringLiteral("Text \"Kurzbeschreibung\" (awm5): die Datei \"%1\" fehlt").arg(testsupport::shown(shortText)),
                           QStringLiteral("Bild: die Datei \"%1\" ist kein lesbares Bild").arg(testsupport::shown(picture))}));
    ASSERT_EQ(f.dialogs.messages.size(), 1) << f.dialogs.messages.join("\n").toStdString();
    EXPECT_EQ(f.dialogs.messages[0], QStringLiteral("Die Datei \"%1\" wurde geschrieben, doch darin fehlt:\n").arg(testsupport::shown(pdf)) +
                                         outcome.omissions.join('\n'));

    // A custom text whose RTF is gone.
    const QString name = f.state.customTexts.firstKey();
    const QString rtf = fsPath(customTextRtfPath(f.state, f.state.customTexts.value(name)));
    QFile::remove(rtf);
    f.dialogs.messages.clear();
    f.dialogs.fileNames = {f.path("Export/eigen.pdf")};
    const GenerationOutcome custom = g.generateSingleMeasure(OutputMode::Pdf, QString(), name, {true, false, 0});
    EXPECT_TRUE(custom.produced);
    EXPECT_EQ(custom.omissions,
              QStringList{QStringLiteral("Eigener Text: die Datei \"%1\" fehlt").arg(testsupport::shown(rtf))});
}

// A picture that exists but cannot be drawn whole is named like a missing
// one, once, with what is wrong with it, and the file is still written.
TEST(SingleMeasure, UnreadablePicturesAreNamedOnce)
{
    GenerationFixture f;
    f.drawReportPictures("awm5");
    ReportGenerator g = f.generator();
    const QString picture = f.path("data/awm5/") + f.state.textBlocks.fileNameOf("ReportISFP1");
    const QByteArray photo = testsupport::readBytes(picture);
    QByteArray oversized = photo;
    const qsizetype frame = oversized.indexOf(QByteArrayView("\xFF\xC0", 2));
    oversized.replace(frame + 5, 4, QByteArray("\xFD\xE8\xFD\xE8", 4)); // 65000 x 65000
    struct Case {
        const char *name;
        std::optional<QByteArray> content; // none: the file is gone
        QString says;
    };
    const Case cases[] = {
        {"fehlend", std::nullopt, "fehlt"},
        {"leer", QByteArray(), "ist leer"},
        {"text", QByteArray("Foto folgt\r\n"), "ist kein lesbares Bild"},
        {"abgeschnitten", photo.left(photo.size() / 2), "ist unvollständig (abgeschnitten)"},
        {"riesig", oversized, "ist mit 65000 × 65000 Bildpunkten zu groß"},
    };
    std::vector<Case> all(std::begin(cases), std::end(cases));
    const std::vector<testsupport::BadPicture> bad = testsupport::badPictures();
    for (const testsupport::BadPicture &b : bad)
        all.push_back({b.name, b.bytes, QString::fromUtf8(b.told)});
    for (const Case &c : all) {
        SCOPED_TRACE(c.name);
        QFile::remove(picture);
        if (c.content)
            testsupport::writeBytes(picture, *c.content);
        const QString pdf = f.path("Export/") + c.name + ".pdf";
        f.dialogs.messages.clear();
        f.dialogs.fileNames = {pdf};
        const GenerationOutcome outcome = g.generateSingleMeasure(OutputMode::Pdf, "awm5", "x", {true, false, 10});
        EXPECT_TRUE(outcome.produced);
        EXPECT_GT(QFileInfo(pdf).size(), 0);
        EXPECT_EQ(outcome.omissions, QStringList{QStringLiteral("Bild: die Datei \"%1\" ").arg(testsupport::shown(picture)) + c.says});
        ASSERT_EQ(f.dialogs.messages.size(), 1);
        EXPECT_TRUE(f.dialogs.messages[0].endsWith(outcome.omissions.join('\n')));
    }
}

// A text block longer than a page may hold is cut with a note on the page;
// the file is written, and the cut is named like a missing text, so that
// brixtal-report ends with 3.
TEST(SingleMeasure, TextCutAtItsLengthLimitIsNamed)
{
    GenerationFixture f;
    f.drawReportPictures("awm5");
    ReportGenerator g = f.generator();
    const QString shortText = f.path("data/awm5/") + f.state.textBlocks.fileNameOf("Kurzbeschreibung");
    QString line = QString(98, u'w');
    line[40] = u' ';
    QString text;
    for (int i = 0; i < 10'200; ++i)
        text += line + "\n";
    testsupport::writeAnsi(shortText, text);
    const QString pdf = f.path("Export/lang.pdf");
    f.dialogs.fileNames = {pdf};
    const GenerationOutcome outcome = g.generateSingleMeasure(OutputMode::Pdf, "awm5", "x", {true, false, 10});
    EXPECT_TRUE(outcome.produced);
    EXPECT_TRUE(outcome.incomplete());
    ASSERT_EQ(outcome.omissions.size(), 1) << outcome.omissions.join('\n').toStdString();
    EXPECT_TRUE(outcome.omissions[0].startsWith("Text \"Memo")) << outcome.omissions[0].toStdString();
    EXPECT_TRUE(outcome.omissions[0].contains("(awm5): nach 1.000.000 von 1.0")) << outcome.omissions[0].toStdString();
    EXPECT_TRUE(outcome.omissions[0].endsWith(" Zeichen gekürzt"));
}

// Pages kept open in the preview and exported later: a picture removed in
// the meantime is checked and named as a fresh export names it.
TEST(SingleMeasure, ExportFromTheOpenPreviewNamesAPictureRemovedMeanwhile)
{
    GenerationFixture f;
    f.drawReportPictures("awm5");
    std::optional<engine::PreparedDocument> shown;
    ReportGenerator g({f.state, f.dialogs, f.report, f.access, f.catalogue,
                       [&](const engine::PreparedDocument &d) { shown = d; }, false});
    ASSERT_TRUE(g.generateSingleMeasure(OutputMode::Preview, "awm5", "x", {true, false, 10}).produced);
    ASSERT_TRUE(shown.has_value());
    const QString picture = f.path("data/awm5/") + f.state.textBlocks.fileNameOf("ReportISFP1");
    ASSERT_TRUE(QFile::remove(picture));
    for (const OutputMode mode : {OutputMode::Pdf, OutputMode::Rtf}) {
        const QString file = f.path(mode == OutputMode::Pdf ? "Export/offen.pdf" : "Export/offen.rtf");
        f.dialogs.messages.clear();
        const engine::ExportResult result = g.exportPrepared(mode, *shown, file);
        ASSERT_TRUE(result.ok) << result.errorMessage.toStdString();
        const auto told = [&](const QString &written) {
            return QStringLiteral("Die Datei \"%1\" wurde geschrieben, doch darin fehlt:\n"
                                  "Bild: die Datei \"%2\" fehlt")
                .arg(testsupport::shown(written), testsupport::shown(picture));
        };
        EXPECT_EQ(f.dialogs.messages, QStringList{told(file)});

        // A fresh export of the same page says the same.
        const QString freshFile = f.path("Export/neu.") + QFileInfo(file).suffix();
        f.dialogs.messages.clear();
        f.dialogs.fileNames = {freshFile};
        const GenerationOutcome fresh = g.generateSingleMeasure(mode, "awm5", "x", {true, false, 10});
        EXPECT_TRUE(fresh.produced);
        EXPECT_EQ(f.dialogs.messages, QStringList{told(freshFile)});
    }
}

// A custom text that is not RTF at all, or holds characters no installed
// font has: the page is still printed, the user is told once which file it
// is, and the outcome carries the problem so that the command line can
// say so in its exit code.
TEST(SingleMeasure, CustomTextThatCannotBePrintedAsItStandsIsNamed)
{
    GenerationFixture f;
    ReportGenerator g = f.generator();
    const QString name = f.state.customTexts.firstKey();
    const QString file = QDir::toNativeSeparators(fsPath(customTextRtfPath(f.state, f.state.customTexts.value(name))));
    struct Case {
        const char *what;
        QByteArray content;
        QString message;
        QString printed;
    } cases[] = {
        {"a text file saved as .rtf", "Hallo, das ist ein einfacher Text.\r\n",
         "Der eigene Text \"" + testsupport::shown(file) + "\" kann nicht gedruckt werden: Die Datei ist kein RTF-Dokument.",
         "Für diesen Text liegt kein Dokument vor."},
        // A mail program's RTF with Tibetan words, for which the machine
        // has no font (Thai and Korean have one). The text layer keeps them.
        {"characters without a font",
         "{\\rtf1\\ansi Tibetan \\u3904?\\u3905? und Thai \\u3585?\\u3904?.}",
         "Der eigene Text \"" + file +
             "\" enthält Zeichen, für die keine Schrift installiert ist (ཀཁ). Sie sind als \"\uFFFD\" gedruckt.",
         "Tibetan ཀཁ und Thai กཀ."},
        // Word's equations and clip art: named as a format that is not
        // supported, with the note that stands in their place.
        {"a Windows metafile",
         "{\\rtf1\\ansi Formel {\\pict\\wmetafile8\\picwgoal32767\\pichgoal32767\\picscalex1000\\picscaley1000 "
         "0100090000030a0000000000} und Grafik {\\pict\\emfblip 01000000}.}",
         "Der eigene Text \"" + file +
             "\" enthält Bilder im Format WMF und EMF, das nicht unterstützt wird; an ihrer Stelle steht der "
             "Hinweis \"Grafik nicht darstellbar\".",
         "Formel"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::writeBytes(file, c.content);
        f.dialogs.messages.clear();
        const QString pdf = f.path("Export/custom.pdf");
        QFile::remove(pdf); // a new file each time: no question about replacing it
        f.dialogs.fileNames = {pdf};
        const GenerationOutcome outcome = g.generateSingleMeasure(OutputMode::Pdf, QString(), name, {true, false, 0});
        ASSERT_TRUE(outcome.produced);
        EXPECT_EQ(f.dialogs.messages.join('\n').toStdString(), c.message.toStdString());
        EXPECT_EQ(outcome.problems, f.dialogs.messages);
        EXPECT_TRUE(pdfText(pdf).contains(c.printed)) << pdfText(pdf).toStdString();
    }
}

// A text block, picture or custom text that is a folder or a named pipe is
// named for what it is; a pipe is never opened (reading it would wait for a
// writer forever), and the file is still written.
TEST(SingleMeasure, InputsThatAreFoldersOrPipesAreNamedForWhatTheyAre)
{
    const QString pipeWords = QStringLiteral("ist keine gewöhnliche Datei, sondern ein Gerät oder eine Pipe");
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "pipe" : "folder");
        GenerationFixture f;
        f.drawReportPictures("awm5");
        ReportGenerator g = f.generator();
        const QString says = pipe ? pipeWords : QStringLiteral("ist ein Ordner");
        auto replace = [&](const QString &path) {
            QFile::remove(path);
            if (pipe)
                return testsupport::makeNamedPipe(path);
            return QDir().mkdir(path);
        };
        const QString shortText = f.path("data/awm5/") + f.state.textBlocks.fileNameOf("Kurzbeschreibung");
        const QString picture = f.path("data/awm5/") + f.state.textBlocks.fileNameOf("ReportISFP1");
        if (!replace(shortText) || !replace(picture))
            GTEST_SKIP() << "no named pipes here";
        f.dialogs.fileNames = {f.path("Export/awm5.pdf")};
        const GenerationOutcome outcome = g.generateSingleMeasure(OutputMode::Pdf, "awm5", "x", {true, false, 10});
        EXPECT_TRUE(outcome.produced);
        EXPECT_EQ(outcome.omissions,
                  (QStringList{QStringLiteral("Text \"Kurzbeschreibung\" (awm5): die Datei \"%1\" ").arg(testsupport::shown(shortText)) + says,
                               QStringLiteral("Bild: die Datei \"%1\" ").arg(testsupport::shown(picture)) + says}));

        const QString name = f.state.customTexts.firstKey();
        const QString rtf = fsPath(customTextRtfPath(f.state, f.state.customTexts.value(name)));
        ASSERT_TRUE(replace(rtf));
        f.dialogs.fileNames = {f.path("Export/eigen.pdf")};
        const GenerationOutcome custom = g.generateSingleMeasure(OutputMode::Pdf, QString(), name, {true, false, 0});
        EXPECT_TRUE(custom.produced);
        EXPECT_EQ(custom.omissions, QStringList{QStringLiteral("Eigener Text: die Datei \"%1\" ").arg(testsupport::shown(rtf)) + says});
    }
}

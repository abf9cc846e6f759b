/*
 * Checks the print preview dialog against a prepared report: toolbar actions move between pages
 * and keep the page label in step, and the PDF and RTF export actions go through the exporters,
 * save-name question and error display handed in as preview services. The fixture writes a small
 * report file into a temporary folder, loads it and prepares it. Each test then builds its dialog
 * from the prepared document, with settings stored in an INI file inside that same folder.
 */
#include "engine/report.h"
#include "engine/ui/previewdialog.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <gtest/gtest.h>

namespace {

using engine::PreviewDialog;

class PreviewDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString path = dir.filePath("t.fr3");
        QFile file(path);
        // An ASSERT inside SetUp ends SetUp at once, and the test body is then skipped.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"(<report><page name="P">
            <masterdata name="M" height="20"><memo name="MemoA" width="300">Vorschau</memo></masterdata>
            <pagefooter name="F" height="20"><systemmemo name="MemoP" width="300">Seite [PAGE#] von [TOTALPAGES#]</systemmemo></pagefooter>
            </page></report>)");
        file.close();
        ASSERT_TRUE(report.loadFromFile(path));
        // Prepares three times; both tests expect the prepared document to hold three pages
        // afterwards, as pageCount and the exporter's page check show.
        for (int i = 0; i < 3; ++i)
            report.prepare(false);
    }

    // Searches every toolbar for an action whose visible text matches exactly, ellipsis included;
    // with no match it records a non-fatal failure naming the text and returns nullptr.
    QAction *action(PreviewDialog &dialog, const QString &text)
    {
        for (const QToolBar *bar : dialog.findChildren<QToolBar *>()) {
            for (QAction *candidate : bar->actions()) {
                if (candidate->text() == text)
                    return candidate;
            }
        }
        ADD_FAILURE() << "no action " << text.toStdString();
        return nullptr;
    }

    // The services with settings of the test's own, not the user's.
    engine::PreviewServices inTestSettings(engine::PreviewServices services = {})
    {
        // An INI file inside the temporary folder, so whatever the dialog stores goes away with
        // the folder.
        services.settings = std::make_shared<QSettings>(dir.filePath("Brixtal.conf"), QSettings::IniFormat);
        return services;
    }

    QTemporaryDir dir;
    engine::Report report;
};

TEST_F(PreviewDialogTest, NavigatesThePagesAndShowsWhereItIs)
{
    PreviewDialog dialog(report.preparedDocument(), inTestSettings());
    dialog.show();
    EXPECT_EQ(dialog.pageCount(), 3);
    EXPECT_EQ(dialog.pageLabelText(), "Seite 1 von 3");
    struct Step {
        const char *action;
        int page;
    };
    // Each step triggers an action and names the page expected after it: Next on page 3 stays on
    // 3, and Previous on page 1 stays on 1, so both ends hold.
    for (const Step &step : {Step{"Nächste Seite", 2}, Step{"Nächste Seite", 3}, Step{"Nächste Seite", 3},
                             Step{"Erste Seite", 1}, Step{"Vorherige Seite", 1}, Step{"Letzte Seite", 3},
                             Step{"Vorherige Seite", 2}}) {
        SCOPED_TRACE(step.action);
        action(dialog, QString::fromUtf8(step.action))->trigger();
        EXPECT_EQ(dialog.currentPage(), step.page);
        EXPECT_EQ(dialog.pageLabelText(), QStringLiteral("Seite %1 von 3").arg(step.page));
    }
    // For the remaining actions only their existence is checked; a missing one fails inside
    // action().
    for (const char *label : {"Vergrößern", "Verkleinern", "Seitenbreite", "Ganze Seite", "Drucken …",
                              "Seite einrichten …", "Seitenleiste", "Vorheriger Treffer", "Nächster Treffer",
                              "Schließen"})
        EXPECT_TRUE(action(dialog, QString::fromUtf8(label)));
}

TEST_F(PreviewDialogTest, ExportsThroughTheGivenExporters)
{
    QStringList asked;
    QStringList errors;
    QString rtfPath;
    engine::PreviewServices services;
    services.pdfExporter = engine::pdfExporter();
    // Records each asked extension and answers with a path in the temporary folder; the last
    // checks expect pdf, then rtf, one question per export.
    services.askSaveFileName = [&](const QString &extension) {
        asked << extension;
        return extension == u"pdf" ? dir.filePath("vorschau.pdf") : dir.filePath("vorschau.rtf");
    };
    services.showError = [&](const QString &message) { errors << message; };

    {
        PreviewDialog dialog(report.preparedDocument(), inTestSettings(services));
        // With no rtfExporter set, the RTF action is disabled, while the PDF one works through
        // engine::pdfExporter.
        EXPECT_FALSE(action(dialog, "Word-Export (RTF) …")->isEnabled());
        action(dialog, "PDF-Export …")->trigger();
        EXPECT_TRUE(QFileInfo::exists(dir.filePath("vorschau.pdf")));
    }
    // Returns a failed ExportResult carrying a message; the dialog is expected to hand that
    // message to showError unchanged.
    services.rtfExporter = [&](const engine::PreparedDocument &document, const QString &path) {
        rtfPath = path;
        EXPECT_EQ(document.pages.size(), 3u);
        return engine::ExportResult{false, QStringLiteral("Datei gesperrt"), {}, {}};
    };
    PreviewDialog dialog(report.preparedDocument(), inTestSettings(services));
    action(dialog, "Word-Export (RTF) …")->trigger();
    EXPECT_EQ(rtfPath, dir.filePath("vorschau.rtf"));
    EXPECT_EQ(asked, QStringList({"pdf", "rtf"}));
    EXPECT_EQ(errors, QStringList{"Datei gesperrt"});
}

} // namespace

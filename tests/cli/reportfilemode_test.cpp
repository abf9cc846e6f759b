#include "support/badpictures.h"
#include "support/hosttools.h"
#include "support/specialfiles.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace testsupport;

namespace {

// brixtal-report run on the staged sample installation (its pictures are
// drawn at build time) with the program's templates as a batch job would run
// it: no display at all. The catalogue data and the templates are only read;
// the user's folder is a temporary one.
struct ReportTool {
    QTemporaryDir root;
    int exitCode = -1;
    QString errors;
    QString program = QStringLiteral(BRIXTAL_REPORT_TOOL);
    // Runs in the child before the tool starts (Unix only): limits as a shell sets them.
    std::function<void()> childSetup;
    // Variables of the environment the tool does not get.
    QStringList unset;

    ReportTool()
    {
        for (const char *dir : {"customRTFs", "Programm"})
            copyTree(sampleDir() + "/" + dir, path(dir));
        QDir().mkpath(path("Export"));
    }
    QString path(const QString &relative) const { return root.path() + "/" + relative; }

    void run(const QStringList &arguments)
    {
        QProcess p;
        // xcb: what a desktop session may leave set
        QProcessEnvironment env = batchEnvironment(QStringLiteral("xcb"));
        env.insert("BRIXTAL_NO_OPEN", "1");
        for (const QString &name : unset)
            env.remove(name);
        p.setProcessEnvironment(env);
#ifdef Q_OS_UNIX
        if (childSetup)
            p.setChildProcessModifier(childSetup);
#endif
        p.start(program,
                QStringList{"--root", root.path(), "--data-dir", buildDir() + "/data", "--report-dir",
                            QStringLiteral(BRIXTAL_TEMPLATES)} +
                    arguments);
        ASSERT_TRUE(p.waitForFinished(180000));
        exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
        errors = QString::fromUtf8(p.readAllStandardError());
    }
};

QString pdfText(const QString &pdf)
{
    return runHostTool("pdftotext", {"-layout", pdf, "-"}).output;
}

// A report file written by hand, Windows-1252 with CR LF.
QString reportFile(ReportTool &tool, const QString &name, const QString &text)
{
    const QString file = tool.path(name);
    writeAnsi(file, text);
    return file;
}

const char *kGoodReport = "[Report]\n"
                          "Items= awm5;;f3 ; Foerderung_BEG_2026\n"
                          "[Daten Titelseite]\n"
                          "Objekt_Str_Nr=Lindenweg 7\n"
                          "Objekt_Plz_Ort=54321 Kleinstadt\n"
                          "Auftraggeber_Name=Familie Özdemir\n"
                          "Ersteller_Name=Ingenieurbüro Nord\n"
                          "[Druckoptionen]\n"
                          "Optionenauswahl=0\n"
                          "Layout=1\n"
                          "Schriftgroesse=10\n"
                          "ISFP=1\n";

} // namespace

TEST(ReportFileMode, BadInputEndsWithExitCodeTwoAndWritesNothing)
{
    ReportTool tool;
    const QString pdf = tool.path("Export/b.pdf");
    const QString good = reportFile(tool, "gut.ini", kGoodReport);
    const struct {
        const char *name;
        QStringList arguments;
        QString message;
    } cases[] = {
        {"missing ISFP",
         {reportFile(tool, "a.ini", "Items=awm5;\nLayout=1\nSchriftgroesse=10\nOptionenauswahl=0\n"), "--pdf", pdf},
         "fehlt der Schlüssel \"ISFP\""},
        {"layout out of range",
         {reportFile(tool, "b.ini", "Items=awm5;\nLayout=3\nSchriftgroesse=10\nOptionenauswahl=0\nISFP=1\n"), "--pdf",
          pdf},
         "Layout=3"},
        {"file that does not exist", {tool.path("fehlt.ini"), "--pdf", pdf}, "kann nicht geöffnet werden"},
        {"no entry found",
         {reportFile(tool, "c.ini", "Items=gibtsnicht;;\nLayout=1\nSchriftgroesse=10\nOptionenauswahl=0\nISFP=1\n"),
          "--pdf", pdf},
         "enthält keinen Eintrag"},
        {"no output named", {good}, "--pdf"},
        {"option without value", {good, "--pdf"}, "Die Option --pdf braucht einen Wert."},
        {"unknown option", {good, "--pdff", pdf}, "Unbekannte Option: --pdff"},
        {"two report files", {good, good, "--pdf", pdf}, "nur eine Berichtsdatei"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        tool.run(c.arguments);
        EXPECT_EQ(tool.exitCode, 2);
        EXPECT_TRUE(tool.errors.contains(c.message)) << tool.errors.toStdString();
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// A batch job started without a login session (cron, a container): no
// runtime folder is set, and nothing on standard error says so in English.
TEST(ReportFileMode, BatchJobWithoutASessionWritesNoEnglishLines)
{
    ReportTool tool;
    tool.unset << QStringLiteral("XDG_RUNTIME_DIR");
    const QString pdf = tool.path("Export/b.pdf");
    tool.run({reportFile(tool, "gut.ini", kGoodReport), "--pdf", pdf});
    EXPECT_EQ(tool.exitCode, 0) << tool.errors.toStdString();
    EXPECT_FALSE(tool.errors.contains(QStringLiteral("QStandardPaths"))) << tool.errors.toStdString();
    EXPECT_FALSE(tool.errors.contains(QStringLiteral("XDG_RUNTIME_DIR"))) << tool.errors.toStdString();
}

TEST(ReportFileMode, ExportThatCannotBeWrittenEndsWithExitCodeOne)
{
    ReportTool tool;
    tool.run({reportFile(tool, "r.ini", kGoodReport), "--rtf", tool.path("kein/Ordner/r.rtf")});
    EXPECT_EQ(tool.exitCode, 1);
    EXPECT_FALSE(tool.errors.isEmpty());
}

TEST(ReportFileMode, WholeReportWithTitleIndexAndEveryEntryInOrder)
{
    ReportTool tool;
    const QString pdf = tool.path("Export/bericht.pdf");
    const QString rtf = tool.path("Export/bericht.rtf");
    tool.run({reportFile(tool, "r.ini", kGoodReport), "--pdf", pdf, "--rtf", rtf});
    ASSERT_EQ(tool.exitCode, 0) << tool.errors.toStdString();
    const QStringList pages = pdfText(pdf).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 5);
    EXPECT_TRUE(pages[0].contains("Lindenweg 7"));
    EXPECT_TRUE(pages[0].contains("Familie Özdemir"));
    EXPECT_TRUE(pages[0].contains("Ingenieurbüro Nord"));
    EXPECT_TRUE(pages[1].contains("Inhaltsverzeichnis"));
    const qsizetype wall = pages[1].indexOf("Kerndämmung"), window = pages[1].indexOf("Neue Fenster"),
                    custom = pages[1].indexOf("Förderprogramme 2026 (BEG)");
    EXPECT_TRUE(wall >= 0 && wall < window && window < custom) << pages[1].toStdString();
    EXPECT_TRUE(pages[2].contains("Kerndämmung")) << "the measure (awm5) by its title";
    EXPECT_TRUE(pages[3].contains("Beschreibung Fenster/Tür"));
    EXPECT_TRUE(pages[4].contains("Förderprogramme 2026 (BEG)")) << "the custom text, stored by its file base name";
    EXPECT_TRUE(testsupport::readBytes(rtf).startsWith("{\\rtf1"));

    // Without title page and index the entries come first.
    tool.run({tool.path("r.ini"), "--pdf", pdf, "--no-title", "--no-index"});
    ASSERT_EQ(tool.exitCode, 0) << tool.errors.toStdString();
    const QStringList entriesOnly = pdfText(pdf).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(entriesOnly.size(), 3);
    EXPECT_TRUE(entriesOnly[0].contains("Kerndämmung"));
}

// One measure in every format, as for a whole report: the DOCX beside the
// PDF and RTF, each with the measure's page.
TEST(ReportFileMode, OneMeasureAlsoAsDocx)
{
    ReportTool tool;
    const QString pdf = tool.path("Export/awm5.pdf"), rtf = tool.path("Export/awm5.rtf"),
                  docx = tool.path("Export/awm5.docx");
    tool.run({"--measure", "awm5", "--pdf", pdf, "--rtf", rtf, "--docx", docx});
    ASSERT_EQ(tool.exitCode, 0) << tool.errors.toStdString();
    EXPECT_TRUE(pdfText(pdf).contains("Kerndämmung"));
    EXPECT_TRUE(readBytes(rtf).startsWith("{\\rtf1"));
    const ToolRun text =
        runHostTool("python3", {"-c",
                                "import sys, zipfile, re\n"
                                "x = zipfile.ZipFile(sys.argv[1]).read('word/document.xml').decode()\n"
                                "sys.stdout.write(' '.join(re.findall(r'<w:t[^>]*>([^<]*)</w:t>', x)))\n",
                                docx});
    ASSERT_EQ(text.exitCode, 0) << text.errors.toStdString();
    EXPECT_TRUE(text.output.contains("Kerndämmung")) << text.output.toStdString();
    // The measure's ID is for the program's own use, in Word as in the PDF.
    EXPECT_FALSE(text.output.contains("awm5"));

    // Alone, and refused where it would replace another output.
    QFile::remove(docx);
    tool.run({"--measure", "awm5", "--docx", docx});
    EXPECT_EQ(tool.exitCode, 0) << tool.errors.toStdString();
    EXPECT_TRUE(QFile::exists(docx));
    tool.run({"--measure", "awm5", "--rtf", docx, "--docx", docx});
    EXPECT_EQ(tool.exitCode, 2);
    EXPECT_TRUE(tool.errors.contains("--rtf und --docx nennen dieselbe Datei")) << tool.errors.toStdString();
}

// A report that lost a part is still written, and the exit code says so.
TEST(ReportFileMode, ReportMissingACustomTextIsWrittenAndEndsWithExitCodeThree)
{
    ReportTool tool;
    ASSERT_TRUE(QFile::remove(tool.path("customRTFs/Foerderung_BEG_2026.rtf")));
    const QString pdf = tool.path("Export/bericht.pdf");
    tool.run({reportFile(tool, "r.ini", kGoodReport), "--pdf", pdf});
    EXPECT_EQ(tool.exitCode, 3) << tool.errors.toStdString();
    EXPECT_TRUE(tool.errors.contains("Foerderung_BEG_2026.rtf")) << tool.errors.toStdString();
    EXPECT_TRUE(pdfText(pdf).contains("Kerndämmung")) << "the rest of the report is there";
}

// A title picture that cannot be drawn whole although its header and end
// look sound: the report is written without it, the picture is named in
// German, the exit code is 3, and nothing the decoders say in English
// reaches standard error.
TEST(ReportFileMode, PicturesThatDoNotDecodeAreNamedWithExitCodeThree)
{
    for (const BadPicture &bad : badPictures()) {
        SCOPED_TRACE(bad.name);
        ReportTool tool;
        const QString picture = tool.path(QStringLiteral("Fotos/") + bad.name);
        writeBytes(picture, bad.bytes);
        QString text = QString::fromUtf8(kGoodReport);
        text.replace("Items= awm5;;f3 ; Foerderung_BEG_2026", "Items=awm5");
        text.replace("[Daten Titelseite]\n", "[Daten Titelseite]\nBild_Pfad=" + picture + "\n");
        const QString report = reportFile(tool, "r.ini", text);
        const QString pdf = tool.path("Export/bericht.pdf");
        tool.run({report, "--pdf", pdf, "--no-index"});
        EXPECT_EQ(tool.exitCode, 3) << tool.errors.toStdString();
        EXPECT_TRUE(tool.errors.contains(QStringLiteral("Bild: die Datei \"%1\" %2")
                                             .arg(shown(picture), QString::fromUtf8(bad.told))))
            << tool.errors.toStdString();
        for (const char *english : englishDecoderWords())
            EXPECT_FALSE(tool.errors.contains(QLatin1String(english))) << tool.errors.toStdString();
        EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    }
}

TEST(ReportFileMode, BbsrReportIsComposedInTheBbsrCatalogue)
{
    ReportTool tool;
    const QString pdf = tool.path("Export/bbsr.pdf");
    // Measure 74 (awf4) exists only in iSFP and is left out; the window
    // description keeps its own template in both text bases.
    tool.run({reportFile(tool, "bbsr.ini", "Items=awf4;f3;\nOptionenauswahl=0\nLayout=0\nSchriftgroesse=8\nISFP=0\n"),
              "--pdf", pdf, "--no-title"});
    ASSERT_EQ(tool.exitCode, 0) << tool.errors.toStdString();
    const QStringList pages = pdfText(pdf).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Inhaltsverzeichnis"));
    EXPECT_FALSE(pages[0].contains("Dämmputz"));
    EXPECT_TRUE(pages[1].contains("Beschreibung Fenster/Tür"));
}

// Nothing a report is made of, and nothing of the program, is an output:
// the report file (also through a link), the title picture it names, the
// program itself. A device or pipe is refused for what it is and stays.
TEST(ReportFileMode, NoOutputReplacesAnInputTheProgramOrADevice)
{
    ReportTool tool;
    testsupport::writeBytes(tool.path("Fotos/haus.jpg"), "JPEG");
    const QString report = reportFile(tool, "r.ini", QString(kGoodReport) + "Bild_Pfad=" + tool.path("Fotos/haus.jpg") + "\n");
    // On Windows QFile::link makes a shortcut, an ordinary file of its own.
    const bool linked = QFile::link(report, tool.path("zeiger.ini")) &&
                        QFileInfo(tool.path("zeiger.ini")).isSymbolicLink();
    // A copy of the tool, so that a failure replaces the copy, not the build.
    QDir().mkpath(tool.path("bin"));
    const QString copy = tool.path("bin/" + QFileInfo(tool.program).fileName());
    ASSERT_TRUE(QFile::copy(tool.program, copy));
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    const bool pipe = testsupport::makeNamedPipe(tool.path("Export/pipe"));
    const struct {
        const char *name;
        QStringList arguments;
        QString target;
        int exitCode;
        QString message;
    } cases[] = {
        {"the report file", {"--pdf", report}, report, 1, "wird für diesen Bericht gelesen"},
        {"the report file through a link", {"--rtf", tool.path("zeiger.ini")}, report, 1, "wird für diesen Bericht gelesen"},
        {"the title picture", {"--pdf", tool.path("Fotos/haus.jpg")}, tool.path("Fotos/haus.jpg"), 1, "gelesen"},
        {"the program", {"--pdf", copy}, copy, 1,
         "gehört zum Programm"},
        {"one file for PDF and RTF",
         {"--pdf", tool.path("Export/x"), "--rtf", tool.path("Export/x")}, tool.path("Export/x"), 2,
         "dieselbe Datei"},
        {"a named pipe", {"--pdf", tool.path("Export/pipe")}, tool.path("Export/pipe"), 1, "Gerät oder eine Pipe"},
        // New files too: a marker file switches the program's behaviour by
        // its mere presence, a custom text of a new name joins the catalogue.
        {"a new marker file", {"--pdf", tool.path("Programm/_enableTextEditing.txt")},
         tool.path("Programm/_enableTextEditing.txt"), 1, "wird nicht angelegt"},
        {"a new custom text", {"--rtf", tool.path("customRTFs/Neu.rtf")}, tool.path("customRTFs/Neu.rtf"), 1,
         "wird nicht angelegt"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if ((QString(c.name) == "a named pipe" && !pipe) || (QString(c.name).endsWith("link") && !linked))
            continue;
        const QFileInfo before(c.target);
        const QByteArray bytes = before.isFile() ? readBytes(c.target) : QByteArray();
        if (QString(c.name) == "the program")
            tool.program = copy;
        tool.run(QStringList{report} + c.arguments);
        tool.program = QStringLiteral(BRIXTAL_REPORT_TOOL);
        EXPECT_EQ(tool.exitCode, c.exitCode) << tool.errors.toStdString();
        EXPECT_TRUE(tool.errors.contains(c.message)) << tool.errors.toStdString();
        const QFileInfo after(c.target);
        EXPECT_EQ(after.exists(), before.exists());
        EXPECT_EQ(after.isFile(), before.isFile()) << "a pipe stays a pipe";
        if (before.isFile()) {
            EXPECT_EQ(readBytes(c.target), bytes);
        }
    }
}

// Without the index of the custom texts they cannot be found: the report is
// written without them, the exit code says so, and stderr names the entry
// and the missing index.
TEST(ReportFileMode, CustomTextsWithoutTheirIndexEndWithExitCodeThree)
{
    ReportTool tool;
    ASSERT_TRUE(QFile::remove(tool.path("customRTFs/index.txt")));
    const QString pdf = tool.path("Export/bericht.pdf");
    tool.run({reportFile(tool, "r.ini", kGoodReport), "--pdf", pdf});
    EXPECT_EQ(tool.exitCode, 3) << tool.errors.toStdString();
    EXPECT_TRUE(tool.errors.contains("Foerderung_BEG_2026")) << tool.errors.toStdString();
    EXPECT_TRUE(tool.errors.contains("index.txt\" fehlt")) << tool.errors.toStdString();
    EXPECT_TRUE(pdfText(pdf).contains("Kerndämmung")) << "the rest of the report is there";
}

#ifdef Q_OS_UNIX
// Started from a shell with `ulimit -f`, the tool is not ended by the
// system's signal when the PDF grows past the limit: the export fails with
// the reason, the old file stays, and the exit code says so.
TEST(ReportFileMode, AFileSizeLimitEndsTheExportWithItsReason)
{
    ReportTool tool;
    const QString pdf = tool.path("Export/bericht.pdf");
    writeBytes(pdf, "der bisherige Bericht");
    tool.childSetup = [] {
        std::signal(SIGXFSZ, SIG_DFL); // as a shell leaves it, whatever this test program does
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 16 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
    };
    tool.run({reportFile(tool, "r.ini", kGoodReport), "--pdf", pdf});
    EXPECT_EQ(tool.exitCode, 1) << tool.errors.toStdString();
    EXPECT_TRUE(tool.errors.contains("überschreitet die erlaubte Dateigröße")) << tool.errors.toStdString();
    EXPECT_EQ(readBytes(pdf), "der bisherige Bericht");
    EXPECT_EQ(QDir(tool.path("Export")).entryList(QDir::Files), QStringList{"bericht.pdf"});
}

// A name whose bytes are no text (not UTF-8) would be written under another
// name: it is refused, and nothing is written.
TEST(ReportFileMode, ANameThatIsNoValidTextIsRefused)
{
    ReportTool tool;
    const QString report = reportFile(tool, "r.ini", kGoodReport);
    // The shell hands the bytes over as they are; QProcess would encode them.
    QProcess p;
    QProcessEnvironment env = batchEnvironment(QStringLiteral("offscreen"));
    env.insert("BRIXTAL_NO_OPEN", "1");
    p.setProcessEnvironment(env);
    p.start("/bin/sh", {"-c", "exec \"$0\" --root \"$1\" --data-dir \"$2\" --report-dir \"$3\" \"$4\" "
                              "--pdf \"$5/bad$(printf '\\377\\376')name.pdf\"",
                        tool.program, tool.root.path(), buildDir() + "/data", QStringLiteral(BRIXTAL_TEMPLATES), report,
                        tool.path("Export")});
    ASSERT_TRUE(p.waitForFinished(180000));
    const QString errors = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2) << errors.toStdString();
    EXPECT_TRUE(errors.contains("kein Zeichen sind")) << errors.toStdString();
    EXPECT_TRUE(errors.contains(QStringLiteral("bad\uFFFD\uFFFDname.pdf"))) << errors.toStdString();
    EXPECT_EQ(QDir(tool.path("Export")).entryList(QDir::Files), QStringList());
}
#endif

/*
 * Tests for the title page options dialog and for runTitlePageOptions, which opens it modally,
 * takes or discards the edits and writes the key file into the user folder. Installation builds a
 * temporary program and user folder with default title data; FakeDialogs records message texts and
 * file dialog titles and hands out queued file names, and a file dialog with no name queued acts
 * as cancelled. Dialog tests construct TFrmBerichtsOptionen directly and press its buttons by
 * object name, while command tests register a callback with whenModalOpens that edits fields and
 * presses a button once the dialog is shown. Pictures are compared after conversion to RGB32 so
 * that storage format does not count.
 */
#include "app/appstate.h"
#include "app/directories.h"
#include "app/textfiles.h"
#include "forms/qtuserdialogs.h"
#include "forms/reportoptionscommands.h"
#include "forms/tfrmberichtsoptionen.h"
#include "report/reportfile.h"
#include "report/titledefaults.h"
#include "support/fakedialogs.h"
#include "support/modaldialogs.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// Reads the picture in the label named ImageObjekt as RGB32; a missing label yields a null image,
// which then differs from any picture it is compared with.
QImage shown(QWidget &dialog)
{
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("ImageObjekt"));
    return label ? label->pixmap().toImage().convertToFormat(QImage::Format_RGB32) : QImage();
}

QImage rgb(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

QLineEdit *edit(QWidget &dialog, int i)
{
    // Fields are found by the names Ed0, Ed1 and so on, with the number matching the TitlePageData
    // index: edit(d, 3) is field 3.
    return dialog.findChild<QLineEdit *>(QStringLiteral("Ed%1").arg(i));
}

void press(QWidget &dialog, const char *name)
{
    // A fatal assertion in a void helper ends only this helper, so the calling test runs on after
    // a missing button is reported.
    auto *b = dialog.findChild<QPushButton *>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

// A picture of one colour with a mark, saved where asked (format by extension).
QImage writePicture(const QString &path, QColor colour)
{
    // A black square at (8, 8) on the coloured ground keeps each written picture from being a
    // single flat colour.
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(colour);
    QPainter(&picture).fillRect(8, 8, 16, 16, Qt::black);
    // Parent folders are created first, since QImage::save writes into an existing folder only.
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
    // Returns the picture as read back from the file, so comparisons use what the format actually
    // stored rather than the painted image.
    return QImage(path);
}

// An installation in a temporary folder: the program directory, with the
// sample picture in "images/", and the user directory "user/".
struct Installation {
    QTemporaryDir dir;
    // Members initialise in declaration order, so the temporary folder exists and has a path
    // before the sample picture path is derived from it.
    QString samplePicture = sampleTitlePicture(dir.path());
    AppState state;
    FakeDialogs dialogs;

    Installation()
    {
        writeBytes(dir.filePath("bin/brixtal"), "");
        writeBytes(dir.filePath("user/.keep"), "");
        state.dirs.program = dir.path();
        state.dirs.user = dir.path() + QStringLiteral("/user/");
        state.title = defaultTitlePageData(dir.path());
    }
    // Path of the key file that the command writes, derived from the user folder; tests read it
    // back or check that it is absent.
    QString rpOptions() const { return fsPath(titleDefaultsPath(state.dirs.user)); }
};

} // namespace

TEST(TitlePageDialog, ShowsTheDataAndThePlaceholderForAPictureThatCannotBeOpened)
{
    Installation inst;
    TitlePageData data = inst.state.title;
    // 46 characters, longer than the typing limit of 38, to show that a value coming from the file
    // is displayed and kept whole.
    data[0] = QStringLiteral("Ein sehr langer Straßenname aus einer Datei 12a"); // longer than 38
    // Field 10 holds the picture path; a path to a file that does not exist shows the placeholder
    // and raises no message.
    data[10] = inst.dir.filePath("fehlt.jpg");
    TFrmBerichtsOptionen dialog(data, inst.samplePicture, inst.dialogs);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Berichtsoptionen"));
    EXPECT_EQ(dialog.size(), QSize(616, 501));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(edit(dialog, i)->text(), data[i]) << i;
    EXPECT_EQ(shown(dialog), rgb(TFrmBerichtsOptionen::placeholderPicture()));
    // Checked so that the comparison with the placeholder cannot pass between two null images.
    EXPECT_FALSE(TFrmBerichtsOptionen::placeholderPicture().isNull());
    EXPECT_TRUE(inst.dialogs.messages.isEmpty());

    // Typing is limited; the longer value from the file is kept whole.
    const int limits[] = {38, 38, 25, 40, 38, 38, 40, 38, 38, 38};
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(edit(dialog, i)->maxLength(), limits[i]) << i;
    edit(dialog, 3)->setText(QStringLiteral("Erika Musterfrau"));
    press(dialog, "BtnApply");
    TitlePageData expected = data;
    expected[3] = QStringLiteral("Erika Musterfrau");
    // Apply returns the untouched fields as well as the edited one, including the picture path
    // that could not be opened.
    EXPECT_EQ(dialog.getTitleValues(), expected) << "the unopenable picture path is kept";
}

TEST(TitlePageDialog, ShowsAnOpenablePictureAndTakesAChosenOne)
{
    Installation inst;
    const QImage stored = writePicture(inst.dir.filePath("haus.png"), Qt::red);
    const QImage chosen = writePicture(inst.dir.filePath("neu.bmp"), Qt::blue);
    inst.state.title[10] = inst.dir.filePath("haus.png");
    TFrmBerichtsOptionen dialog(inst.state.title, inst.samplePicture, inst.dialogs);
    EXPECT_EQ(shown(dialog), rgb(stored));

    // A cancelled file dialog changes nothing.
    press(dialog, "BtnAddPicture");
    // The file dialog was opened once but had no name queued, so it counts as cancelled and the
    // shown picture stays.
    EXPECT_EQ(inst.dialogs.fileDialogTitles.size(), 1);
    EXPECT_EQ(shown(dialog), rgb(stored));

    // The filter's description and pattern pairs, converted to Qt's form separated by ";;".
    EXPECT_EQ(toQtFileFilter(TFrmBerichtsOptionen::pictureFilter),
              QStringLiteral("JPG-Dateien (*.jpg);;BMP-Dateien (*.bmp);;PNG-Dateien (*.png)"));
    // The queued name is what the next file dialog returns.
    inst.dialogs.fileNames.push_back(inst.dir.filePath("neu.bmp"));
    press(dialog, "BtnAddPicture");
    EXPECT_EQ(shown(dialog), rgb(chosen));
    press(dialog, "BtnApply");
    EXPECT_EQ(dialog.getTitleValues()[10], inst.dir.filePath("neu.bmp"));
    EXPECT_TRUE(inst.dialogs.messages.isEmpty());
}

TEST(TitlePageDialog, APictureThatCannotBeLoadedIsReportedAndChangesNothing)
{
    Installation inst;
    const QImage stored = writePicture(inst.dir.filePath("haus.png"), Qt::green);
    inst.state.title[10] = inst.dir.filePath("haus.png");
    // Text under a .jpg name passes the filter by extension but cannot be decoded as a picture.
    writeBytes(inst.dir.filePath("kaputt.jpg"), "kein Bild, nur Text");
    TFrmBerichtsOptionen dialog(inst.state.title, inst.samplePicture, inst.dialogs);

    inst.dialogs.fileNames.push_back(inst.dir.filePath("kaputt.jpg"));
    press(dialog, "BtnAddPicture");
    ASSERT_EQ(inst.dialogs.messages.size(), 1);
    EXPECT_EQ(inst.dialogs.messages[0],
              QStringLiteral("Das Bild \"%1\" kann nicht geladen werden. Bitte wählen Sie "
                             "eine JPG-, BMP- oder PNG-Datei.")
                  .arg(inst.dir.filePath("kaputt.jpg")));
    // After the failed load both the shown picture and the path taken at Apply remain the stored
    // ones.
    EXPECT_EQ(shown(dialog), rgb(stored));
    press(dialog, "BtnApply");
    EXPECT_EQ(dialog.getTitleValues()[10], inst.dir.filePath("haus.png"));
}

TEST(TitlePageDialog, RemovingThePictureGoesBackToTheSamplePicture)
{
    Installation inst;
    writePicture(inst.dir.filePath("haus.png"), Qt::green);
    const QImage sample = writePicture(inst.samplePicture, Qt::yellow);
    inst.state.title[10] = inst.dir.filePath("haus.png");
    {
        TFrmBerichtsOptionen dialog(inst.state.title, inst.samplePicture, inst.dialogs);
        // Removing switches both the shown picture and the path taken at Apply to the sample
        // picture given to the constructor.
        press(dialog, "BtnRemovePicture");
        EXPECT_EQ(shown(dialog), rgb(sample));
        press(dialog, "BtnApply");
        EXPECT_EQ(dialog.getTitleValues()[10], inst.samplePicture);
    }
    {
        // Opened with the sample picture itself: nothing to remove.
        inst.state.title[10] = inst.samplePicture;
        TFrmBerichtsOptionen dialog(inst.state.title, inst.samplePicture, inst.dialogs);
        press(dialog, "BtnRemovePicture");
        press(dialog, "BtnApply");
        EXPECT_EQ(dialog.getTitleValues()[10], inst.samplePicture);
    }
    {
        // A sample picture that is gone: told, and the sample path is still taken.
        QFile::remove(inst.samplePicture);
        inst.state.title[10] = inst.dir.filePath("haus.png");
        TFrmBerichtsOptionen dialog(inst.state.title, inst.samplePicture, inst.dialogs);
        press(dialog, "BtnRemovePicture");
        EXPECT_EQ(inst.dialogs.messages.size(), 1);
        press(dialog, "BtnApply");
        EXPECT_EQ(dialog.getTitleValues()[10], inst.samplePicture);
    }
}

TEST(TitlePageCommand, AbortKeepsTheDataButStillWritesTheKeyFile)
{
    Installation inst;
    inst.state.title[6] = QStringLiteral("Planungsbüro Nord");
    const TitlePageData before = inst.state.title;
    // The callback runs once the modal dialog is shown: it changes field 6, then aborts.
    whenModalOpens([](QDialog &d) {
        edit(d, 6)->setText(QStringLiteral("verworfen"));
        press(d, "BtnAbort");
    });
    runTitlePageOptions(nullptr, inst.state, inst.dialogs);
    // Abort leaves the data in memory as they were, yet the key file is still written from them.
    EXPECT_EQ(inst.state.title, before);
    QByteArray expected;
    // Expected file content: each key and value line converted with toAnsiFileContent and ended by
    // CR LF, in the order titleKeyValueLines gives.
    for (const QString &line : titleKeyValueLines(before))
        expected += toAnsiFileContent(line) + "\r\n";
    EXPECT_TRUE(expected.contains("Ersteller_Name=Planungsb\xfcro Nord\r\n"));
    EXPECT_EQ(readBytes(inst.rpOptions()), expected);
    EXPECT_TRUE(inst.dialogs.messages.isEmpty());
}

TEST(TitlePageCommand, ApplyTakesTheValuesAndAFailedWriteIsReportedAfterwards)
{
    Installation inst;
    // A user folder that does not exist makes the write of the key file fail.
    inst.state.dirs.user = inst.dir.path() + QStringLiteral("/gibt-es-nicht/");
    whenModalOpens([](QDialog &d) {
        edit(d, 0)->setText(QStringLiteral("Lindenweg 7"));
        press(d, "BtnApply");
    });
    runTitlePageOptions(nullptr, inst.state, inst.dialogs);
    // The values are taken into memory before the write is attempted, and the failure is then
    // reported as one message naming rpOptions.txt, with no file left behind.
    EXPECT_EQ(inst.state.title[0], QStringLiteral("Lindenweg 7")) << "the data in memory are updated";
    ASSERT_EQ(inst.dialogs.messages.size(), 1);
    EXPECT_TRUE(inst.dialogs.messages[0].contains(QStringLiteral("rpOptions.txt")));
    EXPECT_FALSE(QFile::exists(inst.rpOptions()));
}

// Names and picture paths outside Windows-1252 are taken like any other:
// "rpOptions.txt" then keeps them as UTF-8, so they come back on the next start.
TEST(TitlePageDialog, NamesAndPicturesOutsideWindows1252AreTakenAndKept)
{
    Installation inst;
    const QImage polish = writePicture(inst.dir.filePath("zdjęcie.png"), Qt::red);
    whenModalOpens([&](QDialog &d) {
        inst.dialogs.fileNames.push_back(inst.dir.filePath("zdjęcie.png"));
        press(d, "BtnAddPicture");
        EXPECT_EQ(shown(d), rgb(polish));
        edit(d, 3)->setText(QStringLiteral("Ayşe Yılmaz"));
        press(d, "BtnApply");
    });
    runTitlePageOptions(nullptr, inst.state, inst.dialogs);
    EXPECT_TRUE(inst.dialogs.messages.isEmpty()) << inst.dialogs.messages.join('\n').toStdString();
    EXPECT_EQ(inst.state.title[3], QStringLiteral("Ayşe Yılmaz"));
    EXPECT_EQ(inst.state.title[TitlePageData::kPicturePath], inst.dir.filePath("zdjęcie.png"));

    // A fresh AppState pointing at the same user folder reads the key file back as a new start
    // does.
    AppState next;
    next.dirs.user = inst.state.dirs.user;
    readTitleFile(next, QString());
    EXPECT_EQ(next.title, inst.state.title) << "read back as the next start reads it";
}

namespace {

// Fake registry that answers only InstallDir in the non-WOW64 view, with the recorded folder;
// every other query gets an empty string.
struct RecordedInstallation : InstallationRegistry {
    QString installDir;
    QString value(const QString &name, bool wow64) const override
    {
        return name == QLatin1String("InstallDir") && !wow64 ? installDir : QString();
    }
};

} // namespace

// "Bild entfernen" takes the sample picture from where the installation
// keeps it, in the developer layout (beside bin/) as in an installed copy
// (the program in PREFIX/bin, the pictures in PREFIX/share/brixtal/images),
// and the title data name a file that exists.
TEST(TitlePageCommand, RemovingThePictureFindsTheSamplePictureInEveryLayout)
{
    // Runs once per layout: the developer layout is marked by the useDevPath file in bin/, while
    // the installed layout lacks it and relies on the registry's share/brixtal folder.
    for (const bool installed : {false, true}) {
        SCOPED_TRACE(installed ? "installed" : "developer layout");
        Installation inst;
        const QString prefix = inst.dir.path() + "/prefix/";
        RecordedInstallation record;
        record.installDir = prefix + "share/brixtal";
        if (!installed)
            writeBytes(prefix + "bin/" + files::useDevPath, "");
        inst.state.dirs = resolveInstallationPaths(prefix + "bin/", prefix + "bin", record);
        // The user folder is set apart after resolving, so the sample picture can only come from
        // the resolved program paths.
        inst.state.dirs.user = inst.dir.path() + QStringLiteral("/user/");
        const QImage sample =
            writePicture(installed ? prefix + "share/brixtal/images/Muster.jpg" : prefix + "images/Muster.jpg", Qt::yellow);
        inst.state.title[10] = inst.dir.filePath("haus.png");
        writePicture(inst.state.title[10], Qt::green);
        whenModalOpens([&](QDialog &d) {
            press(d, "BtnRemovePicture");
            EXPECT_EQ(shown(d), rgb(sample));
            press(d, "BtnApply");
        });
        runTitlePageOptions(nullptr, inst.state, inst.dialogs);
        EXPECT_TRUE(inst.dialogs.messages.isEmpty()) << inst.dialogs.messages.join('\n').toStdString();
        // The path taken must name an existing file, checked through fsPath.
        EXPECT_TRUE(QFileInfo(fsPath(inst.state.title[10])).isFile()) << inst.state.title[10].toStdString();
    }
}

// A line break pasted into a field becomes a blank: at "Übernehmen" and in
// every file the value is written to, so that it can neither cut the value
// nor bring a key of its own ("Auftraggeber_Name=X").
TEST(TitlePageCommand, PastedLineBreaksBecomeBlanks)
{
    // Each line break is replaced by one blank: CR LF together gives a single blank, e.g.
    // "Lindenweg 7\r\n12345 Ort" becomes "Lindenweg 7 12345 Ort", and U+2028 and U+2029 count as
    // breaks too.
    const struct {
        const char *name;
        QString pasted, kept;
    } cases[] = {
        {"LF", "Lindenweg 7\n12345 Ort", "Lindenweg 7 12345 Ort"},
        {"CR LF", "Lindenweg 7\r\n12345 Ort", "Lindenweg 7 12345 Ort"},
        {"a key behind it", "Lindenweg 7\nAuftraggeber_Name=X", "Lindenweg 7 Auftraggeber_Name=X"},
        {"Unicode separators", QString("a") + QChar(0x2028) + "b" + QChar(0x2029) + "c", "a b c"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Installation inst;
        // Field 3 is remembered to show, after reading back, that a key smuggled in behind a line
        // break did not overwrite it.
        const QString client = inst.state.title[3];
        whenModalOpens([&](QDialog &d) {
            edit(d, 0)->setText(c.pasted);
            press(d, "BtnApply");
        });
        runTitlePageOptions(nullptr, inst.state, inst.dialogs);
        EXPECT_EQ(inst.state.title[0], c.kept);
        // Read back as after a restart.
        AppState restarted;
        restarted.dirs = inst.state.dirs;
        readTitleFile(restarted, QString());
        EXPECT_EQ(restarted.title[0], c.kept);
        EXPECT_EQ(restarted.title[3], client);
    }
    // Values that reach a writer another way are written on one line too.
    TitlePageData data;
    // A bare CR set directly in the data, bypassing the dialog; titleKeyValueLines still writes
    // field 4 under its key on a single line.
    data[4] = QStringLiteral("Hauptstr. 1\rAuftraggeber_Name=X");
    const QStringList lines = titleKeyValueLines(data);
    EXPECT_EQ(lines[4], QStringLiteral("Auftraggeber_Str_Nr=Hauptstr. 1 Auftraggeber_Name=X"));
}

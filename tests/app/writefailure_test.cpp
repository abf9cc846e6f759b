#include "app/textfiles.h"
#include "engine/filekind.h"
#include "engine/paint/pdfexport.h"
#include "engine/prepareddocument.h"
#include "engine/rtf/rtfexport.h"
#include "support/filesizelimit.h"
#include "support/specialfiles.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

using testsupport::readBytes;
using testsupport::writeBytes;

namespace {

// One page with a photo-like picture: noise does not compress, so every
// export of it is far larger than the limit below.
engine::PreparedDocument documentWithNoise()
{
    QImage noise(400, 400, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xff000000u);
    engine::PreparedItem picture;
    picture.kind = engine::PreparedItem::Kind::Picture;
    picture.rect = QRectF(40, 40, 400, 400);
    picture.picture.image = noise;
    engine::PreparedPage page;
    page.items.push_back(picture);
    engine::PreparedDocument document;
    document.pages.push_back(page);
    return document;
}

struct Writer {
    const char *name;
    std::function<engine::WriteResult(const QString &path)> write;
};

} // namespace

// The promise of every file write: when the new content cannot be written
// whole, the file that was there stays as it was, no temporary file is left,
// and the message names the file and the reason.
TEST(WriteFailure, ExistingFileSurvivesAWriteCutShort)
{
    if (!testsupport::FileSizeLimit::supported())
        GTEST_SKIP() << "no per-process file size limit to cut a write short on this system";
    const engine::PreparedDocument document = documentWithNoise();
    const Writer writers[] = {
        {"pdfExporter", [&](const QString &path) { return engine::pdfExporter({})(document, path); }},
        {"rtfExporter", [&](const QString &path) { return engine::rtfExporter()(document, path); }},
        {"writeTextFile", [](const QString &path) { return writeTextFile(path, QString(300000, QLatin1Char('x'))); }},
    };
    for (const Writer &writer : writers) {
        SCOPED_TRACE(writer.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bericht.out"));
        const QByteArray old("der bisherige Inhalt");
        writeBytes(path, old);

        engine::WriteResult result;
        {
            testsupport::FileSizeLimit limit(64 * 1024);
            result = writer.write(path);
        }
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(readBytes(path), old);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("bericht.out")});
        EXPECT_TRUE(result.errorMessage.contains(path));
        EXPECT_EQ(result.reason, QStringLiteral("die Datei überschreitet die erlaubte Dateigröße"));
        EXPECT_TRUE(result.errorMessage.endsWith(QStringLiteral("Die bisherige Datei ist unverändert.")));

        // Without the limit the same write goes through.
        EXPECT_TRUE(writer.write(path).ok);
        EXPECT_GT(readBytes(path).size(), 64 * 1024);
    }
}

TEST(WriteFailure, ReasonsNameWhatIsWrongWithTheTarget)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("ordner"));
    const struct {
        QString path;
        int systemError;
        QString reason;
    } cases[] = {
        {dir.filePath("ordner"), 0, QStringLiteral("das Ziel ist ein Ordner")},
        {dir.filePath("fehlt/x.pdf"), 0,
         QStringLiteral("der Ordner \"%1\" existiert nicht").arg(QDir::toNativeSeparators(dir.filePath("fehlt")))},
        {dir.filePath("x.pdf"), ENOSPC, QStringLiteral("kein Speicherplatz auf dem Datenträger")},
        {dir.filePath("x.pdf"), EACCES, QStringLiteral("keine Schreibberechtigung")},
        {dir.filePath("x.pdf"), EROFS, QStringLiteral("der Datenträger ist schreibgeschützt")},
        {dir.filePath("x.pdf"), EFBIG, QStringLiteral("die Datei überschreitet die erlaubte Dateigröße")},
        {dir.filePath("x.pdf"), ENAMETOOLONG,
         QStringLiteral("der Name der Datei oder eines Ordners auf ihrem Weg ist zu lang")},
#ifdef ELOOP
        {dir.filePath("x.pdf"), ELOOP,
         QStringLiteral("eine Verknüpfung auf dem Weg zur Datei führt im Kreis auf sich selbst zurück")},
#endif
        {dir.filePath("x.pdf"), EMFILE, QStringLiteral("es sind zu viele Dateien zugleich geöffnet")},
        {dir.filePath("x.pdf"), EISDIR, QStringLiteral("das Ziel ist ein Ordner")},
        {dir.filePath("x.pdf"), ENOTDIR, QStringLiteral("ein Teil des Pfades ist eine Datei, kein Ordner")},
        // A code without words of its own is named by its number, never in
        // the system's English.
        {dir.filePath("x.pdf"), EXDEV, QStringLiteral("Fehler des Systems (Nummer %1)").arg(EXDEV)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(engine::writeFailureReason(c.path, c.systemError, QStringLiteral("English words")), c.reason);
    }
    // A folder in the way of the target is refused with that reason.
    const engine::WriteResult onFolder = writeTextFile(dir.filePath("ordner"), QStringLiteral("x"));
    EXPECT_FALSE(onFolder.ok);
    EXPECT_EQ(onFolder.reason, QStringLiteral("das Ziel ist ein Ordner"));
}

#ifndef Q_OS_WIN
// What the system answers for paths that cannot be reached, read and
// written alike, in German: a link that leads back to itself is not a
// missing file, a name too long is named as such.
TEST(WriteFailure, UnreachablePathsAreNamedForWhatTheyAre)
{
    QTemporaryDir dir;
    for (const char *name : {"kreis", "schleife"})
        ASSERT_TRUE(QFile::link(dir.filePath(name), dir.filePath(name)));
    testsupport::writeBytes(dir.filePath("datei"), "x");
    const QString loop = QStringLiteral("eine Verknüpfung auf dem Weg zur Datei führt im Kreis auf sich selbst zurück");
    const QString tooLong = QStringLiteral("der Name der Datei oder eines Ordners auf ihrem Weg ist zu lang");
    const QString longName = dir.filePath(QString(300, QLatin1Char('x')) + QStringLiteral(".pdf"));
    const struct {
        const char *name;
        QString path;
        QString readProblem; // engine::fileProblem
        QString writeReason; // writeFileAtomically
    } cases[] = {
        // (Written, such a link is replaced by the file: it led nowhere.)
        {"a link to itself", dir.filePath("kreis"), "kann nicht gelesen werden: " + loop, QString()},
        {"a folder through such a link", dir.filePath("schleife/x.pdf"), "kann nicht gelesen werden: " + loop, loop},
        {"a file taken for a folder", dir.filePath("datei/x.pdf"),
         "kann nicht gelesen werden: ein Teil des Pfades ist eine Datei, kein Ordner",
         "ein Teil des Pfades ist eine Datei, kein Ordner"},
        {"a name too long", longName, "kann nicht gelesen werden: " + tooLong, tooLong},
        {"a file that is not there", dir.filePath("fehlt.pdf"), QStringLiteral("fehlt"), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(engine::fileProblem(c.path, false), c.readProblem);
        if (c.writeReason.isEmpty())
            continue;
        const engine::WriteResult written = writeFileAtomically(c.path, "x");
        EXPECT_FALSE(written.ok);
        EXPECT_EQ(written.reason, c.writeReason);
    }
}
#endif

TEST(WriteFailure, PathsLongerThanTheOldWindowsLimitAreWritten)
{
    // Windows long refused paths of more than 260 characters; a consultant's
    // project folders nested in a network share reach that quickly.
    QTemporaryDir dir;
    QString folder = dir.path();
    while (folder.size() < 300)
        folder += QStringLiteral("/Projekt Musterstraße 101 – Sanierungsfahrplan");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/Bericht mit einem recht langen Namen.pdf");
    ASSERT_GT(path.size(), 260);
    for (const QByteArray &content : {QByteArray("erste Fassung"), QByteArray("zweite Fassung")}) {
        const engine::WriteResult written = engine::writeFileAtomically(path, content, QStringLiteral("Die PDF-Datei"));
        ASSERT_TRUE(written.ok) << written.errorMessage.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), content);
    }
}

#ifdef Q_OS_WIN
TEST(WriteFailure, AFileOpenInAnotherProgramIsKeptAndNamedAsSuch)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Bericht.pdf");
    ASSERT_TRUE(engine::writeFileAtomically(path, "alt", QStringLiteral("Die PDF-Datei")).ok);
    // As a PDF viewer holds the file it shows: reading shared, deleting not.
    const QString native = QDir::toNativeSeparators(path);
    const HANDLE viewer = CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()), GENERIC_READ,
                                      FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(viewer, INVALID_HANDLE_VALUE);
    const engine::WriteResult written = engine::writeFileAtomically(path, "neu", QStringLiteral("Die PDF-Datei"));
    CloseHandle(viewer);
    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.reason, QStringLiteral("die Datei ist in einem anderen Programm geöffnet; schließen Sie sie "
                                             "dort und versuchen Sie es noch einmal"));
    EXPECT_TRUE(written.errorMessage.contains(QDir::toNativeSeparators(path))) << written.errorMessage.toStdString();
    EXPECT_TRUE(written.errorMessage.contains("Die bisherige Datei ist unverändert."));
    EXPECT_EQ(readBytes(path), "alt"); // (read and closed: an open file of our own would hold it too)
    // Closed there, the export goes through.
    const engine::WriteResult again = engine::writeFileAtomically(path, "neu", QStringLiteral("Die PDF-Datei"));
    EXPECT_TRUE(again.ok) << again.errorMessage.toStdString();
}
#endif

// A device or named pipe is refused for what it is, by every writer, and
// stays what it was: the rename that completes a write would replace it by
// a regular file (as root even /dev/null).
TEST(WriteFailure, DeviceOrPipeIsRefusedAndStays)
{
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    if (!testsupport::makeNamedPipe(pipe))
        GTEST_SKIP() << "no named pipes here";
    const engine::PreparedDocument document = documentWithNoise();
    const Writer writers[] = {
        {"pdfExporter", [&](const QString &path) { return engine::pdfExporter({})(document, path); }},
        {"rtfExporter", [&](const QString &path) { return engine::rtfExporter()(document, path); }},
        {"writeTextFile", [](const QString &path) { return writeTextFile(path, QStringLiteral("x")); }},
    };
    for (const Writer &writer : writers) {
        SCOPED_TRACE(writer.name);
        const engine::WriteResult result = writer.write(pipe);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.reason, engine::deviceOrPipeReason());
        EXPECT_TRUE(QFileInfo::exists(pipe) && !QFileInfo(pipe).isFile());
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System), QStringList{QStringLiteral("pipe")});
    }
}

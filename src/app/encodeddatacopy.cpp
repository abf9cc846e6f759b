/*
 * Copies a plain data directory into a new or empty target folder, encoding entry names and the
 * contents of text files. writeEncodedDataCopy first checks the source and the target, then
 * copyFolder walks the tree depth first, creating each folder and writing each file under its
 * encoded name. One outcome is shared by the whole walk: it counts the files written and, at the
 * first failure, takes the German message and stops every level of the walk. Files written before
 * a failure are left in place.
 */
#include "app/encodeddatacopy.h"

#include "engine/ansi.h"
#include "engine/filewriting.h"
#include "app/substitution.h"
#include "app/textfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace {

// Matches "ucd" and every time-stamped backup starting with "ucd_".
bool isUserFolderName(const QString &name)
{
    return name == QLatin1String("ucd") || name.startsWith(QLatin1String("ucd_"));
}

EncodedCopyOutcome failed(const QString &message)
{
    return {false, 0, message};
}

// Text content keeps its line ends and every character outside the
// substitution alphabet, so the copy decodes back to the same bytes.
QByteArray encodedContent(const QString &fileName, const QByteArray &bytes)
{
    // Chosen by suffix alone; other files pass through byte for byte.
    if (!isEncodedTextFile(fileName))
        return bytes;
    return ansi::encode(encodeText(ansi::decode(bytes)));
}

bool copyFolder(const QString &from, const QString &to, EncodedCopyOutcome &outcome)
{
    // mkpath also creates missing parents and succeeds for a folder that already exists.
    if (!QDir().mkpath(to)) {
        outcome = failed(QStringLiteral("Der Ordner %1 konnte nicht angelegt werden.").arg(to));
        return false;
    }
    // Links are neither followed nor copied, hidden entries are, and sorting by name keeps the
    // order of the walk fixed.
    const QFileInfoList entries = QDir(from).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString target = to + QLatin1Char('/') + encodedEntryName(entry.fileName(), entry.isDir());
        if (entry.isDir()) {
            if (!copyFolder(entry.filePath(), target, outcome))
                return false;
            continue;
        }
        QFile in(entry.filePath());
        if (!in.open(QIODevice::ReadOnly)) {
            outcome =
                failed(QStringLiteral("Die Datei %1 konnte nicht gelesen werden.").arg(entry.filePath()));
            return false;
        }
        // The target folder is new and empty, so a plain write cannot damage anything.
        QFile out(target);
        const QByteArray bytes = encodedContent(entry.fileName(), in.readAll());
        // Cleared so that the reason reflects only this open, write and flush.
        errno = 0;
        // NewOnly makes the open fail on an existing file, so nothing is ever overwritten.
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly) || out.write(bytes) != bytes.size() ||
            !out.flush()) {
            const QString reason = engine::writeFailureReason(target, errno, out.errorString());
            outcome = failed(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden: %2.").arg(target, reason));
            return false;
        }
        ++outcome.files;
    }
    return true;
}

} // namespace

QString encodedEntryName(const QString &name, bool isFolder)
{
    // Only folders keep a plain user-folder name; a file named "ucd" is still encoded.
    return isFolder && isUserFolderName(name) ? name : encodeText(name);
}

bool isEncodedTextFile(const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    // Case-insensitive: "A.TXT" is text, "x.rtf" is copied as bytes.
    return suffix == QLatin1String("txt") || suffix == QLatin1String("ini") ||
           suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}

EncodedCopyOutcome writeEncodedDataCopy(const QString &plainDataDir, const QString &targetDir)
{
    const QString from = QDir::cleanPath(fsPath(plainDataDir));
    const QString to = QDir::cleanPath(fsPath(targetDir));
    if (!QFileInfo(from + QStringLiteral("/dataset.ini")).isFile())
        return failed(
            QStringLiteral("Im Ordner %1 liegen keine unverschlüsselten Daten (\"dataset.ini\" fehlt).")
                .arg(from));
    const QDir target(to);
    // A missing target is accepted and created by copyFolder.
    if (target.exists() && !target.isEmpty())
        return failed(
            QStringLiteral("Der Zielordner %1 ist nicht leer; es wird nichts überschrieben.").arg(to));
    // The "/" keeps a sibling such as "data2" beside "data" from counting as inside it.
    if (QDir(from).absolutePath() == target.absolutePath() ||
        target.absolutePath().startsWith(QDir(from).absolutePath() + QLatin1Char('/')))
        return failed(QStringLiteral("Der Zielordner darf nicht im Datenordner liegen."));
    EncodedCopyOutcome outcome;
    if (!copyFolder(from, to, outcome))
        return outcome;
    // ok is set only after the whole tree has been copied.
    outcome.ok = true;
    outcome.message =
        QStringLiteral("%1 Dateien verschlüsselt nach %2 geschrieben.").arg(outcome.files).arg(to);
    return outcome;
}

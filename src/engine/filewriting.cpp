#include "engine/filewriting.h"

#include "engine/fileinuse.h"
#include "engine/filekind.h"
#include "engine/shownpath.h"
#include "engine/systemerror.h"
#include "engine/writeback.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>

namespace engine {

QString deviceOrPipeReason()
{
    return QStringLiteral("das Ziel ist keine gewöhnliche Datei, sondern ein Gerät oder eine Pipe");
}

QString writeFailureReason(const QString &path, int systemError, const QString &systemText)
{
    // Windows reports a file that a viewer or Word holds open as a denied
    // access, which would wrongly send the user looking for missing rights.
    const QFileInfo target(path);
    if (target.isFile() && fileIsInUseElsewhere(path))
        return QStringLiteral("die Datei ist in einem anderen Programm geöffnet; schließen Sie sie dort "
                              "und versuchen Sie es noch einmal");
    if (const QString reason = systemErrorReason(systemError, FileAccess::Write); !reason.isEmpty())
        return reason;
    if (target.isDir())
        return QStringLiteral("das Ziel ist ein Ordner");
    if (isDeviceOrPipe(path))
        return deviceOrPipeReason();
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("der Ordner \"%1\" existiert nicht")
            .arg(shownPath(folder.filePath()));
    if (!folder.isWritable() || (target.exists() && !target.isWritable()))
        return QStringLiteral("keine Schreibberechtigung");
    if (systemError == EISDIR)
        return QStringLiteral("das Ziel ist ein Ordner");
    if (systemError != 0 && systemError != ENOENT)
        return unknownSystemErrorReason(systemError);
    // Without a code of the system, Qt's own words are all there is.
    if (!systemText.isEmpty())
        return QStringLiteral("Fehler des Systems: %1").arg(systemText);
    return QStringLiteral("unbekannter Fehler beim Schreiben");
}

CheckedSaveFile::CheckedSaveFile(const QString &path, QString what)
    : QSaveFile(path), m_path(path), m_what(std::move(what)), m_existed(QFileInfo::exists(path))
{
}

// An unfinished file is never left behind: without commit() the temporary
// file goes.
CheckedSaveFile::~CheckedSaveFile()
{
    if (isOpen())
        cancelWriting();
}

WriteResult CheckedSaveFile::open()
{
    // A device or pipe would be swapped for a regular file by the rename
    // that completes every write here (as root even /dev/null); it is
    // refused for what it is, before anything is created.
    if (isDeviceOrPipe(m_path))
        return failure(QStringLiteral("geschrieben"), deviceOrPipeReason());
    errno = 0;
    if (QSaveFile::open(QIODevice::WriteOnly))
        return {true, {}, {}, {}};
    // Qt refuses a folder before it asks the system: there is no code then,
    // and the path says why.
    return failure(QStringLiteral("geöffnet"), writeFailureReason(m_path, errno, errorString()));
}

qint64 CheckedSaveFile::writeData(const char *data, qint64 len)
{
    if (m_writeFailed)
        return -1;
    errno = 0;
    const qint64 written = QSaveFile::writeData(data, len);
    if (written != len) {
        m_writeFailed = true;
        m_systemError = errno;
        return -1;
    }
    // The bytes of a large file go to the disk while the rest is made: the
    // flush to disk in commit() then waits for little more than the last.
    m_written += written;
    if (m_written - m_writebackStarted >= kWritebackStep) {
        startWriteback(int(handle()), m_written);
        m_writebackStarted = m_written;
    }
    return written;
}

WriteResult CheckedSaveFile::commit()
{
    if (!m_writeFailed) {
        errno = 0;
        if (!flush()) {
            m_writeFailed = true;
            m_systemError = errno;
        }
    }
    if (m_writeFailed) {
        const QString systemText = errorString();
        cancelWriting();
        QSaveFile::commit(); // removes the temporary file; the target stays
        return failure(QStringLiteral("geschrieben"), writeFailureReason(m_path, m_systemError, systemText));
    }
    errno = 0;
    if (QSaveFile::commit())
        return {true, {}, {}, {}};
    return failure(QStringLiteral("geschrieben"), writeFailureReason(m_path, errno, errorString()));
}

WriteResult CheckedSaveFile::fail(const QString &reason)
{
    // A writer that stops (a painter that cannot finish) often does so
    // because the device refused its bytes; then that is the reason. The
    // temporary file goes with this object, after the writer that may still
    // hold the device.
    const QString why = m_writeFailed ? writeFailureReason(m_path, m_systemError, errorString()) : reason;
    if (isOpen())
        cancelWriting();
    return failure(QStringLiteral("geschrieben"), why);
}

WriteResult CheckedSaveFile::failure(const QString &verb, const QString &reason)
{
    QString message = QStringLiteral("%1 konnte nicht %2 werden: %3\nGrund: %4.")
                          .arg(m_what, verb, shownPath(m_path), reason);
    if (m_existed && QFileInfo(m_path).isFile())
        message += QStringLiteral(" Die bisherige Datei ist unverändert.");
    return {false, message, reason, {}};
}

WriteResult writeFileAtomically(const QString &path, const QByteArray &bytes, const QString &what)
{
    CheckedSaveFile file(path, what);
    if (WriteResult opened = file.open(); !opened.ok)
        return opened;
    file.write(bytes); // a short write is remembered and fails the commit
    return file.commit();
}

} // namespace engine

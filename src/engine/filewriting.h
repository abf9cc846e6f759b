#pragma once

#include <QSaveFile>
#include <QString>
#include <QStringList>

// Whole-file writes that either put the complete new content in place or
// leave an existing file exactly as it was, and that keep why a write
// failed, in German words for the user. Exports, data files and the
// program's own settings files all write through here.
namespace engine {

// The outcome of writing a file.
struct WriteResult {
    bool ok = false;
    QString errorMessage; // German, for the user, naming the file and the reason; empty when ok
    QString reason;       // the reason alone ("kein Speicherplatz auf dem Datenträger"); empty when ok
    QStringList warnings; // German: what the written file lacks that it should have (ok is still true)
};

// The reason a write to path failed, in German. systemError is the errno of
// the failing call (0 when unknown); the state of the path (folder missing,
// target is a folder) decides when it says nothing; systemText (Qt's
// English error string) is the last resort.
QString writeFailureReason(const QString &path, int systemError, const QString &systemText = {});

// Why a device or named pipe is no target: every write here ends with a
// rename, which would replace the node itself.
QString deviceOrPipeReason();

// A QSaveFile whose every write and whose commit are checked.
//
// QSaveFile alone is not enough: a write larger than its buffer that the
// system cuts short (disk full, file-size limit) returns a short count
// without recording an error, and a failed flush while committing is not
// seen by commit(), which then renames the cut-off file over the old one.
// Here a short write, a failed flush and a failed commit all drop the
// temporary file and name the cause.
class CheckedSaveFile : public QSaveFile {
public:
    // what: how the message names the file, e.g. "Die PDF-Datei".
    CheckedSaveFile(const QString &path, QString what);
    ~CheckedSaveFile() override;

    WriteResult open();   // for writing; the target is not touched yet
    WriteResult commit(); // the new content replaces the target, or nothing changes
    // Gives up (the target stays as it was) for a reason the caller found,
    // unless a failed write is the better reason.
    WriteResult fail(const QString &reason);

protected:
    qint64 writeData(const char *data, qint64 len) override;

private:
    WriteResult failure(const QString &verb, const QString &reason);

    QString m_path;
    QString m_what;
    bool m_existed = false;
    bool m_writeFailed = false;
    int m_systemError = 0;
    // Bytes written, and up to where their writing to disk was started.
    static constexpr qint64 kWritebackStep = 1 << 20;
    qint64 m_written = 0;
    qint64 m_writebackStarted = 0;
};

// The whole of bytes written to path through a CheckedSaveFile.
WriteResult writeFileAtomically(const QString &path, const QByteArray &bytes, const QString &what);

} // namespace engine

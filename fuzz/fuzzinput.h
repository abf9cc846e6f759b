#pragma once

#include "app/appstate.h"
#include "app/streamdialogs.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdint>
#include <cstdlib>

// The readers take files: every input is written to one file in a private
// temporary folder, and the first byte chooses plain or encoded data.
namespace fuzzinput {

struct Input {
    AppState state;
    QString path;
};

inline const QString &scratchFile()
{
    // A memory file system keeps the file round trip from dominating each run.
    static QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                 ? QStringLiteral("/dev/shm/brixtal-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/brixtal-fuzz-XXXXXX"));
    static const QString path = dir.path() + QStringLiteral("/input.txt");
    return path;
}

inline Input prepare(const uint8_t *data, size_t size)
{
    Input in;
    in.state.encodedData = size > 0 && (data[0] & 1);
    in.path = scratchFile();
    QFile f(in.path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    if (size > 1)
        f.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    return in;
}

// For readers that find their file themselves: the input becomes the file
// relativeName (a plain name, stored encoded with encoded data) below a
// scratch installation whose data and user directories are the same folder.
inline Input prepareInstallationFile(const uint8_t *data, size_t size, const QString &folder,
                                     const QString &plainName)
{
    Input in;
    in.state.encodedData = size > 0 && (data[0] & 1);
    const QString root = QFileInfo(scratchFile()).absolutePath() + QStringLiteral("/installation/");
    in.state.dirs.data = root;
    in.state.dirs.user = root;
    QDir().mkpath(root + folder);
    in.path = root + folder + in.state.storedName(plainName);
    QFile f(in.path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    if (size > 1)
        f.write(reinterpret_cast<const char *>(data + 1), qint64(size - 1));
    return in;
}

// Nothing the readers say is of interest while fuzzing.
class SilentDialogs : public StreamDialogs {
public:
    SilentDialogs() : StreamDialogs(m_sink) {}

private:
    QString m_discarded;
    QTextStream m_sink{&m_discarded};
};

} // namespace fuzzinput

#pragma once

#include <QByteArray>
#include <QString>

#include <deque>
#include <memory>

// A ZIP archive made in memory through libzip: the container of DOCX files.
// Entries are kept in the order they are added; pictures, which are
// compressed already, are stored, everything else deflated.
namespace engine::docx {

class ZipArchive {
public:
    ZipArchive();
    ~ZipArchive();
    ZipArchive(const ZipArchive &) = delete;
    ZipArchive &operator=(const ZipArchive &) = delete;

    // Adds an entry; false when libzip refuses it (see errorText()).
    bool add(const QString &name, QByteArray content, bool compress = true);
    // The archive's bytes; empty on failure (see errorText()). The archive
    // takes no entries afterwards.
    QByteArray finish();
    QString errorText() const { return m_error; }

private:
    struct State;
    std::unique_ptr<State> m_state;
    std::deque<QByteArray> m_contents; // libzip reads them when the archive is finished
    QString m_error;
};

} // namespace engine::docx

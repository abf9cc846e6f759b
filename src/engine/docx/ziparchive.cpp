/*
 * Builds a ZIP archive entirely in memory with libzip. The constructor opens an archive on an
 * empty buffer source, add() queues each entry's bytes with its compression, and finish() writes
 * the archive into that source and reads the result back out. The source is kept alive past
 * zip_close so its bytes stay readable. The entry contents live in m_contents until the close,
 * because libzip reads them only then. After a successful finish() the archive pointer is null, so
 * later calls to add() and finish() fail at once.
 */
#include "engine/docx/ziparchive.h"

#include <zip.h>

namespace engine::docx {

// Kept out of the header so libzip's types stay in this file; archive is null when the constructor
// failed.
struct ZipArchive::State {
    zip_source_t *target = nullptr; // the archive's bytes, kept after zip_close
    zip_t *archive = nullptr;
};

namespace {

// libzip's message for an error, read in the local 8-bit encoding.
QString textOf(zip_error_t *error)
{
    return QString::fromLocal8Bit(zip_error_strerror(error));
}

} // namespace

ZipArchive::ZipArchive() : m_state(std::make_unique<State>())
{
    zip_error_t error;
    zip_error_init(&error);
    // An empty buffer source with no initial data; the closed archive is later written into it.
    m_state->target = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (m_state->target) {
        // zip_close frees the source it was opened on; the bytes are read from it afterwards.
        zip_source_keep(m_state->target);
        // ZIP_TRUNCATE starts an empty archive on that source.
        m_state->archive = zip_open_from_source(m_state->target, ZIP_TRUNCATE, &error);
    }
    // On failure the reason is kept, and add() and finish() then return at their first check.
    if (!m_state->archive)
        m_error = textOf(&error);
    zip_error_fini(&error);
}

ZipArchive::~ZipArchive()
{
    // zip_discard drops an unfinished archive without writing it.
    if (m_state->archive)
        zip_discard(m_state->archive);
    // The source needs its own free because zip_source_keep raised its count past the archive's.
    if (m_state->target)
        zip_source_free(m_state->target);
}

bool ZipArchive::add(const QString &name, QByteArray content, bool compress)
{
    if (!m_state->archive)
        return false;
    // The bytes are moved into a deque before libzip gets a pointer to them: push_back on a deque
    // never relocates existing elements, so earlier pointers stay valid until zip_close reads
    // them.
    m_contents.push_back(std::move(content));
    const QByteArray &bytes = m_contents.back();
    // The last argument 0 tells libzip not to free the buffer; m_contents owns it.
    zip_source_t *source = zip_source_buffer(m_state->archive, bytes.constData(), zip_uint64_t(bytes.size()), 0);
    if (!source) {
        m_error = QString::fromLocal8Bit(zip_strerror(m_state->archive));
        return false;
    }
    // ZIP_FL_OVERWRITE lets a second entry of the same name replace the first; the name is passed
    // as UTF-8 and flagged as such.
    const zip_int64_t index =
        zip_file_add(m_state->archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        // The archive did not take the source, so it is freed here.
        zip_source_free(source);
        m_error = QString::fromLocal8Bit(zip_strerror(m_state->archive));
        return false;
    }
    // Deflate at level 6; stored entries take level 0.
    if (zip_set_file_compression(m_state->archive, zip_uint64_t(index), compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 compress ? 6 : 0) < 0) {
        m_error = QString::fromLocal8Bit(zip_strerror(m_state->archive));
        return false;
    }
    return true;
}

QByteArray ZipArchive::finish()
{
    if (!m_state->archive)
        return {};
    // zip_close writes every entry into the target source, reading the buffers in m_contents; on
    // failure the archive stays open, and the destructor discards it.
    if (zip_close(m_state->archive) < 0) {
        m_error = QString::fromLocal8Bit(zip_strerror(m_state->archive));
        return {};
    }
    // After a successful close the handle is gone and the buffers are no longer needed.
    m_state->archive = nullptr;
    m_contents.clear();
    zip_source_t *target = m_state->target;
    QByteArray out;
    // The kept source is reopened to read back what zip_close wrote; its size comes from seeking
    // to the end.
    if (zip_source_open(target) < 0) {
        m_error = textOf(zip_source_error(target));
        return {};
    }
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    if (size > 0) {
        out.resize(qsizetype(size));
        // A short read leaves no partial archive: out is cleared and the reason kept.
        if (zip_source_read(target, out.data(), zip_uint64_t(size)) != size) {
            m_error = textOf(zip_source_error(target));
            out.clear();
        }
    }
    zip_source_close(target);
    return out;
}

} // namespace engine::docx

#pragma once

#include <QByteArray>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class QIODevice;
class QThread;
struct z_stream_s;

// Writes a PDF's bytes and stream objects into the file on a thread of its
// own: compressing a page's content and writing it and the photos out then
// happen on the second core while the next page is painted. The order of
// the file is the order things are handed over, so the file is the same as
// if written at once. The caller may hand over no more than a few
// megabytes ahead of the writing: a slow disk holds the painting back
// instead of filling the memory.
namespace engine {

class PdfStreamWriter {
public:
    // out is written by the writing thread only, until finish() returns.
    explicit PdfStreamWriter(QIODevice &out);
    ~PdfStreamWriter(); // finishes, if not done
    PdfStreamWriter(const PdfStreamWriter &) = delete;
    PdfStreamWriter &operator=(const PdfStreamWriter &) = delete;

    // Bytes as they are (the file's header).
    void bytes(QByteArray data);
    // Stream object number: the entries of its dictionary (without /Length)
    // and its data, Flate-compressed when compress is true.
    void stream(int number, QByteArray entries, QByteArray data, bool compress);

    // Waits until all handed over is written and stops the thread. Then:
    // where each stream object starts and where the file ends; what is
    // handed over after it is written at once, on the caller's thread (the
    // cross-reference stream, which needs every offset).
    void finish();
    const std::vector<std::pair<int, qint64>> &streamOffsets() const { return m_offsets; }
    qint64 end() const { return m_offset; }

    // Whether a write (or a compression) failed; what was handed over
    // after it is dropped.
    bool failed() const { return m_failed.load(std::memory_order_relaxed); }

private:
    struct Job {
        int number = 0; // 0: plain bytes
        QByteArray entries;
        QByteArray data;
        bool compress = false;
        qint64 weight = 0; // what it counts against the limit
    };
    void hand(Job job);
    void run();
    void writeJob(Job &job);
    void write(const char *data, qsizetype size);
    bool deflate(const QByteArray &data);

    QIODevice &m_out;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Job> m_jobs;
    qint64 m_pendingWeight = 0;
    bool m_closing = false;
    std::atomic<bool> m_failed{false};
    // Owned by the writing thread until it ends.
    std::unique_ptr<z_stream_s> m_deflate;
    QByteArray m_deflated;
    qint64 m_offset = 0;
    std::vector<std::pair<int, qint64>> m_offsets;
    // A QThread, not a bare thread, as Qt's file is written there: Qt then
    // manages the thread's data as for any thread of its own.
    std::unique_ptr<QThread> m_thread;
};

} // namespace engine

#include "engine/pdf/pdfstreamwriter.h"

#include <QIODevice>
#include <QThread>
#include <zlib.h>

namespace engine {
namespace {

// zlib's default level spends twice the time of level 4 on the page
// contents for a tenth less size; level 2 (zlib's fast matcher) a third
// less than level 4 for some 0.4 KB more a page.
constexpr int kFlateLevel = 2;
// How far the painting may run ahead of the writing: a few pages' content
// and photos, so that the writing thread always has work while memory
// stays small.
constexpr qint64 kMostPending = qint64(8) << 20;

} // namespace

PdfStreamWriter::PdfStreamWriter(QIODevice &out) : m_out(out), m_deflate(std::make_unique<z_stream>())
{
    if (deflateInit(m_deflate.get(), kFlateLevel) != Z_OK)
        m_deflate.reset();
    m_thread.reset(QThread::create([this] { run(); }));
    m_thread->start();
    // No thread to be had (the system out of them): everything is written
    // at once on the caller's thread instead, as after finish().
    if (!m_thread->isRunning()) {
        m_thread.reset();
        m_closing = true;
    }
}

PdfStreamWriter::~PdfStreamWriter()
{
    finish();
    if (m_deflate)
        deflateEnd(m_deflate.get());
}

void PdfStreamWriter::bytes(QByteArray data)
{
    Job job;
    job.weight = data.size();
    job.data = std::move(data);
    hand(std::move(job));
}

void PdfStreamWriter::stream(int number, QByteArray entries, QByteArray data, bool compress)
{
    Job job;
    job.number = number;
    job.weight = data.size();
    job.entries = std::move(entries);
    job.data = std::move(data);
    job.compress = compress;
    hand(std::move(job));
}

void PdfStreamWriter::hand(Job job)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_closing) {
        // The thread has ended (finish() is called on this thread) or never
        // started: the job is written here.
        lock.unlock();
        if (!failed())
            writeJob(job);
        return;
    }
    // A single job larger than the limit still goes when nothing else waits.
    m_changed.wait(lock, [this] { return m_jobs.empty() || m_pendingWeight < kMostPending; });
    m_pendingWeight += job.weight;
    m_jobs.push_back(std::move(job));
    m_changed.notify_all();
}

void PdfStreamWriter::finish()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closing = true;
    }
    m_changed.notify_all();
    if (m_thread) {
        m_thread->wait();
        m_thread.reset();
    }
}

void PdfStreamWriter::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return !m_jobs.empty() || m_closing; });
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
        }
        if (!failed())
            writeJob(job);
        const qint64 weight = job.weight;
        // Freed here, on this thread, before the painting is let on.
        job = Job();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_pendingWeight -= weight;
        }
        m_changed.notify_all();
    }
}

void PdfStreamWriter::writeJob(Job &job)
{
    if (job.number == 0) {
        write(job.data.constData(), job.data.size());
        return;
    }
    const bool compressed = job.compress && !job.data.isEmpty();
    if (compressed && !deflate(job.data)) {
        m_failed = true;
        return;
    }
    const char *data = compressed ? m_deflated.constData() : job.data.constData();
    const qsizetype size = compressed ? qsizetype(m_deflate->total_out) : job.data.size();
    m_offsets.emplace_back(job.number, m_offset);
    const QByteArray head = QByteArray::number(job.number) + " 0 obj\n<<" + job.entries +
                            (compressed ? " /Filter /FlateDecode /Length " : " /Length ") +
                            QByteArray::number(size) + ">>\nstream\n";
    write(head.constData(), head.size());
    write(data, size);
    write("\nendstream\nendobj\n", 18);
}

void PdfStreamWriter::write(const char *data, qsizetype size)
{
    if (failed() || size == 0)
        return;
    if (m_out.write(data, size) != size) {
        m_failed = true;
        return;
    }
    m_offset += size;
}

bool PdfStreamWriter::deflate(const QByteArray &data)
{
    if (!m_deflate || deflateReset(m_deflate.get()) != Z_OK)
        return false;
    z_stream &zs = *m_deflate;
    // One buffer for every stream: made anew for each, it took and gave
    // back a quarter of a megabyte per page.
    const uLong bound = deflateBound(&zs, uLong(data.size()));
    if (m_deflated.size() < qsizetype(bound))
        m_deflated.resize(qsizetype(bound));
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    zs.next_out = reinterpret_cast<Bytef *>(m_deflated.data());
    zs.avail_out = uInt(m_deflated.size());
    return ::deflate(&zs, Z_FINISH) == Z_STREAM_END;
}

} // namespace engine

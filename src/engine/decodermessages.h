#pragma once

#include <QStringList>

// Qt's picture decoders speak English on standard error: libjpeg's
// "Corrupt JPEG data: premature end of data segment", libpng's warnings,
// "Unsupported JPEG data precision 12". While a capture is alive, what they
// say on its thread is kept in it instead, so that the caller can tell the
// user in German which picture is damaged; nothing else is held back, and
// other threads are not touched. Captures nest (the inner one keeps the
// messages).
namespace engine {

class DecoderMessageCapture {
public:
    DecoderMessageCapture();
    ~DecoderMessageCapture();
    DecoderMessageCapture(const DecoderMessageCapture &) = delete;
    DecoderMessageCapture &operator=(const DecoderMessageCapture &) = delete;

    const QStringList &messages() const { return m_messages; }
    // Whether a message says that the picture's data is broken or cannot be
    // decoded at all (not merely a harmless remark such as an odd colour
    // profile): its pixels are then incomplete or missing.
    bool sawDamage() const;

    // Used by the message handler.
    void add(const QString &message) { m_messages << message; }

private:
    DecoderMessageCapture *m_outer = nullptr;
    QStringList m_messages;
};

} // namespace engine

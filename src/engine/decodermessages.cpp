#include "engine/decodermessages.h"

#include <QtGlobal>
#include <cstring>
#include <mutex>

namespace engine {
namespace {

thread_local DecoderMessageCapture *t_capture = nullptr;
QtMessageHandler g_previous = nullptr;

// Qt's image readers log under qt.gui.imageio (libjpeg's messages under
// qt.gui.imageio.jpeg, libpng's warnings under qt.gui.imageio itself).
bool fromImageDecoder(const QMessageLogContext &context)
{
    return context.category && std::strncmp(context.category, "qt.gui.imageio", 14) == 0;
}

void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (t_capture && type != QtFatalMsg && fromImageDecoder(context)) {
        t_capture->add(message);
        return;
    }
    if (g_previous)
        g_previous(type, context, message);
}

} // namespace

DecoderMessageCapture::DecoderMessageCapture() : m_outer(t_capture)
{
    // Installed once and kept: a handler installed and removed around every
    // decoding would race with other threads doing the same, and would drop
    // a handler someone installs after us.
    static std::once_flag installed;
    std::call_once(installed, [] { g_previous = qInstallMessageHandler(handleMessage); });
    t_capture = this;
}

DecoderMessageCapture::~DecoderMessageCapture()
{
    t_capture = m_outer;
}

bool DecoderMessageCapture::sawDamage() const
{
    for (const QString &message : m_messages) {
        // A broken colour profile is left out by the decoder; the picture is whole.
        if (message.contains(QLatin1String("ICC"), Qt::CaseInsensitive))
            continue;
        if (message.startsWith(QLatin1String("Corrupt JPEG data")) ||
            message.startsWith(QLatin1String("Premature end of JPEG")) ||
            message.startsWith(QLatin1String("Unsupported JPEG")) ||
            message.startsWith(QLatin1String("libpng error")))
            return true;
    }
    return false;
}

} // namespace engine

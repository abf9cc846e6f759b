#pragma once

namespace engine {

// Chooses the Qt platform for programs that lay out and export pages but
// show no window (brixtal-report). Call before the application object is
// made. Windows' own platform opens no window unless asked and is the only
// one there that sees the system's fonts; elsewhere the offscreen platform
// needs no display at all, whatever platform the environment names.
void useWindowlessPlatform();

} // namespace engine

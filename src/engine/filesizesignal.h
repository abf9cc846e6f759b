#pragma once

namespace engine {

// Lets a write beyond the system's file-size limit (`ulimit -f`) fail like
// any other: without this the system ends the process with SIGXFSZ in the
// middle of an export, without a word and with the unsaved work of the
// window. With it the write fails with EFBIG, the file being written is
// dropped, the old one stays and the user reads why. Call at the start of
// main. Where there is no such signal it does nothing.
void reportFileSizeLimitAsError();

} // namespace engine

#pragma once

namespace engine {

// Prepares the process's heap for preparing and writing many pages: call at
// the start of main, before the application object is made. Laying out a
// page keeps some 150 KB of shaped glyphs per page until the document is
// written, so a report touches tens of megabytes of fresh memory, a page
// fault for every 4 KB; on Linux the heap is then grown in large steps that
// the kernel may back with 2 MB pages, which takes the fault count of a
// 200-page export from some 9,800 to under 2,000. The price: up to 64 MB
// freed at the heap's top stay with the process for reuse instead of going
// back to the system. Elsewhere it does nothing.
void preparePageHeap();

} // namespace engine

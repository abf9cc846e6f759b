#pragma once

#include "engine/flow/flowmodel.h"

#include <QByteArray>

#include <functional>

// RTF of the flow model (flow/flowmodel.h), the same document the DOCX
// writer writes: the styles "Normal" and "heading 1".."heading 3" in the
// \stylesheet with \keepn and their outline levels; sections with their page
// size, margins, columns (\cols) and footers; breaks as \page and \column;
// tables with one grid each and their cell padding; the index's numbers as
// PAGEREF fields behind a right tab with a dot leader; German (\deflang1031,
// \lang1031) with automatic hyphenation (\hyphauto1).
namespace engine::rtf {

struct FlowRtfOptions {
    int maxPictureDpi = 200;
    int jpegQuality = 90;
};

// Hands the RTF to output piece by piece (a section at a time), so that a
// long report is never held whole in memory.
void writeFlowRtf(const flow::Document &document, const FlowRtfOptions &options,
                  const std::function<void(const QByteArray &)> &output);

} // namespace engine::rtf

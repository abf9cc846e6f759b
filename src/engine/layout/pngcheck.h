#pragma once

class QIODevice;

// Whether a PNG file holds the whole picture its header announces, checked
// without decoding its pixels: the chunks and their checksums, the header's
// values, and the compressed image data inflated (and dropped at once) to
// see that it holds exactly the rows the header asks for, each with a valid
// filter. A file that passes is what libpng reads without an error; one that
// fails would give an empty frame and an English line on standard error.
namespace engine {

enum class PngCheck {
    Sound,
    NotPng,     // no PNG signature
    Incomplete, // cut short: a chunk runs past the end of the file, or the end chunk is missing
    Damaged,    // a wrong checksum, a header a decoder refuses, image data too short or broken
};

// Reads the file from its start; memory stays small whatever its size.
PngCheck checkPng(QIODevice &file);

} // namespace engine

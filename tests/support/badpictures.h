#pragma once

#include "engine/prepareddocument.h"

#include <QByteArray>
#include <vector>

// Picture files that cannot be drawn whole although their header and end
// look sound, made here as small fixtures: every check of picture data is
// tried on the same files, from the prepared pages to brixtal-report's exit
// code.
namespace testsupport {

struct BadPicture {
    const char *name;              // file name, with the extension a user would see
    QByteArray bytes;
    engine::PictureProblem problem;
    const char *told;              // what the German message says of it after its name
};

std::vector<BadPicture> badPictures();

// Words of Qt's and its decoders' English messages, none of which may reach
// a user's standard error.
const std::vector<const char *> &englishDecoderWords();

} // namespace testsupport

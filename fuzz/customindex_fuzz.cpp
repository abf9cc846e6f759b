// "customRTFs/index.txt": the groups of the user's own texts. The limits
// hold (at most 200 groups, titles of two characters or more) and no file
// base name leads outside "customRTFs".
#include "app/appstate.h"
#include "app/configuration.h"
#include "app/customtexts.h"
#include "app/textfiles.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzinput::Input in = fuzzinput::prepareInstallationFile(data, size, QStringLiteral("customRTFs/"), "index.txt");
    in.state.encodedData = false; // the index is never encoded
    QFile::rename(in.path, in.state.dirs.user + QStringLiteral("customRTFs/index.txt"));
    fuzzinput::SilentDialogs dialogs;
    const QList<CustomGroup> groups = readCustomTextIndex(in.state, dialogs);
    if (groups.size() > kMaxCustomGroups)
        std::abort();
    for (const CustomGroup &group : groups) {
        if (group.title.size() < 2)
            std::abort();
        for (const CustomTextEntry &entry : group.entries)
            if (!isPlainFileName(entry.fileBaseName))
                std::abort();
    }
    CustomTextMap map;
    addToCustomTextMap(map, groups);
    QFile::remove(in.state.dirs.user + QStringLiteral("customRTFs/index.txt"));
    return 0;
}

// "dataset.ini", plain or encoded: the text-block table every measure
// file is found through. No name from it may lead outside its folder.
#include "app/appstate.h"
#include "app/configuration.h"
#include "app/textfiles.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzinput::Input in = fuzzinput::prepareInstallationFile(data, size, QString(), "dataset.ini");
    fuzzinput::SilentDialogs dialogs;
    loadTextBlockTable(in.state, dialogs);
    const TextBlockTable &table = in.state.textBlocks;
    if (table.captions.size() != table.fileNames.size())
        std::abort();
    for (const QString &name : table.fileNames)
        if (!isPlainFileName(name))
            std::abort();
    QFile::remove(in.path);
    return 0;
}

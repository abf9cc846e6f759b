// The HTML lists of a measure: pros and cons ("TblKon.txt") and the
// construction layers ("ElAsSm.txt"), read as the preview reads them.
#include "app/textfiles.h"
#include "catalogue/listfile.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzinput::Input pros = fuzzinput::prepareInstallationFile(data, size, QStringLiteral("m/"), "TblKon.txt");
    fuzzinput::Input layers = fuzzinput::prepareInstallationFile(data, size, QStringLiteral("m/"), "ElAsSm.txt");
    const QString key = pros.state.measureKey(QStringLiteral("m"));
    // The measure folder is "m" only in plain data; encoded, its name is the key.
    QDir().rename(QFileInfo(pros.path).absolutePath(), pros.state.dirs.data + key);
    const ProsCons lists = readProsCons(pros.state, key);
    const QString text = constructionListText(layers.state, key);
    // Trimmed: nothing with a code up to 32 at either end.
    if (!text.isEmpty() && (text.front().unicode() <= 32 || text.back().unicode() <= 32))
        std::abort();
    for (const QStringList &items : {lists.pros, lists.cons})
        for (const QString &item : items)
            if (item.contains(QStringLiteral("</li>")))
                std::abort();
    QDir(pros.state.dirs.data + key).removeRecursively();
    return 0;
}

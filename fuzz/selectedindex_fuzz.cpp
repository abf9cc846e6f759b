// "selectedindex.txt", plain or encoded: measure numbers to IDs. An ID is a
// folder name in the data directory; one that is not ends the lookup with
// an error, never with a path elsewhere.
#include "app/appstate.h"
#include "app/errors.h"
#include "app/textfiles.h"
#include "catalogue/measureindex.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzinput::Input in = fuzzinput::prepareInstallationFile(data, size, QString(), "selectedindex.txt");
    for (int number : {0, 1, 2, 3, 7, 42, 100}) {
        try {
            if (!isPlainFileName(measureIdOf(in.state, number)))
                std::abort();
        } catch (const CommandError &) {
        }
    }
    try {
        measureNumberOf(in.state, QStringLiteral("awm5"));
        measureNumberOf(in.state, QStringLiteral("../x"));
    } catch (const CommandError &) {
    }
    QFile::remove(in.path);
    return 0;
}

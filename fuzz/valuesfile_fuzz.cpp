// The values files of brixtal-template: names, properties and values.
#include "fuzzinput.h"
#include "valuesfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzinput::Input in = fuzzinput::prepare(data, size);
    const ValuesFile file = readValuesFile(in.path);
    if (file.ok != file.error.isEmpty())
        std::abort();
    int previous = 0;
    for (const ValueLine &line : file.lines) {
        // In file order, each from a line of its own, with a name.
        if (line.lineNumber <= previous || line.name.isEmpty())
            std::abort();
        previous = line.lineNumber;
    }
    return 0;
}

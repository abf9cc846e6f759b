// Text blocks of any content: both forms, plain and encoded.
#include "catalogue/textblockreader.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzinput::Input in = fuzzinput::prepare(data, size);
    fuzzinput::SilentDialogs dialogs;
    const QString preview = readTextBlock(in.state, in.path, TextBlockForm::Preview, dialogs);
    const QString report = readTextBlock(in.state, in.path, TextBlockForm::Report, dialogs);
    // Both are trimmed: nothing with a code up to 32 at either end.
    for (const QString &text : {preview, report})
        if (!text.isEmpty() && (text.front().unicode() <= 32 || text.back().unicode() <= 32))
            std::abort();
    return 0;
}

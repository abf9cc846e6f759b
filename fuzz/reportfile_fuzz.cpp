// Report files ("*.ini" that a consultant saves, loads, mails or edits by
// hand) and the title-data start file read the same way. A file either loads
// whole, with every value in its range, or gives a message; what loads is
// saved again and loads back the same.
#include "app/appstate.h"
#include "app/textfiles.h"
#include "fuzzinput.h"
#include "report/reportfile.h"

#include <QStringList>

namespace {

bool sameAfterSaving(const ReportFileContents &loaded, const QString &secondPath)
{
    const ReportFileWrite written = writeReportFile(secondPath, loaded);
    if (!written.ok)
        std::abort();
    // A value the file's encoding cannot hold is reported, not compared.
    if (!written.lossyKeys.isEmpty())
        return true;
    const ReportFileReading again = readReportFile(secondPath);
    if (!again.contents)
        return false;
    // The writer keeps a value on its line: a line break becomes a blank.
    ReportFileContents expected = loaded;
    auto oneLine = [](QString &value) {
        value.replace(QLatin1Char('\r'), QLatin1Char(' '));
        value.replace(QLatin1Char('\n'), QLatin1Char(' '));
    };
    oneLine(expected.items);
    for (QString &value : expected.title.values)
        oneLine(value);
    return *again.contents == expected;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzinput::Input in = fuzzinput::prepare(data, size);
    const ReportFileReading read = readReportFile(in.path);
    if (read.contents.has_value() != read.error.isEmpty())
        std::abort();
    if (read.contents) {
        const ReportFileContents &c = *read.contents;
        if (c.textBase < 0 || c.textBase > 1 || c.layout < 0 || c.layout > 1 || c.contentChoice < 0 ||
            c.contentChoice > 3 || c.fontSize < kMinReportFontSize || c.fontSize > kMaxReportFontSize)
            std::abort();
        for (const QString &id : reportEntryIds(c.items)) {
            if (id.isEmpty() || id.contains(QLatin1Char(';')) || id != trimControl(id))
                std::abort();
        }
        takeReportFileSettings(in.state, c);
        if (!sameAfterSaving(c, in.path + QStringLiteral(".saved")))
            std::abort();
    }
    // The same file as a start file: title data and an entry list, never an error.
    readTitleFile(in.state, in.path);
    return 0;
}

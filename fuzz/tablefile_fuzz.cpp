// Table files of any content, plus the U-value and state-text layouts read
// from the same text, since they take their positions from outside data too.
#include "app/textfiles.h"
#include "catalogue/listfile.h"
#include "catalogue/tablefile.h"
#include "catalogue/uvalues.h"
#include "fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzinput::Input in = fuzzinput::prepare(data, size);
    const TableGrid grid = readTableFile(in.state, in.path);
    for (int r = -1; r <= TableGrid::kRows; ++r)
        for (int c = -1; c <= TableGrid::kCells; ++c) {
            const QString &cell = grid.cell(r, c);
            if ((r < 0 || c < 0 || r == TableGrid::kRows || c == TableGrid::kCells) && !cell.isEmpty())
                std::abort();
        }
    const QString text = in.state.readDataText(in.path);
    uValueTextOf(text, 0);
    uValueTextOf(text, 1);
    stateTextOf(text, 1);
    stateTextOf(text, 2);
    listToLines(text, true);
    splitProsCons(text);
    return 0;
}

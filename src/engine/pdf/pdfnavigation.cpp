/*
 * Builds link destinations and the outline tree from the document's anchors. writePdfOutline first
 * builds the tree in memory as a flat vector of entries holding parent and child indexes. It then
 * reserves an object for every entry, so each dictionary can name its parent, siblings and
 * children by number. Only after that does it write the dictionaries. pdfDestination converts a y
 * in screen units from the page top into PDF points measured up from the bottom.
 */
#include "engine/pdf/pdfnavigation.h"

#include "engine/pdf/pdffile.h"
#include "engine/pdf/pdfsyntax.h"
#include "engine/units.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr qreal kPointsPerUnit = kPointsPerInch / kScreenUnitsPerInch;

} // namespace

QByteArray pdfDestination(const PdfPages &pages, int page, qreal yUnits)
{
    // PDF's y grows up from the bottom edge, so the target is the page height less the anchor's
    // depth in points. It is rounded to hundredths (715.4567 becomes 715.46), and the nulls keep
    // the reader's left position and zoom.
    const qreal top = pages.heightsPoints[size_t(page)] - yUnits * kPointsPerUnit;
    return '[' + pdfReference(pages.objects[size_t(page)]) + " /XYZ null " +
           pdfNumber(std::round(top * 100) / 100) + " null]";
}

int writePdfOutline(PdfFile &file, const PdfPages &pages, const PreparedDocument &document)
{
    struct Entry {
        int object = 0;
        int level = -1;
        int parent = -1; // index into entries; -1 for the root
        QByteArray title;
        QByteArray destination;
        std::vector<int> children; // indexes into entries
    };
    std::vector<Entry> entries{Entry{}}; // the root first
    std::vector<int> open{0};
    for (const PreparedAnchor &anchor : document.anchors) {
        // Anchors on pages not in pages are left out, and later anchors nest under whatever is
        // still open.
        if (anchor.page < 0 || anchor.page >= int(pages.objects.size()))
            continue;
        // Pops open entries at the same or a deeper level, so the root (level −1) always stays.
        // For levels 1, 2, 2, 1, the second 2 goes under the first 1, and the last 1 goes under
        // the root.
        while (open.size() > 1 && entries[size_t(open.back())].level >= anchor.level)
            open.pop_back();
        const int index = int(entries.size());
        entries.push_back({0,
                           anchor.level,
                           open.back(),
                           pdfTextString(anchor.title),
                           pdfDestination(pages, anchor.page, anchor.y),
                           {}});
        entries[size_t(open.back())].children.push_back(index);
        open.push_back(index);
    }
    // Only the root is left: nothing is written and 0 says there is no outline.
    if (entries.size() == 1)
        return 0;
    // Numbers everything first, because /Next, /First and /Last point at entries written later.
    for (Entry &entry : entries)
        entry.object = file.reserve();
    for (const Entry &entry : entries) {
        QByteArray body = entry.parent < 0 ? QByteArray("<</Type /Outlines")
                                           : "<</Title " + entry.title + " /Parent " +
                                                 pdfReference(entries[size_t(entry.parent)].object) +
                                                 " /Dest " + entry.destination;
        if (entry.parent >= 0) {
            const std::vector<int> &siblings = entries[size_t(entry.parent)].children;
            // The entry's own index comes from its address; its place among the parent's children
            // gives /Prev and /Next.
            const auto at = std::find(siblings.begin(), siblings.end(), int(&entry - entries.data()));
            if (at != siblings.begin())
                body += " /Prev " + pdfReference(entries[size_t(*(at - 1))].object);
            if (at + 1 != siblings.end())
                body += " /Next " + pdfReference(entries[size_t(*(at + 1))].object);
        }
        if (!entry.children.empty()) {
            // Entries start folded: the reader sees the top level (title
            // page, index, categories) and unfolds what it needs. The root
            // counts the entries it shows.
            const int count = int(entry.children.size());
            // A negative count (three children give -3) marks an entry closed with that many
            // children hidden.
            body += " /First " + pdfReference(entries[size_t(entry.children.front())].object) + " /Last " +
                    pdfReference(entries[size_t(entry.children.back())].object) + " /Count " +
                    QByteArray::number(entry.parent < 0 ? count : -count);
        }
        file.object(entry.object, body + ">>");
    }
    return entries.front().object;
}

} // namespace engine

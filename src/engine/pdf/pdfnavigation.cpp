#include "engine/pdf/pdfnavigation.h"

#include "engine/units.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

namespace engine {
namespace {

constexpr qreal kPointsPerUnit = kPointsPerInch / kScreenUnitsPerInch;

qreal pageHeightPoints(QPDFObjectHandle page)
{
    QPDFObjectHandle box = page.getKey("/MediaBox");
    if (box.isRectangle())
        return box.getArrayAsRectangle().ury;
    return 842;
}

} // namespace

QPDFObjectHandle pdfDestination(QPDFObjectHandle page, qreal yUnits)
{
    const qreal top = pageHeightPoints(page) - yUnits * kPointsPerUnit;
    return QPDFObjectHandle::newArray({page, QPDFObjectHandle::newName("/XYZ"), QPDFObjectHandle::newNull(),
                                       QPDFObjectHandle::newReal(top, 2), QPDFObjectHandle::newNull()});
}

void addPdfOutline(QPDF &pdf, const std::vector<QPDFObjectHandle> &pages, const PreparedDocument &document)
{
    struct Node {
        QPDFObjectHandle item;
        int level;
        QPDFObjectHandle last; // last child so far
        int children = 0;
    };
    QPDFObjectHandle root = pdf.makeIndirectObject(QPDFObjectHandle::parse("<< /Type /Outlines >>"));
    std::vector<Node> open{{root, -1, QPDFObjectHandle(), 0}};
    std::vector<Node> closed;
    auto close = [&open, &closed] {
        closed.push_back(open.back());
        open.pop_back();
    };
    int entries = 0;
    for (const PreparedAnchor &anchor : document.anchors) {
        if (anchor.page < 0 || anchor.page >= int(pages.size()))
            continue;
        while (open.size() > 1 && open.back().level >= anchor.level)
            close();
        Node &parent = open.back();
        QPDFObjectHandle item = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
        item.replaceKey("/Title", QPDFObjectHandle::newUnicodeString(anchor.title.toStdString()));
        item.replaceKey("/Parent", parent.item);
        item.replaceKey("/Dest", pdfDestination(pages[size_t(anchor.page)], anchor.y));
        if (parent.children == 0) {
            parent.item.replaceKey("/First", item);
        } else {
            parent.last.replaceKey("/Next", item);
            item.replaceKey("/Prev", parent.last);
        }
        parent.last = item;
        ++parent.children;
        ++entries;
        open.push_back({item, anchor.level, QPDFObjectHandle(), 0});
    }
    if (entries == 0)
        return;
    while (!open.empty())
        close();
    for (Node &node : closed) {
        if (node.children == 0)
            continue;
        node.item.replaceKey("/Last", node.last);
        // Entries start folded: the reader sees the top level (title page,
        // index, categories) and unfolds what it needs. The root counts
        // the entries it shows.
        const int count = node.level < 0 ? node.children : -node.children;
        node.item.replaceKey("/Count", QPDFObjectHandle::newInteger(count));
    }
    QPDFObjectHandle catalog = pdf.getRoot();
    catalog.replaceKey("/Outlines", root);
    catalog.replaceKey("/PageMode", QPDFObjectHandle::newName("/UseOutlines"));
}

} // namespace engine

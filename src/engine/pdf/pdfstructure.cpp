/*
 * Gathers a PDF's logical structure tree as it is painted and writes it out as structure element
 * objects. Elements live in one vector and refer to each other by index: element 0 is the document
 * root, and add() appends each child after its parent, so a child's index is always greater than
 * its parent's. Kids are child elements, marked content on a page, or annotations. writeTo() runs
 * once all content is known: it drops empty elements, reserves object numbers, writes each
 * element, and then builds the parent tree, which maps each page's marked content and each
 * annotation back to its element.
 */
#include "engine/pdf/pdfstructure.h"

#include "engine/pdf/pdffile.h"
#include "engine/pdf/pdfsyntax.h"

#include <algorithm>
#include <map>

namespace engine {

PdfStructure::PdfStructure()
{
    // The root element has parent -1; writeTo() points its /P at the structure tree root object
    // instead.
    m_elements.push_back({"Document", -1, {}, {}, -1, {}});
}

// parent must be an index that already exists. The new element is appended, which keeps every
// child after its parent, and writeTo() relies on that order.
int PdfStructure::add(int parent, const QByteArray &role)
{
    const int element = int(m_elements.size());
    m_elements.push_back({role, parent, {}, {}, -1, {}});
    m_elements[size_t(parent)].kids.emplace_back(element);
    return element;
}

void PdfStructure::setAlt(int element, const QString &alt)
{
    m_elements[size_t(element)].alt = alt;
}

void PdfStructure::setBoundingBox(int element, int page, const QRectF &box)
{
    m_elements[size_t(element)].boxPage = page;
    m_elements[size_t(element)].box = box;
}

void PdfStructure::setHeaderScope(int element, HeaderScope scope)
{
    m_elements[size_t(element)].scope = scope;
}

void PdfStructure::setSpan(int element, int rows, int columns)
{
    // A span below 1 is stored as 1, and writeTo() writes a span attribute only when it is above
    // 1.
    m_elements[size_t(element)].rowSpan = std::max(1, rows);
    m_elements[size_t(element)].columnSpan = std::max(1, columns);
}

void PdfStructure::keepWhenEmpty(int element)
{
    m_elements[size_t(element)].keepEmpty = true;
}

void PdfStructure::addContent(int element, int page, int mcid)
{
    m_elements[size_t(element)].kids.emplace_back(MarkedContent{page, mcid});
}

void PdfStructure::addAnnotation(int element, int page, int annotation)
{
    m_elements[size_t(element)].kids.emplace_back(Annotation{page, annotation});
}

PdfStructure::Written PdfStructure::writeTo(PdfFile &file, const std::vector<int> &pages) const
{
    // Which elements hold content, directly or below them: the others
    // (a section whose texts were all hidden) are left out.
    std::vector<bool> used(m_elements.size(), false);
    // Walks from the last element to the first, so each child's flag is settled before its parent
    // reads it. An element counts as used if it has marked content, an annotation, or a used
    // child.
    for (size_t e = m_elements.size(); e-- > 0;) {
        for (const Kid &kid : m_elements[e].kids)
            used[e] = used[e] || !std::holds_alternative<int>(kid) || used[size_t(std::get<int>(kid))];
    }
    // The root is written even when the document has no tagged content.
    used[0] = true;
    // Parents come before their children.
    for (size_t e = 1; e < m_elements.size(); ++e)
        if (m_elements[e].keepEmpty && used[size_t(m_elements[e].parent)])
            used[e] = true;

    // Object numbers stay 0 for dropped elements; those are never referenced, because used
    // children are checked before they are written.
    std::vector<int> objects(m_elements.size(), 0);
    for (size_t e = 0; e < m_elements.size(); ++e)
        if (used[e])
            objects[e] = file.reserve();
    Written written;
    written.root = file.reserve();

    // Per page, the element of each marked content number (-1: none); per
    // annotation its element.
    std::vector<std::vector<int>> contentOwners(pages.size());
    std::vector<std::pair<int, int>> annotationOwners; // (annotation, element) in the tree's order
    // Written by appending: a long report has thousands of elements.
    const auto appendReference = [](QByteArray &out, int number) {
        out += QByteArray::number(number);
        out += " 0 R";
    };
    const auto appendPage = [&](QByteArray &out, int page) {
        if (page >= 0 && page < int(pages.size()))
            appendReference(out, pages[size_t(page)]);
        else
            out += "null";
    };
    // Caches each role's escaped name, so pdfName() runs once per role rather than once per
    // element.
    std::map<QByteArray, QByteArray> roleNames;
    QByteArray body;
    for (size_t e = 0; e < m_elements.size(); ++e) {
        if (!used[e])
            continue;
        const Element &element = m_elements[e];
        QByteArray &role = roleNames[element.role];
        if (role.isEmpty())
            role = pdfName(element.role);
        body = "<</Type /StructElem /S ";
        body += role;
        body += " /P ";
        appendReference(body, element.parent < 0 ? written.root : objects[size_t(element.parent)]);
        if (!element.alt.isEmpty()) {
            body += " /Alt ";
            body += pdfTextString(element.alt);
        }
        // /Pg holds the page of the first marked content. Content on that page can then be written
        // as a bare MCID, and content on any other page needs a full marked-content reference.
        int firstPage = -1;
        for (const Kid &kid : element.kids) {
            if (const auto *content = std::get_if<MarkedContent>(&kid)) {
                firstPage = content->page;
                break;
            }
        }
        if (firstPage >= 0 && firstPage < int(pages.size())) {
            body += " /Pg ";
            appendPage(body, firstPage);
        }
        body += " /K [";
        for (const Kid &kid : element.kids) {
            if (const int *child = std::get_if<int>(&kid)) {
                if (used[size_t(*child)]) {
                    appendReference(body, objects[size_t(*child)]);
                    body += ' ';
                }
            } else if (const auto *content = std::get_if<MarkedContent>(&kid)) {
                if (content->page >= 0 && content->page < int(pages.size())) {
                    std::vector<int> &owners = contentOwners[size_t(content->page)];
                    // Grows the page's list up to this MCID and fills any gaps with -1. For
                    // example, MCIDs 0 and 2 on one page give the list [e, -1, e'].
                    if (owners.size() <= size_t(content->mcid))
                        owners.resize(size_t(content->mcid) + 1, -1);
                    owners[size_t(content->mcid)] = int(e);
                }
                if (content->page == firstPage) {
                    body += QByteArray::number(content->mcid);
                    body += ' ';
                } else {
                    body += "<</Type /MCR /Pg ";
                    appendPage(body, content->page);
                    body += " /MCID ";
                    body += QByteArray::number(content->mcid);
                    body += ">> ";
                }
            } else {
                // The annotation is recorded in the order of the tree, and its parent-tree key is
                // given out later, after all page keys.
                const auto &annotation = std::get<Annotation>(kid);
                annotationOwners.emplace_back(annotation.object, int(e));
                body += "<</Type /OBJR /Pg ";
                appendPage(body, annotation.page);
                body += " /Obj ";
                appendReference(body, annotation.object);
                body += ">> ";
            }
        }
        body += ']';
        // A bounding box takes precedence: an element with a box gets the Layout attribute, and
        // its table scope and spans are not written.
        if (element.boxPage >= 0) {
            const QRectF &b = element.box;
            body += " /A <</O /Layout /BBox ";
            body += pdfRectangle(b.left(), b.top(), b.right(), b.bottom());
            body += " /Placement /Block>>";
        } else if (element.scope != HeaderScope::None || element.rowSpan > 1 || element.columnSpan > 1) {
            body += " /A <</O /Table";
            if (element.scope != HeaderScope::None)
                body += element.scope == HeaderScope::Row ? " /Scope /Row" : " /Scope /Column";
            if (element.rowSpan > 1)
                body += " /RowSpan " + QByteArray::number(element.rowSpan);
            if (element.columnSpan > 1)
                body += " /ColSpan " + QByteArray::number(element.columnSpan);
            body += ">>";
        }
        body += ">>";
        file.object(objects[e], body);
    }

    // The parent tree: page i has the key i (its /StructParents), the
    // annotations follow with keys of their own.
    QByteArray numbers;
    // A page with no marked content gets the key -1, so no /StructParents is written for it.
    written.pageKeys.assign(pages.size(), -1);
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::vector<int> &owners = contentOwners[p];
        if (owners.empty())
            continue;
        // Page keys equal page indices, so they rise in order ahead of the annotation keys, as the
        // /Nums array needs. Each page's array is indexed by MCID, with null for any MCID that no
        // element owns.
        written.pageKeys[p] = int(p);
        QByteArray parents = "[";
        for (const int owner : owners) {
            if (owner < 0)
                parents += "null";
            else
                appendReference(parents, objects[size_t(owner)]);
            parents += ' ';
        }
        parents += ']';
        numbers += QByteArray::number(qsizetype(p));
        numbers += ' ';
        appendReference(numbers, file.object(parents));
        numbers += ' ';
    }
    // Annotation keys start at the page count. With 3 pages and two annotations, the annotations
    // get keys 3 and 4, and /ParentTreeNextKey becomes 5.
    int nextKey = int(pages.size());
    for (const auto &[annotation, owner] : annotationOwners) {
        written.annotationKeys[annotation] = nextKey;
        numbers += QByteArray::number(nextKey);
        numbers += ' ';
        appendReference(numbers, objects[size_t(owner)]);
        numbers += ' ';
        ++nextKey;
    }
    const int parentTree = file.object("<</Nums [" + numbers + "]>>");
    file.object(written.root, "<</Type /StructTreeRoot /K " + pdfReference(objects[0]) + " /ParentTree " +
                                  pdfReference(parentTree) + " /ParentTreeNextKey " +
                                  QByteArray::number(nextKey) + ">>");
    return written;
}

} // namespace engine

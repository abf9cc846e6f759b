#include "engine/pdf/pdfstructure.h"

#include "engine/pdf/pdfnames.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>

#include <map>

namespace engine {

PdfStructure::PdfStructure()
{
    m_elements.push_back({"Document", -1, {}, {}, -1, {}, false});
}

int PdfStructure::add(int parent, const QByteArray &role)
{
    const int element = int(m_elements.size());
    m_elements.push_back({role, parent, {}, {}, -1, {}, false});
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

void PdfStructure::setColumnHeader(int element)
{
    m_elements[size_t(element)].columnHeader = true;
}

void PdfStructure::addContent(int element, int page, int mcid)
{
    m_elements[size_t(element)].kids.emplace_back(MarkedContent{page, mcid});
}

void PdfStructure::addAnnotation(int element, int page, const QPDFObjectHandle &annotation)
{
    m_elements[size_t(element)].kids.emplace_back(Annotation{page, int(m_annotations.size())});
    m_annotations.push_back(annotation);
}

void PdfStructure::writeTo(QPDF &pdf, const std::vector<QPDFObjectHandle> &pages) const
{
    // Which elements hold content, directly or below them: the others
    // (a section whose texts were all hidden) are left out.
    std::vector<bool> used(m_elements.size(), false);
    for (size_t e = m_elements.size(); e-- > 0;) {
        for (const Kid &kid : m_elements[e].kids)
            used[e] = used[e] || !std::holds_alternative<int>(kid) || used[size_t(std::get<int>(kid))];
    }
    used[0] = true;

    std::vector<QPDFObjectHandle> objects(m_elements.size());
    for (size_t e = 0; e < m_elements.size(); ++e)
        if (used[e])
            objects[e] = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    QPDFObjectHandle treeRoot = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());

    // Per page, the element of each marked content number; per annotation its element.
    std::map<int, std::map<int, int>> contentOwners;
    std::vector<int> annotationOwners(m_annotations.size(), -1);
    for (size_t e = 0; e < m_elements.size(); ++e) {
        if (!used[e])
            continue;
        const Element &element = m_elements[e];
        QPDFObjectHandle object = objects[e];
        object.replaceKey("/Type", QPDFObjectHandle::newName("/StructElem"));
        object.replaceKey("/S", QPDFObjectHandle::newName(pdfName(element.role)));
        object.replaceKey("/P", element.parent < 0 ? treeRoot : objects[size_t(element.parent)]);
        if (!element.alt.isEmpty())
            object.replaceKey("/Alt", QPDFObjectHandle::newUnicodeString(element.alt.toStdString()));
        int firstPage = -1;
        for (const Kid &kid : element.kids) {
            if (const auto *content = std::get_if<MarkedContent>(&kid)) {
                firstPage = content->page;
                break;
            }
        }
        if (firstPage >= 0 && firstPage < int(pages.size()))
            object.replaceKey("/Pg", pages[size_t(firstPage)]);
        QPDFObjectHandle kids = QPDFObjectHandle::newArray();
        for (const Kid &kid : element.kids) {
            if (const int *child = std::get_if<int>(&kid)) {
                if (used[size_t(*child)])
                    kids.appendItem(objects[size_t(*child)]);
            } else if (const auto *content = std::get_if<MarkedContent>(&kid)) {
                contentOwners[content->page][content->mcid] = int(e);
                if (content->page == firstPage) {
                    kids.appendItem(QPDFObjectHandle::newInteger(content->mcid));
                } else {
                    QPDFObjectHandle reference = QPDFObjectHandle::newDictionary();
                    reference.replaceKey("/Type", QPDFObjectHandle::newName("/MCR"));
                    reference.replaceKey("/Pg", pages[size_t(content->page)]);
                    reference.replaceKey("/MCID", QPDFObjectHandle::newInteger(content->mcid));
                    kids.appendItem(reference);
                }
            } else {
                const auto &annotation = std::get<Annotation>(kid);
                annotationOwners[size_t(annotation.index)] = int(e);
                QPDFObjectHandle reference = QPDFObjectHandle::newDictionary();
                reference.replaceKey("/Type", QPDFObjectHandle::newName("/OBJR"));
                reference.replaceKey("/Pg", pages[size_t(annotation.page)]);
                reference.replaceKey("/Obj", m_annotations[size_t(annotation.index)]);
                kids.appendItem(reference);
            }
        }
        object.replaceKey("/K", kids);
        if (element.boxPage >= 0) {
            const QRectF &b = element.box;
            QPDFObjectHandle attributes = QPDFObjectHandle::newDictionary();
            attributes.replaceKey("/O", QPDFObjectHandle::newName("/Layout"));
            attributes.replaceKey("/BBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(
                                               b.left(), b.top(), b.right(), b.bottom())));
            attributes.replaceKey("/Placement", QPDFObjectHandle::newName("/Block"));
            object.replaceKey("/A", attributes);
        } else if (element.columnHeader) {
            object.replaceKey("/A", QPDFObjectHandle::parse("<< /O /Table /Scope /Column >>"));
        }
    }

    // The parent tree: page i has the key i (its /StructParents), the
    // annotations follow with keys of their own.
    QPDFObjectHandle numbers = QPDFObjectHandle::newArray();
    for (size_t p = 0; p < pages.size(); ++p) {
        QPDFObjectHandle page = pages[p];
        const auto owners = contentOwners.find(int(p));
        if (owners == contentOwners.end())
            continue;
        page.replaceKey("/StructParents", QPDFObjectHandle::newInteger(qint64(p)));
        QPDFObjectHandle parents = QPDFObjectHandle::newArray();
        int next = 0;
        for (const auto &[mcid, owner] : owners->second) {
            for (; next < mcid; ++next)
                parents.appendItem(QPDFObjectHandle::newNull());
            parents.appendItem(objects[size_t(owner)]);
            ++next;
        }
        numbers.appendItem(QPDFObjectHandle::newInteger(qint64(p)));
        numbers.appendItem(pdf.makeIndirectObject(parents));
    }
    qint64 nextKey = qint64(pages.size());
    for (size_t a = 0; a < m_annotations.size(); ++a) {
        if (annotationOwners[a] < 0)
            continue;
        QPDFObjectHandle annotation = m_annotations[a];
        annotation.replaceKey("/StructParent", QPDFObjectHandle::newInteger(nextKey));
        numbers.appendItem(QPDFObjectHandle::newInteger(nextKey));
        numbers.appendItem(objects[size_t(annotationOwners[a])]);
        ++nextKey;
    }
    QPDFObjectHandle parentTree = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    parentTree.replaceKey("/Nums", numbers);

    treeRoot.replaceKey("/Type", QPDFObjectHandle::newName("/StructTreeRoot"));
    treeRoot.replaceKey("/K", objects[0]);
    treeRoot.replaceKey("/ParentTree", parentTree);
    treeRoot.replaceKey("/ParentTreeNextKey", QPDFObjectHandle::newInteger(nextKey));
    pdf.getRoot().replaceKey("/StructTreeRoot", treeRoot);
}

} // namespace engine

#include "engine/pdf/pdfstructure.h"

#include "engine/pdf/pdffile.h"
#include "engine/pdf/pdfsyntax.h"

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

void PdfStructure::addAnnotation(int element, int page, int annotation)
{
    m_elements[size_t(element)].kids.emplace_back(Annotation{page, annotation});
}

PdfStructure::Written PdfStructure::writeTo(PdfFile &file, const std::vector<int> &pages) const
{
    // Which elements hold content, directly or below them: the others
    // (a section whose texts were all hidden) are left out.
    std::vector<bool> used(m_elements.size(), false);
    for (size_t e = m_elements.size(); e-- > 0;) {
        for (const Kid &kid : m_elements[e].kids)
            used[e] = used[e] || !std::holds_alternative<int>(kid) || used[size_t(std::get<int>(kid))];
    }
    used[0] = true;

    std::vector<int> objects(m_elements.size(), 0);
    for (size_t e = 0; e < m_elements.size(); ++e)
        if (used[e])
            objects[e] = file.reserve();
    Written written;
    written.root = file.reserve();

    // Per page, the element of each marked content number; per annotation its element.
    std::map<int, std::map<int, int>> contentOwners;
    std::vector<std::pair<int, int>> annotationOwners; // (annotation, element) in the tree's order
    const auto pageReference = [&pages](int page) {
        return page >= 0 && page < int(pages.size()) ? pdfReference(pages[size_t(page)]) : QByteArray("null");
    };
    for (size_t e = 0; e < m_elements.size(); ++e) {
        if (!used[e])
            continue;
        const Element &element = m_elements[e];
        QByteArray body = "<</Type /StructElem /S " + pdfName(element.role) + " /P " +
                          pdfReference(element.parent < 0 ? written.root : objects[size_t(element.parent)]);
        if (!element.alt.isEmpty())
            body += " /Alt " + pdfTextString(element.alt);
        int firstPage = -1;
        for (const Kid &kid : element.kids) {
            if (const auto *content = std::get_if<MarkedContent>(&kid)) {
                firstPage = content->page;
                break;
            }
        }
        if (firstPage >= 0 && firstPage < int(pages.size()))
            body += " /Pg " + pageReference(firstPage);
        body += " /K [";
        for (const Kid &kid : element.kids) {
            if (const int *child = std::get_if<int>(&kid)) {
                if (used[size_t(*child)])
                    body += pdfReference(objects[size_t(*child)]) + ' ';
            } else if (const auto *content = std::get_if<MarkedContent>(&kid)) {
                contentOwners[content->page][content->mcid] = int(e);
                if (content->page == firstPage)
                    body += QByteArray::number(content->mcid) + ' ';
                else
                    body += "<</Type /MCR /Pg " + pageReference(content->page) + " /MCID " +
                            QByteArray::number(content->mcid) + ">> ";
            } else {
                const auto &annotation = std::get<Annotation>(kid);
                annotationOwners.emplace_back(annotation.object, int(e));
                body += "<</Type /OBJR /Pg " + pageReference(annotation.page) + " /Obj " +
                        pdfReference(annotation.object) + ">> ";
            }
        }
        body += ']';
        if (element.boxPage >= 0) {
            const QRectF &b = element.box;
            body += " /A <</O /Layout /BBox " + pdfRectangle(b.left(), b.top(), b.right(), b.bottom()) +
                    " /Placement /Block>>";
        } else if (element.columnHeader) {
            body += " /A <</O /Table /Scope /Column>>";
        }
        file.object(objects[e], body + ">>");
    }

    // The parent tree: page i has the key i (its /StructParents), the
    // annotations follow with keys of their own.
    QByteArray numbers;
    written.pageKeys.assign(pages.size(), -1);
    for (size_t p = 0; p < pages.size(); ++p) {
        const auto owners = contentOwners.find(int(p));
        if (owners == contentOwners.end())
            continue;
        written.pageKeys[p] = int(p);
        QByteArray parents = "[";
        int next = 0;
        for (const auto &[mcid, owner] : owners->second) {
            for (; next < mcid; ++next)
                parents += "null ";
            parents += pdfReference(objects[size_t(owner)]) + ' ';
            ++next;
        }
        numbers += QByteArray::number(qsizetype(p)) + ' ' + pdfReference(file.object(parents + ']')) + ' ';
    }
    int nextKey = int(pages.size());
    for (const auto &[annotation, owner] : annotationOwners) {
        written.annotationKeys[annotation] = nextKey;
        numbers += QByteArray::number(nextKey) + ' ' + pdfReference(objects[size_t(owner)]) + ' ';
        ++nextKey;
    }
    const int parentTree = file.object("<</Nums [" + numbers + "]>>");
    file.object(written.root, "<</Type /StructTreeRoot /K " + pdfReference(objects[0]) + " /ParentTree " +
                                  pdfReference(parentTree) + " /ParentTreeNextKey " +
                                  QByteArray::number(nextKey) + ">>");
    return written;
}

} // namespace engine

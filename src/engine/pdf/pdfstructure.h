#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <variant>
#include <vector>

class QPDF;
class QPDFObjectHandle;

// The logical structure of a tagged PDF: a tree of structure elements
// (Document, Sect, H1, P, L, Table, Figure, Link ...) in reading order,
// whose leaves are the marked contents of the pages (by page and marked
// content number) and annotations. The page writer adds elements and
// contents as it writes the pages; writeTo makes the structure tree root,
// its parent tree and the back references of pages and annotations.
namespace engine {

class PdfStructure {
public:
    static constexpr int kArtifact = -1; // content that is no part of the text (page furniture)

    PdfStructure();

    // The Document element every other hangs below.
    int root() const { return 0; }
    // A new element of role (a standard structure type such as "P") as the
    // last child of parent; returns its number.
    int add(int parent, const QByteArray &role);
    int parentOf(int element) const { return m_elements[size_t(element)].parent; }
    const QByteArray &roleOf(int element) const { return m_elements[size_t(element)].role; }
    // Alternate description (figures, formulas, links).
    void setAlt(int element, const QString &alt);
    // Bounding box of a figure on its page, in PDF points (y upwards).
    void setBoundingBox(int element, int page, const QRectF &box);

    // A table header cell's scope: its column (PDF/UA asks header cells to say).
    void setColumnHeader(int element);

    // Marked content number mcid on page belongs to element.
    void addContent(int element, int page, int mcid);
    // annotation (an indirect object) on page belongs to element.
    void addAnnotation(int element, int page, const QPDFObjectHandle &annotation);

    // Writes the tree into pdf: the catalog's /StructTreeRoot, the pages'
    // /StructParents and the annotations' /StructParent. pages are the
    // page objects by index; elements without content are left out.
    void writeTo(QPDF &pdf, const std::vector<QPDFObjectHandle> &pages) const;

private:
    struct MarkedContent {
        int page;
        int mcid;
    };
    struct Annotation {
        int page;
        int index; // into m_annotations
    };
    using Kid = std::variant<int, MarkedContent, Annotation>;
    struct Element {
        QByteArray role;
        int parent = -1;
        std::vector<Kid> kids;
        QString alt;
        int boxPage = -1;
        QRectF box;
        bool columnHeader = false;
    };
    std::vector<Element> m_elements;
    std::vector<QPDFObjectHandle> m_annotations;
};

} // namespace engine

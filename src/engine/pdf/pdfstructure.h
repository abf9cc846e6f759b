#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <map>
#include <variant>
#include <vector>

// The logical structure of a tagged PDF: a tree of structure elements
// (Document, Sect, H1, P, L, Table, Figure, Link ...) in reading order,
// whose leaves are the marked contents of the pages (by page and marked
// content number) and annotations. The page writer adds elements and
// contents as it writes the pages; writeTo makes the structure tree root,
// its parent tree and the back references of pages and annotations.
namespace engine {

class PdfFile;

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

    // What a table header cell heads (PDF/UA asks header cells to say).
    enum class HeaderScope { None, Column, Row };
    void setHeaderScope(int element, HeaderScope scope);
    // How many rows and columns a table cell covers (1 when not merged).
    void setSpan(int element, int rows, int columns);
    // Kept in the tree even without content while its parent is: an empty
    // cell still counts in its row, or the cells beside it move left.
    void keepWhenEmpty(int element);

    // Marked content number mcid on page belongs to element.
    void addContent(int element, int page, int mcid);
    // The annotation (by its object number) on page belongs to element.
    void addAnnotation(int element, int page, int annotation);

    // What the pages and annotations refer to once the tree is written: the
    // tree's root (for the catalog's /StructTreeRoot), each page's key in
    // the parent tree (its /StructParents; -1 for a page without tagged
    // content) and each annotation's (its /StructParent).
    struct Written {
        int root = 0;
        std::vector<int> pageKeys;
        std::map<int, int> annotationKeys; // annotation object -> key
    };
    // Writes the tree into file; pages are the page objects' numbers by
    // index. Elements without content are left out.
    Written writeTo(PdfFile &file, const std::vector<int> &pages) const;

private:
    struct MarkedContent {
        int page;
        int mcid;
    };
    struct Annotation {
        int page;
        int object;
    };
    using Kid = std::variant<int, MarkedContent, Annotation>;
    struct Element {
        QByteArray role;
        int parent = -1;
        std::vector<Kid> kids;
        QString alt;
        int boxPage = -1;
        QRectF box;
        HeaderScope scope = HeaderScope::None;
        int rowSpan = 1;
        int columnSpan = 1;
        bool keepEmpty = false;
    };
    std::vector<Element> m_elements;
};

} // namespace engine

#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The structure tree of a tagged PDF as a screen reader walks it, read back
// with poppler (pdfinfo -struct or -struct-text): elements with their
// roles, attributes and texts, for tests that check tables, headings and
// the index of our PDFs.
namespace testsupport {

struct StructElement {
    QString role;
    QStringList attributes; // as poppler lists them: "/Scope /Column"
    QString text;
    std::vector<std::unique_ptr<StructElement>> kids;

    // The integer value of attribute name ("ColSpan"), or fallback.
    int attribute(const QString &name, int fallback) const;
    // "/Row", "/Column", "/Both" or empty.
    QString scope() const;
    // All text below the element.
    QString allText() const;
    // The elements of role wanted at and below this one, in reading order.
    std::vector<const StructElement *> all(const QString &wanted) const;
};

enum class StructTexts { No, Yes };

// The tree of pdf: a root element "(root)" whose kids are the top elements.
// Without the texts for long files: poppler takes about a third of a second
// per page to give an element's text.
std::unique_ptr<StructElement> structureTreeOf(const QString &pdf, StructTexts texts = StructTexts::Yes);

// The number of columns each row (TR) of a table covers, counting the
// columns a cell spans and the cells that reach into it from rows above.
std::vector<int> tableRowWidths(const StructElement &table);

} // namespace testsupport

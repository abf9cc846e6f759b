/*
 * Reads the structure tree of a tagged PDF from the indented listing of pdfinfo -struct or
 * -struct-text. Elements are nested by indentation, and attribute and quoted-text lines are
 * attached to the element opened last. StructElement's query methods walk the finished tree, and
 * tableRowWidths uses attribute() to lay table cells on a grid.
 */
#include "support/pdfstructuretree.h"

#include "support/hosttools.h"

#include <QRegularExpression>
#include <map>
#include <utility>

namespace testsupport {

// The first attribute beginning "/name " gives its second space-separated field as a number;
// "/ColSpan 2" gives 2. The trailing space keeps "/Col" from matching "/ColSpan". A field that is
// not a number gives 0, not fallback.
int StructElement::attribute(const QString &name, int fallback) const
{
    for (const QString &a : attributes)
        if (a.startsWith('/' + name + ' '))
            return a.section(' ', 1).toInt();
    return fallback;
}

QString StructElement::scope() const
{
    for (const QString &a : attributes)
        if (a.startsWith(QLatin1String("/Scope ")))
            return a.section(' ', 1);
    return {};
}

QString StructElement::allText() const
{
    // The element's own text comes first, then each kid's in order, joined with no separator.
    QString all = text;
    for (const auto &kid : kids)
        all += kid->allText();
    return all;
}

std::vector<const StructElement *> StructElement::all(const QString &wanted) const
{
    std::vector<const StructElement *> out;
    // Uses an explicit stack that starts with the element itself. Kids are pushed in reverse so
    // the first kid is popped first, which gives pre-order.
    std::vector<const StructElement *> open{this};
    // Depth first, kids in their order.
    while (!open.empty()) {
        const StructElement *e = open.back();
        open.pop_back();
        if (e->role == wanted)
            out.push_back(e);
        for (auto kid = e->kids.rbegin(); kid != e->kids.rend(); ++kid)
            open.push_back(kid->get());
    }
    return out;
}

namespace {

int indentOf(const QString &line)
{
    int n = 0;
    // Counts spaces only; the listing indents with spaces.
    while (n < line.size() && line.at(n) == u' ')
        ++n;
    return n;
}

} // namespace

std::unique_ptr<StructElement> structureTreeOf(const QString &pdf, StructTexts texts)
{
    auto root = std::make_unique<StructElement>();
    root->role = QStringLiteral("(root)");
    // The stack holds pairs of indent and element. The root sits at -1 and the size check keeps
    // it, so every element has a parent.
    std::vector<std::pair<int, StructElement *>> open{{-1, root.get()}};
    // A role is a word followed by " (", ":" or the end of the line. "Table (block):" gives
    // "Table".
    static const QRegularExpression element(QStringLiteral("^([A-Za-z0-9]+)(?: \\(|:|$)"));
    static const QRegularExpression quoted(QStringLiteral("^\"(.*)\"$"));
    const QString option = texts == StructTexts::Yes ? QStringLiteral("-struct-text") : QStringLiteral("-struct");
    // Uses the default timeout. If pdfinfo is missing or fails, the output is empty and only the
    // root comes back.
    for (const QString &line : runHostTool(QStringLiteral("pdfinfo"), {option, pdf}).output.split('\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const int indent = indentOf(line);
        if (trimmed.startsWith('/')) {
            // An attribute line belongs to the element opened last. simplified() collapses its
            // spacing so that attribute() and scope() can split on single spaces.
            open.back().second->attributes.append(trimmed.simplified());
            continue;
        }
        if (const auto m = quoted.match(trimmed); m.hasMatch()) {
            // Several quoted lines are concatenated into one text.
            open.back().second->text += m.captured(1);
            continue;
        }
        const auto m = element.match(trimmed);
        if (!m.hasMatch())
            continue;
        // Elements at the same or a deeper indent are closed. After "  Table" and "    TR", a next
        // "    TR" closes the first TR and becomes a second kid of Table.
        while (open.size() > 1 && open.back().first >= indent)
            open.pop_back();
        auto kid = std::make_unique<StructElement>();
        kid->role = m.captured(1);
        StructElement *raw = kid.get();
        open.back().second->kids.push_back(std::move(kid));
        open.emplace_back(indent, raw);
    }
    return root;
}

std::vector<int> tableRowWidths(const StructElement &table)
{
    std::vector<int> widths;
    // Holds grid cells filled by row spans from earlier rows. Cells that are not marked are
    // absent, not false.
    std::map<std::pair<int, int>, bool> taken; // (row, column) covered from above
    int row = 0;
    // Rows stand in the table itself or in its THead, TBody and TFoot.
    std::vector<const StructElement *> rows;
    // Rows are collected in order, whether they are direct TR kids or TR inside THead, TBody or
    // TFoot. Any other kid is ignored.
    for (const auto &kid : table.kids) {
        if (kid->role == QLatin1String("TR"))
            rows.push_back(kid.get());
        else if (kid->role == QLatin1String("THead") || kid->role == QLatin1String("TBody") ||
                 kid->role == QLatin1String("TFoot"))
            for (const auto &tr : kid->kids)
                if (tr->role == QLatin1String("TR"))
                    rows.push_back(tr.get());
    }
    for (const StructElement *tr : rows) {
        int column = 0;
        for (const auto &cell : tr->kids) {
            if (cell->role != QLatin1String("TH") && cell->role != QLatin1String("TD"))
                continue;
            // Columns filled from above are skipped before the cell is placed.
            while (taken.count({row, column}))
                ++column;
            const int rowSpan = cell->attribute(QStringLiteral("RowSpan"), 1);
            const int columnSpan = cell->attribute(QStringLiteral("ColSpan"), 1);
            // Marks only the rows below, r starting at 1, across every column the cell spans.
            for (int r = 1; r < rowSpan; ++r)
                for (int c = 0; c < columnSpan; ++c)
                    taken[{row + r, column + c}] = true;
            column += columnSpan;
        }
        // Filled columns after the last cell count too. If row 0 is a TD with RowSpan 2 followed
        // by a TD, and row 1 has one TD, that TD lands in column 1 and both rows have width 2.
        while (taken.count({row, column}))
            ++column;
        widths.push_back(column);
        ++row;
    }
    return widths;
}

} // namespace testsupport

#pragma once

#include <QString>
#include <functional>
#include <vector>

struct AppState;
class TemplateFiller;
class MyTree;
class TreeItem;
namespace engine {
class Report;
}

// The title page and the index of a whole report ("Title.fr3",
// "Index_2.fr3"), and the anchors that the PDF outline, the index links and
// the RTF bookmarks point at.
//
// The index tells the client where each entry begins, so its numbers are
// taken from the prepared document itself: the entries' pages are prepared
// first, then the title page and the index (again if the index turns out
// longer or shorter than assumed), and the pages are then put in reading
// order: title, index, entries.

// One index line: a leaf of the report tree under its category heading.
struct IndexEntry {
    QString caption;
    QString templateName;
    QString category;
    const TreeItem *leaf = nullptr;
};

// A building-component category: one of the nine category captions directly
// below the "Maßnahmenkatalog" group.
bool isCategoryNode(MyTree &root, const TreeItem *node);
// The index lines of the leaves below node, in tree order. A custom text's
// category is its group; a leaf without a category has no line.
std::vector<IndexEntry> indexEntries(MyTree &root, const TreeItem *node);
// The same lines as text records "caption!!!template???category===" each
// followed by a blank line.
QString indexSource(MyTree &root, const TreeItem *node);
// The index pages beyond the first that a source is expected to need:
// 0 up to 29 lines, 1 up to 58, else 2 (an entry is a line, a new category
// two more). Used as the first assumption only.
int extraIndexPages(const QString &source);

// Where an entry's pages begin in the prepared document (0-based page,
// screen units from the page's top).
struct EntryStart {
    const TreeItem *leaf = nullptr;
    int page = 0;
    qreal y = 0;
};

struct FrontMatterContext {
    const AppState &state;
    engine::Report &report;
    TemplateFiller &access;
    // Loads a template of the report directory; throws CommandError naming it.
    std::function<void(const QString &fileName)> loadTemplate;
};

// Loads "Title.fr3", fills object, client, author and (unless it is the
// sample picture) the picture, and appends its pages.
void prepareTitlePage(const FrontMatterContext &ctx);

// Where each index line stands: its block number in the entries column
// ("MemoEintraege") and in the numbers column ("MemoZahlen").
struct IndexLines {
    std::vector<int> entryBlocks;
    std::vector<int> numberBlocks;
};

// Loads "Index_2.fr3" and appends the index of the entries, numbering each
// with the page on which it starts once firstEntryPage pages stand before
// the entries; entryPages gives each entry's first page counted from the
// first entry page (0-based). Returns the number of pages appended.
int prepareIndexPage(const FrontMatterContext &ctx, const std::vector<IndexEntry> &entries,
                     const std::vector<int> &entryPages, int firstEntryPage, IndexLines *lines = nullptr);

// After the entries' pages (entries, in their order) have been prepared:
// appends the title page and the index as asked, puts them in front, and
// records the anchors of title page, index, categories and entries and the
// links of the index lines to their entries.
void addFrontMatter(const FrontMatterContext &ctx, MyTree &root, bool titlePage, bool index,
                    const std::vector<EntryStart> &entries);

#pragma once

#include <QString>
#include <memory>

struct AppState;
class CatalogueTree;
struct CatalogueNode;
class MyTree;
class TreeItem;
class UserDialogs;

// Composing a report from the catalogue: what the report view's buttons do
// to the report tree, without any window. The report view, the report file
// and the command-line tool all compose through this class, so a report
// built by hand and one loaded from a file have the same shape.
//
// Report-tree keys of catalogue nodes are their absolute indexes in the
// catalogue as it is now (in the active text base); custom groups and their
// entries are keyed by their texts.
class ReportComposer {
public:
    ReportComposer(AppState &state, const CatalogueTree &catalogue, MyTree &root);
    ~ReportComposer();

    // Adds a catalogue node: a measure, or every measure below an inner node,
    // or a custom group with its entries, or one custom text entry. Measures
    // already in the report keep their place. The catalogue root adds nothing.
    // Leaves the report text base alone. Throws CommandError when
    // "selectedindex.txt" cannot be read; what was added before stays.
    void addCatalogueNode(const CatalogueNode *node);
    // The group for a catalogue inner node, below the group of its catalogue
    // parent; nothing when the key is taken or the parent's group is missing.
    void ensureGroup(const QString &caption, int absoluteIndex, const CatalogueNode *catalogueParent);
    // A measure leaf with the template its class and the active text base
    // select, below the group of its catalogue parent.
    void addMeasureLeaf(const QString &caption, int absoluteIndex, int measureNumber,
                        const CatalogueNode *catalogueParent);
    // Every measure below node, with the groups on the way, in catalogue order.
    void addDescendants(const CatalogueNode *node);
    // One of the custom group titles (up to the first title shorter than two
    // characters, at most 200).
    bool isCustomGroupName(const QString &text) const;

    // The add command for the node selected in the catalogue (none: nullptr).
    // A category without measures in the active text base (and a single
    // custom text entry) is refused with a message. Otherwise the node is
    // added and the report is bound to the active text base; true then.
    // The catalogue root adds nothing, and the user is told why.
    bool addSelection(const CatalogueNode *selected, UserDialogs &dialogs);
    // The command that adds one custom text entry by itself (its group is
    // made when the report has none yet; the group command still adds all
    // of a group's texts). Refused with a message for a node that is no
    // custom text entry and for an entry the report holds already.
    // Otherwise the report is bound to the active text base; true then.
    bool addCustomText(const CatalogueNode *entry, UserDialogs &dialogs);
    // The remove command for the row at a position (0, the root row, removes
    // the first node below the root). Empty groups go with it; a report left
    // without entries is bound to no text base any more.
    void removeAt(int position);
    // Exchange the node at a position with its neighbour in the same group.
    // False when nothing moved (the root row, the first / last child).
    bool moveUp(int position);
    bool moveDown(int position);
    // Drag and drop: the node at position takes the place of the node at
    // target, its siblings in between shift by one. Only within one group;
    // false when nothing moved.
    bool moveTo(int position, int target);

    int leafCount() const;

    // While one lives, the composer finds the report's nodes by key and
    // caption in an index instead of walking the whole report for each
    // entry it adds: a report file of thousands of entries is loaded in
    // time proportional to its length. Only this composer may change the
    // report meanwhile.
    class Batch {
    public:
        explicit Batch(ReportComposer &composer);
        ~Batch();
        Batch(const Batch &) = delete;
        Batch &operator=(const Batch &) = delete;

    private:
        ReportComposer &m_composer;
    };

private:
    struct ReportIndex;
    bool reportHasKey(const QString &key) const;
    bool reportHasCaption(const QString &caption) const;
    MyTree *groupWithKey(const QString &key) const;
    void appendTo(MyTree &group, std::unique_ptr<TreeItem> node);

    const CatalogueNode *ancestorAtLevel(const CatalogueNode *node, int level) const;
    bool showsChildren(const CatalogueNode *node) const;
    void addCustomEntry(const QString &groupTitle, const QString &caption);

    AppState &m_state;
    const CatalogueTree &m_catalogue;
    MyTree &m_root;
    std::unique_ptr<ReportIndex> m_index; // during a Batch
};

// Whether the report view may be entered: a report stays bound to the text
// base it was composed in.
bool reportViewAllowed(const AppState &state);
// The message when it may not.
QString otherTextBaseMessage();
// The message for a category without measures.
QString noRecommendationMessage();
// The message for the catalogue root, which adds nothing.
QString wholeCatalogueMessage();

/*
 * Builds and edits the report tree so that it mirrors the catalogue's shape. Catalogue nodes
 * become report nodes keyed by their absolute index, each placed under the group whose key is its
 * catalogue parent's index, so parents must be added before their children. Custom groups and
 * entries are keyed by their text. Every lookup goes through reportHasKey, reportHasCaption and
 * groupWithKey, which use the ReportIndex while a Batch lives and walk the tree otherwise;
 * appendTo keeps that index in step with each insertion. The add commands bind reportTextBase to
 * the active text base, and removeAt unbinds it once no leaf is left.
 */
#include "report/reportcomposer.h"

#include "app/appstate.h"
#include "app/userdialogs.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/measureindex.h"
#include "catalogue/sections.h"
#include "report/reporttree.h"

#include <QHash>
#include <QSet>

namespace {

const QString kCatalogueRoot = QStringLiteral("Maßnahmenkatalog");
const QString kCatalogueGroupKey = QStringLiteral("0");

// The index of node in its group's child list, -1 when it is not there.
int childIndexOf(const MyTree &group, const TreeItem *node)
{
    // Compares pointers, so only that very node matches, not an equal copy.
    for (int i = 0; i < group.childCount(); ++i)
        if (group.childAt(i) == node)
            return i;
    return -1;
}

} // namespace

// The report's nodes by key (the first in pre-order where a key is taken
// twice) and the captions it holds.
struct ReportComposer::ReportIndex {
    QHash<QString, TreeItem *> byKey;
    QSet<QString> captions;

    void add(TreeItem *node)
    {
        // The contains check keeps the first node for a key; a later duplicate does not replace
        // it.
        if (!byKey.contains(node->key()))
            byKey.insert(node->key(), node);
        captions.insert(node->caption());
        // Recursion indexes the whole subtree, so nested groups and leaves are found as well.
        if (isGroup(node))
            for (TreeItem *child : static_cast<MyTree *>(node)->childrenCopy())
                add(child);
    }
};

ReportComposer::ReportComposer(AppState &state, const CatalogueTree &catalogue, MyTree &root)
    : m_state(state), m_catalogue(catalogue), m_root(root)
{
}

ReportComposer::~ReportComposer() = default;

ReportComposer::Batch::Batch(ReportComposer &composer) : m_composer(composer)
{
    // Built from the whole tree as it stands, so it is correct only for changes made through
    // appendTo afterwards.
    auto index = std::make_unique<ReportIndex>();
    for (TreeItem *child : composer.m_root.childrenCopy())
        index->add(child);
    composer.m_index = std::move(index);
}

ReportComposer::Batch::~Batch()
{
    // Once dropped, lookups walk the tree again.
    m_composer.m_index.reset();
}

bool ReportComposer::reportHasKey(const QString &key) const
{
    return m_index ? m_index->byKey.contains(key) : m_root.hasKey(key);
}

bool ReportComposer::reportHasCaption(const QString &caption) const
{
    return m_index ? m_index->captions.contains(caption) : m_root.hasCaption(caption);
}

MyTree *ReportComposer::groupWithKey(const QString &key) const
{
    TreeItem *node = m_index ? m_index->byKey.value(key) : m_root.findByKey(key);
    // A key that names a leaf gives nullptr, so nothing is ever appended below a leaf.
    return isGroup(node) ? static_cast<MyTree *>(node) : nullptr;
}

void ReportComposer::appendTo(MyTree &group, std::unique_ptr<TreeItem> node)
{
    // The index gets the pointer returned by append, since node has been moved away.
    TreeItem *added = group.append(std::move(node));
    if (m_index)
        m_index->add(added);
}

bool ReportComposer::showsChildren(const CatalogueNode *node) const
{
    // A category whose measures the active text base does not offer counts
    // as having none, as the catalogue shows it.
    return node->hasChildren() && node->childrenOffered;
}

const CatalogueNode *ReportComposer::ancestorAtLevel(const CatalogueNode *node, int level) const
{
    const CatalogueNode *n = node;
    // Takes one parent step per level above the target. A node at level 3 asked for level 1 climbs
    // twice. A target at or below the node's own level returns the node itself.
    for (int l = m_catalogue.levelOf(node); n && l > level; --l)
        n = n->parent;
    return n;
}

bool ReportComposer::isCustomGroupName(const QString &text) const
{
    const QStringList &titles = m_state.customGroupTitles;
    // The list ends at the first title shorter than two characters or after kMaxCustomGroups
    // titles, whichever comes first.
    for (int i = 0; i < titles.size() && i < kMaxCustomGroups; ++i) {
        if (titles[i].size() < 2)
            break;
        if (titles[i] == text)
            return true;
    }
    return false;
}

void ReportComposer::ensureGroup(const QString &caption, int absoluteIndex, const CatalogueNode *catalogueParent)
{
    const QString key = QString::number(absoluteIndex);
    if (reportHasKey(key))
        return;
    // The parent group must already be in the report; otherwise the call adds nothing.
    MyTree *parent = groupWithKey(QString::number(m_catalogue.absoluteIndexOf(catalogueParent)));
    if (parent)
        appendTo(*parent, std::make_unique<MyTree>(key, caption, QString(), QString()));
}

void ReportComposer::addMeasureLeaf(const QString &caption, int absoluteIndex, int measureNumber,
                                    const CatalogueNode *catalogueParent)
{
    const QString key = QString::number(absoluteIndex);
    if (reportHasKey(key))
        return;
    const QString id = measureIdOf(m_state, measureNumber);
    // The later assignments override the earlier ones. A measure that is both special and a
    // building-services measure gets the isfpDescription template.
    QString templateName = m_state.activeTextBase == Isfp ? QString::fromLatin1(templates::isfp)
                                                           : m_state.print.currentStandardTemplate;
    if (isSpecialMeasure(id))
        templateName = QString::fromLatin1(templates::specialTwoColumns);
    if (isBuildingServicesMeasure(id) || isWindowDoorMeasure(id))
        templateName = QString::fromLatin1(templates::isfpDescription);
    MyTree *parent = groupWithKey(QString::number(m_catalogue.absoluteIndexOf(catalogueParent)));
    if (parent)
        appendTo(*parent, std::make_unique<TreeLeaf>(key, caption, templateName, id));
}

void ReportComposer::addDescendants(const CatalogueNode *node)
{
    for (const auto &child : node->children) {
        const CatalogueNode *c = child.get();
        // The group is ensured before the recursion, so its children find it through groupWithKey.
        if (showsChildren(c)) {
            ensureGroup(c->text, m_catalogue.absoluteIndexOf(c), node);
            addDescendants(c);
        } else {
            addMeasureLeaf(c->text, m_catalogue.absoluteIndexOf(c), c->number, node);
        }
    }
}

void ReportComposer::addCustomEntry(const QString &groupTitle, const QString &caption)
{
    // Display names are the keys of custom entries; one name is one entry.
    if (reportHasKey(caption))
        return;
    if (MyTree *group = groupWithKey(groupTitle))
        appendTo(*group, std::make_unique<TreeLeaf>(caption, caption, QString::fromLatin1(templates::rtfImport),
                                                 m_state.customTexts.value(caption)));
}

void ReportComposer::addCatalogueNode(const CatalogueNode *node)
{
    if (!node)
        return;
    const int level = m_catalogue.levelOf(node);
    const CatalogueNode *top = ancestorAtLevel(node, 0);

    // level 0 is the catalogue root itself, which adds nothing.
    if (top->text == kCatalogueRoot && level != 0) {
        if (!reportHasCaption(kCatalogueRoot))
            appendTo(m_root, std::make_unique<MyTree>(kCatalogueGroupKey, kCatalogueRoot, QString(), QString()));
        const bool inner = showsChildren(node);
        // An inner node needs groups down to its own level, a measure only down to its parent's.
        // For a measure at level 3, groups for levels 1 and 2 are ensured, then the leaf goes
        // below the level-2 group.
        const int deepest = inner ? level : level - 1;
        // Ascending order makes each group exist before its child group looks it up.
        for (int i = 1; i <= deepest; ++i) {
            const CatalogueNode *a = ancestorAtLevel(node, i);
            ensureGroup(a->text, m_catalogue.absoluteIndexOf(a), a->parent);
        }
        if (inner)
            addDescendants(node);
        else
            addMeasureLeaf(node->text, m_catalogue.absoluteIndexOf(node), node->number, node->parent);
    }

    if (isCustomGroupName(top->text)) {
        // Entries are added only when the group itself is newly made. Selecting a group already in
        // the report adds none of its missing entries.
        if (!reportHasCaption(top->text)) {
            appendTo(m_root, std::make_unique<MyTree>(top->text, top->text, QString(), QString()));
            // Only the group's own node has children here; a selected entry adds just its group,
            // then itself below.
            if (node->hasChildren()) {
                for (const auto &child : node->children)
                    addCustomEntry(top->text, child->text);
            }
        }
        // The group's own node finds its key taken (the group's), so it adds no leaf.
        addCustomEntry(top->text, node->text);
    }
}

bool ReportComposer::addSelection(const CatalogueNode *selected, UserDialogs &dialogs)
{
    if (!selected)
        return false;
    // A level-1 category whose measures are not offered in the active text base is refused before
    // anything changes.
    if (m_catalogue.levelOf(selected) == 1 && !showsChildren(selected)) {
        dialogs.information(noRecommendationMessage());
        return false;
    }
    addCatalogueNode(selected);
    // The catalogue root adds nothing: the whole catalogue is no report.
    if (m_catalogue.levelOf(selected) == 0 && !isCustomGroupName(selected->text))
        dialogs.information(wholeCatalogueMessage());
    m_state.reportTextBase = m_state.activeTextBase;
    return true;
}

bool ReportComposer::addCustomText(const CatalogueNode *entry, UserDialogs &dialogs)
{
    if (!entry)
        return false;
    if (m_catalogue.levelOf(entry) != 1 || entry->hasChildren() ||
        !isCustomGroupName(ancestorAtLevel(entry, 0)->text)) {
        dialogs.information(QStringLiteral("Bitte wählen Sie im Katalog einen eigenen Text aus."));
        return false;
    }
    // Checks the tree directly, not a batch index, since this is a single user command.
    if (m_root.hasKey(entry->text)) {
        dialogs.information(
            QStringLiteral("Der eigene Text \"%1\" ist bereits im Bericht.").arg(entry->text));
        return false;
    }
    // An entry's node adds its group when the report has none, then itself alone.
    addCatalogueNode(entry);
    m_state.reportTextBase = m_state.activeTextBase;
    return true;
}

void ReportComposer::removeAt(int position)
{
    // Position 0 is mapped to 1, the first node below the root.
    m_root.removeAtPosition(position == 0 ? 1 : position, 0);
    m_root.pruneEmptyGroups();
    if (leafCount() == 0)
        m_state.reportTextBase = -1;
}

bool ReportComposer::moveUp(int position)
{
    const TreeItem *x = m_root.nodeAtPosition(position, 0);
    MyTree *group = x ? m_root.parentOf(x) : nullptr;
    const int i = group ? childIndexOf(*group, x) : -1;
    // i < 1 covers both a node not found (-1) and the first child (0).
    if (i < 1)
        return false;
    // Erasing the predecessor shifts x down to i-1, and reinserting at i puts the predecessor
    // after it. For [A,B,C] with x = C: erase B gives [A,C], insert at 2 gives [A,C,B].
    group->insertAt(i, group->eraseAt(i - 1));
    m_root.pruneEmptyGroups();
    return true;
}

bool ReportComposer::moveDown(int position)
{
    const TreeItem *x = m_root.nodeAtPosition(position, 0);
    MyTree *group = x ? m_root.parentOf(x) : nullptr;
    const int i = group ? childIndexOf(*group, x) : -1;
    if (i < 0 || i + 1 >= group->childCount())
        return false;
    // For [A,B,C] with x = A: erase B gives [A,C], insert at 0 gives [B,A,C].
    group->insertAt(i, group->eraseAt(i + 1));
    m_root.pruneEmptyGroups();
    return true;
}

bool ReportComposer::moveTo(int position, int target)
{
    const TreeItem *x = m_root.nodeAtPosition(position, 0);
    const TreeItem *t = m_root.nodeAtPosition(target, 0);
    if (!x || !t || x == t)
        return false;
    MyTree *group = m_root.parentOf(x);
    if (!group || group != m_root.parentOf(t))
        return false; // never into another group
    const int from = childIndexOf(*group, x);
    const int to = childIndexOf(*group, t);
    // For [A,B,C,D], moving A onto C: erase index 0 gives [B,C,D], insert at 2 gives [B,C,A,D].
    group->insertAt(to, group->eraseAt(from));
    return true;
}

int ReportComposer::leafCount() const
{
    return MyTree::countBelow(&m_root, false);
}

bool reportViewAllowed(const AppState &state)
{
    // -1 means the report is bound to no text base.
    return state.reportTextBase == -1 || state.reportTextBase == state.activeTextBase;
}

QString otherTextBaseMessage()
{
    return QStringLiteral("Es wurde bereits ein Report auf Grundlage einer anderen Textbasis (iSFP bzw. BBSR) "
                          "konfiguriert. Eine parallele Konfiguration eines zweiten Reports auf einer zweiten "
                          "Textbasis ist nicht möglich.");
}

QString noRecommendationMessage()
{
    return QStringLiteral("Für Ihre Auswahl wurde keine Modernisierungsempfehlung erfasst.");
}

QString wholeCatalogueMessage()
{
    return QStringLiteral("Der ganze Maßnahmenkatalog kann nicht auf einmal hinzugefügt werden. Bitte wählen Sie "
                          "einen Bereich (zum Beispiel \"Außenwand\") oder einzelne Maßnahmen aus.");
}

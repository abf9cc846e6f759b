#include "generation/titleindexpages.h"

#include "app/appstate.h"
#include "engine/layout/textlayout.h"
#include "engine/report.h"
#include "generation/templatefiller.h"
#include "report/reporttree.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

const QString kCatalogueGroup = QStringLiteral("Maßnahmenkatalog");
const QStringList kCategories = {
    QStringLiteral("Außenwand"),         QStringLiteral("Steildach"),
    QStringLiteral("Flachdach"),         QStringLiteral("oberste Geschossdecke"),
    QStringLiteral("Kellerdecke"),       QStringLiteral("Decken gegen Außenluft"),
    QStringLiteral("Erdberührte Bauteile"), QStringLiteral("Fenster/Tür"),
    QStringLiteral("Gebäudetechnik"),
};

// A measuring text of one line stays below this height (screen units); one
// that wraps to a second line reaches it.
constexpr int kTwoLinesHeight = 22;
// Leaders longer than this would only hide a memo that cannot measure.
constexpr int kMaxDots = 4096;

const QString kEntriesMemo = QStringLiteral("MemoEintraege");
const QString kNumbersMemo = QStringLiteral("MemoZahlen");
const QString kCheckMemo = QStringLiteral("MemoCheck");

void collectEntries(MyTree &root, const TreeItem *node, std::vector<IndexEntry> &out)
{
    if (isGroup(node)) {
        for (const TreeItem *child : static_cast<const MyTree *>(node)->childrenCopy())
            collectEntries(root, child, out);
        return;
    }
    const TreeItem *category = root.parentOf(node);
    if (node->templateName() != QLatin1String(templates::rtfImport)) {
        while (category && !isCategoryNode(root, category))
            category = root.parentOf(category);
    }
    if (category && category != &root)
        out.push_back({node->caption(), node->templateName(), category->caption(), node});
}

// The memo the index lines are measured in: MemoCheck, as wide as the
// entries and in their font; a template without it is measured with the
// entries memo itself (filled only after every line is measured). Empty
// when the template has neither.
QString measuringMemo(engine::Report &report)
{
    for (const QString &name : {kCheckMemo, kEntriesMemo})
        if (report.findObject(name))
            return name;
    return {};
}

// Whether "   " + caption + "...." + dots would need a second line in the measuring memo.
bool measuringTextWraps(engine::Report &report, const QString &memo, const QString &caption, int dots)
{
    report.setMemoText(memo, QStringLiteral("   ") + caption + QStringLiteral("....") + QString(dots, QLatin1Char('.')));
    const std::optional<qreal> height = report.memoNeededHeight(memo);
    return !height || int(std::trunc(*height)) >= kTwoLinesHeight;
}

// The smallest n in [low, high] for which wraps(n) holds, given that it
// holds for high and that once it holds it holds for every larger n.
template <typename Wraps>
int firstWrap(int low, int high, Wraps wraps)
{
    while (low < high) {
        const int middle = (low + high) / 2;
        if (wraps(middle))
            high = middle;
        else
            low = middle + 1;
    }
    return high;
}

// The index line of an entry: three blanks, the caption and a dotted leader
// that ends just before the line would wrap. The leader has the number of
// dots at which the measuring text caption + "...." + dots first wraps (at
// least two), so the line, four dots shorter, does not. A caption too long
// for one line even with the shortest leader is cut at a word and ends
// with "…": a wrapped line would put every following number beside the
// wrong entry.
QString indexLine(engine::Report &report, QString caption)
{
    const QString memo = measuringMemo(report);
    if (memo.isEmpty())
        return QStringLiteral("   ") + caption + QStringLiteral(".."); // nothing to measure with: the caption whole
    const auto wraps = [&](const QString &text, int dots) { return measuringTextWraps(report, memo, text, dots); };
    if (wraps(caption, 2)) {
        const QStringList words = caption.split(QLatin1Char(' '));
        const auto shortened = [&words](int count) {
            return QStringList(words.mid(0, count)).join(QLatin1Char(' ')) + QStringLiteral("…");
        };
        const int wrapsAt =
            firstWrap(1, int(words.size()), [&](int count) { return wraps(shortened(count), 2); });
        caption = shortened(std::max(1, wrapsAt - 1));
    }
    int dots = 2;
    if (!wraps(caption, dots)) {
        int high = 4;
        while (high < kMaxDots && !wraps(caption, high))
            high *= 2;
        dots = firstWrap(dots + 1, std::min(high, kMaxDots),
                         [&](int n) { return wraps(caption, n); });
    }
    report.setMemoText(memo, QString());
    return QStringLiteral("   ") + caption + QString(dots, QLatin1Char('.'));
}

QString entryAnchor(size_t index) { return QStringLiteral("_Eintrag%1").arg(index + 1); }

// Index lines lead to their entries: a link over the whole line, and the
// number refers to the entry's anchor, so that Word can recount it.
void linkIndexLines(engine::PreparedDocument &document, int firstPage, int pageCount,
                    const std::vector<IndexEntry> &entries, const IndexLines &lines,
                    const QHash<const TreeItem *, QString> &anchorOf)
{
    std::vector<std::pair<int, QString>> references;
    for (size_t i = 0; i < entries.size(); ++i)
        references.emplace_back(lines.numberBlocks[i], anchorOf.value(entries[i].leaf));
    for (int p = firstPage; p < firstPage + pageCount; ++p) {
        engine::PreparedPage &page = document.pages[size_t(p)];
        qreal right = 0;
        for (engine::PreparedItem &item : page.items) {
            if (item.name == kNumbersMemo) {
                item.text.pageReferences = references;
                right = std::max(right, item.rect.right());
            }
        }
        for (const engine::PreparedItem &item : page.items) {
            if (item.name != kEntriesMemo || !item.text.document)
                continue;
            const QTextDocument &text = *item.text.document;
            const int to = item.text.toPosition < 0 ? text.characterCount() : item.text.toPosition;
            for (size_t i = 0; i < entries.size(); ++i) {
                const QTextBlock block = text.findBlockByNumber(lines.entryBlocks[i]);
                if (!block.isValid() || block.position() < item.text.fromPosition || block.position() >= to)
                    continue;
                // The layout measures in its own units (textlayout.h), the page in screen units.
                const QRectF box = text.documentLayout()->blockBoundingRect(block);
                const qreal scale = item.text.scale;
                const qreal top =
                    item.rect.top() + (box.top() / engine::kLayoutScale - item.text.documentTop) * scale;
                document.links.push_back({p,
                                          QRectF(item.rect.left(), top,
                                                 std::max(right, item.rect.right()) - item.rect.left(),
                                                 box.height() / engine::kLayoutScale * scale),
                                          anchorOf.value(entries[i].leaf)});
            }
        }
    }
}

// Word's side of the front matter: title page and index are no part of the
// outline; the index is rebuilt as one paragraph per line, whose number is
// a PAGEREF field to its entry; each category heads its first entry at
// level 1.
void outlineFrontMatterForWord(engine::PreparedDocument &document, int front, const std::vector<IndexEntry> &entries,
                               const std::vector<EntryStart> &starts, const QHash<const TreeItem *, int> &pageOf,
                               const QHash<const TreeItem *, QString> &anchorOf)
{
    bool indexLinesGiven = false;
    for (engine::PreparedBand &band : document.bands) {
        if (band.page >= front)
            break;
        band.headingLevels = {0, 0, 0};
        const bool isIndex = std::any_of(band.items.begin(), band.items.end(),
                                         [](const engine::PreparedItem &item) { return item.name == kEntriesMemo; });
        if (!isIndex || std::exchange(indexLinesGiven, true))
            continue;
        QString previousCategory;
        for (const IndexEntry &e : entries) {
            if (e.category != previousCategory) {
                band.indexLines.push_back({e.category + u':', {}, 0});
                previousCategory = e.category;
            }
            band.indexLines.push_back({e.caption, anchorOf.value(e.leaf), front + pageOf.value(e.leaf) + 1});
        }
    }
    QHash<const TreeItem *, QString> categoryOf;
    for (const IndexEntry &e : entries)
        categoryOf.insert(e.leaf, e.category);
    QString previousCategory;
    for (const EntryStart &s : starts) {
        const QString category = categoryOf.value(s.leaf);
        if (category.isEmpty() || category == previousCategory)
            continue;
        previousCategory = category;
        const size_t band = engine::bandIndexAt(document, front + s.page, s.y);
        if (band < document.bands.size()) {
            auto &headings = document.bands[band].headingsBefore;
            headings.insert(headings.begin(), engine::PreparedHeading{category, 1});
        }
    }
}

} // namespace

bool isCategoryNode(MyTree &root, const TreeItem *node)
{
    if (!node || !kCategories.contains(node->caption()))
        return false;
    const MyTree *parent = root.parentOf(node);
    return parent && parent->caption() == kCatalogueGroup;
}

std::vector<IndexEntry> indexEntries(MyTree &root, const TreeItem *node)
{
    std::vector<IndexEntry> entries;
    collectEntries(root, node, entries);
    return entries;
}

QString indexSource(MyTree &root, const TreeItem *node)
{
    QString source;
    for (const IndexEntry &e : indexEntries(root, node))
        source += e.caption + QStringLiteral("!!!") + e.templateName + QStringLiteral("???") + e.category +
                  QStringLiteral("===\n\n");
    return source;
}

int extraIndexPages(const QString &source)
{
    int lines = 0;
    QString previousCategory;
    QString rest = source;
    while (rest.size() > 1) {
        const qsizetype end = rest.indexOf(QStringLiteral("\n\n"));
        const QString record = end < 0 ? rest : rest.left(end + 1);
        rest = end < 0 ? QString() : rest.mid(end + 2);
        const qsizetype from = record.indexOf(QStringLiteral("???"));
        const QString category = from < 0 ? QString() : record.mid(from + 3, record.indexOf(QStringLiteral("==="), from) - from - 3);
        ++lines;
        if (category != previousCategory) {
            lines += 2;
            previousCategory = category;
        }
    }
    return lines <= 29 ? 0 : (lines <= 58 ? 1 : 2);
}

void prepareTitlePage(const FrontMatterContext &ctx)
{
    ctx.loadTemplate(QString::fromLatin1(templates::title));
    const TitlePageData &t = ctx.state.title;
    const auto lines = [&t](std::initializer_list<int> keys) {
        QStringList out;
        for (int k : keys)
            out << t[k];
        return out.join(QLatin1Char('\n'));
    };
    ctx.access.setMemoText(QStringLiteral("Objekt"), lines({0, 1}));
    ctx.access.setMemoText(QStringLiteral("Auftraggeber"), lines({2, 3, 4, 5}));
    ctx.access.setMemoText(QStringLiteral("Ersteller"), lines({6, 7, 8, 9}));
    // Until the user chooses a picture of the object, the template's own stays.
    const QString picture = t[TitlePageData::kPicturePath];
    if (picture != defaultTitlePageData(ctx.state.dirs.program)[TitlePageData::kPicturePath])
        ctx.access.setPictureFile(QStringLiteral("Objekt"), picture);
    ctx.report.prepare(false);
}

void leaveOutMissingPictures(engine::PreparedPage &titlePage)
{
    std::erase_if(titlePage.items, [](const engine::PreparedItem &item) {
        const engine::PreparedPicture &picture = item.picture;
        return item.kind == engine::PreparedItem::Kind::Picture &&
               (picture.problem != engine::PictureProblem::None || (picture.image.isNull() && !picture.encoded));
    });
}

int prepareIndexPage(const FrontMatterContext &ctx, const std::vector<IndexEntry> &entries,
                     const std::vector<int> &entryPages, int firstEntryPage, IndexLines *lines)
{
    ctx.loadTemplate(QString::fromLatin1(templates::index));
    IndexLines placed;
    QString entryText;
    QString numberText = QStringLiteral("\n");
    QString previousCategory;
    for (size_t i = 0; i < entries.size(); ++i) {
        const IndexEntry &e = entries[i];
        const QString line = indexLine(ctx.report, e.caption);
        if (e.category != previousCategory) {
            entryText += QLatin1Char('\n') + e.category + QStringLiteral(":\n\n");
            numberText += QStringLiteral("\n\n\n");
            previousCategory = e.category;
        }
        placed.entryBlocks.push_back(int(entryText.count(QLatin1Char('\n'))));
        placed.numberBlocks.push_back(int(numberText.count(QLatin1Char('\n'))));
        entryText += line + QStringLiteral("\n\n");
        numberText += QString::number(firstEntryPage + entryPages[i] + 1) + QStringLiteral("\n\n");
    }
    ctx.access.setMemoText(QStringLiteral("Eintraege"), entryText);
    ctx.access.setMemoText(QStringLiteral("Zahlen"), numberText);
    const int before = ctx.report.preparedPageCount();
    ctx.report.prepare(false);
    if (lines)
        *lines = std::move(placed);
    return ctx.report.preparedPageCount() - before;
}

void addFrontMatter(const FrontMatterContext &ctx, MyTree &root, bool titlePage, bool index,
                    const std::vector<EntryStart> &starts)
{
    engine::PreparedDocument &document = ctx.report.preparedDocument();
    const int entryPageCount = int(document.pages.size());

    int titlePages = 0;
    if (titlePage) {
        prepareTitlePage(ctx);
        titlePages = int(document.pages.size()) - entryPageCount;
    }

    QHash<const TreeItem *, QString> anchorOf;
    QHash<const TreeItem *, int> pageOf;
    for (size_t i = 0; i < starts.size(); ++i) {
        anchorOf.insert(starts[i].leaf, entryAnchor(i));
        pageOf.insert(starts[i].leaf, starts[i].page);
    }
    const std::vector<IndexEntry> entries = indexEntries(root, &root);

    int indexPages = 0;
    IndexLines lines;
    if (index) {
        std::vector<int> entryPages;
        for (const IndexEntry &e : entries)
            entryPages.push_back(pageOf.value(e.leaf));
        // The index's own length moves every number; the numbers' width never
        // changes it, so a second preparation with the true length settles it.
        int assumed = 1 + extraIndexPages(indexSource(root, &root));
        for (int attempt = 0; attempt < 3; ++attempt) {
            const int before = int(document.pages.size());
            indexPages = prepareIndexPage(ctx, entries, entryPages, titlePages + assumed, &lines);
            if (indexPages == assumed)
                break;
            engine::removePagesFrom(document, before);
            assumed = indexPages;
        }
    }

    engine::movePagesToFront(document, entryPageCount);
    const int front = titlePages + indexPages;
    if (titlePages > 0)
        document.anchors.push_back({QStringLiteral("_Titelseite"), QStringLiteral("Titelseite"), 0, 0, 0});
    if (indexPages > 0)
        document.anchors.push_back(
            {QStringLiteral("_Inhaltsverzeichnis"), QStringLiteral("Inhaltsverzeichnis"), 0, titlePages, 0});
    QHash<const TreeItem *, QString> categoryOf;
    for (const IndexEntry &e : entries)
        categoryOf.insert(e.leaf, e.category);
    QString previousCategory;
    int categories = 0;
    for (size_t i = 0; i < starts.size(); ++i) {
        const EntryStart &s = starts[i];
        const QString category = categoryOf.value(s.leaf);
        if (!category.isEmpty() && category != previousCategory)
            document.anchors.push_back(
                {QStringLiteral("_Kategorie%1").arg(++categories), category, 0, front + s.page, s.y});
        previousCategory = category;
        document.anchors.push_back(
            {entryAnchor(i), s.leaf->caption(), category.isEmpty() ? 0 : 1, front + s.page, s.y});
    }
    if (indexPages > 0)
        linkIndexLines(document, titlePages, indexPages, entries, lines, anchorOf);
    outlineFrontMatterForWord(document, front, entries, starts, pageOf, anchorOf);
}

/*
 * Fills the BBSR measure pages of a loaded report template through ctx.access: title, state
 * captions, pictures, text-block memos, legends and pros and cons, and on standard pages also the
 * U-values and the table parts. Each page function takes the measure key. Every per-measure rule
 * compares the plain ID from plainMeasureId, decoded from the key when the data is encoded. The
 * standard page calls applyContentChoice last, so sections filled earlier are hidden again when
 * the content choice excludes them. hideSection serves both that step and fillOptionalSection.
 */
#include "generation/bbsrpages.h"

#include "app/appstate.h"
#include "app/substitution.h"
#include "app/textfiles.h"
#include "catalogue/listfile.h"
#include "catalogue/measurefolder.h"
#include "catalogue/uvalues.h"
#include "engine/report.h"
#include "generation/bbsrtables.h"
#include "generation/templatefiller.h"

#include <cmath>

namespace {

// The legend items of the construction layers are measured in this memo;
// it is found by its full name, outside the prefix convention.
const QString kMeasuringMemo = QStringLiteral("Memo56");

// The report pictures of a BBSR page, straight from the measure folder
// under their stored names (encoded data needs no plain-named copies).
void setBbsrPictures(const PageBuilderContext &ctx, const QString &key, bool withDetail)
{
    const AppState &s = ctx.state;
    const auto set = [&](const char *component, const QString &name) {
        // Each picture path is the measure folder plus the stored form of the file name that the
        // text blocks register for the caption.
        ctx.access.setPictureFile(QLatin1String(component), s.measureFolder(key) + s.storedName(name));
    };
    set("AS", s.textBlocks.fileNameOf(QStringLiteral("ReportBBSR1")));
    set("SM", s.textBlocks.fileNameOf(QStringLiteral("ReportBBSR2")));
    // Only the standard page passes withDetail, so a special page gets no AP picture.
    if (withDetail)
        set("AP", QStringLiteral("Ap.jpg"));
}

void setStateCaptions(const PageBuilderContext &ctx, const QString &key)
{
    ctx.access.setMemoText(QStringLiteral("Alt"), stateText(ctx.state, key, 1));
    ctx.access.setMemoText(QStringLiteral("Neu"), stateText(ctx.state, key, 2));
}

// Title line of a page: the measure as the catalogue names it.
void setTitle(const PageBuilderContext &ctx, const QString &id)
{
    const QString caption = captionOfMeasure(ctx.state, ctx.catalogue, id);
    // A measure the catalogue has no caption for is titled by its ID.
    ctx.access.setMemoText(QStringLiteral("Title"), caption.isEmpty() ? id : caption);
}

// Items of an HTML list as the rich list wants them: each ends in CR LF.
QString listLines(const QStringList &items)
{
    QString lines;
    for (const QString &item : items)
        lines += item + QStringLiteral("\r\n");
    return lines;
}

// How many blank number lines follow a legend item that needs `height`
// screen units in the measuring memo: one for each line beyond the first
// (the steps 15, 27 and 40 lie between the line heights of an 8 pt memo),
// at most three.
int blankLinesAfter(int height)
{
    // Example: a height of 30 passes the 15 and 27 steps but not 40, giving two blank lines. A
    // height of 15 or less gives none.
    return (height > 15 ? 1 : 0) + (height > 27 ? 1 : 0) + (height > 40 ? 1 : 0);
}

// The height the legend item needs, as it would measure at the template's
// own size of the measuring memo. The page prints at the print options'
// font size, so the memo is measured at that size and scaled back: the
// number then stands beside its item whatever size is chosen.
int legendItemHeight(engine::Report &report, engine::TemplateObject &memo, const QString &item, int printSize)
{
    // The template's size is kept so the memo can be restored afterwards. Without that, every
    // later measurement and the printed page would use the changed size.
    const qreal designSize = memo.font.pointSize;
    report.setMemoText(kMeasuringMemo, item + QLatin1Char(' '));
    if (printSize > 0)
        memo.font.pointSize = printSize;
    const qreal needed = report.memoNeededHeight(kMeasuringMemo).value_or(0);
    // Example: an item measuring 40 at a 12 pt print size in an 8 pt memo scales to 40 × 8 / 12 ≈
    // 26.7, which truncates to 26 and so gets one blank line. A print size of zero or less
    // measures at the template size without scaling.
    const qreal scaled = printSize > 0 ? needed * designSize / printSize : needed;
    memo.font.pointSize = designSize;
    // The small addition keeps a result that should be whole, such as 26.9999999 for 27, from
    // truncating one unit low.
    return int(std::trunc(scaled + 1e-6));
}

void hideSection(const PageBuilderContext &ctx, const QString &name, bool withBand)
{
    // The heading memo is the section's name with H appended.
    ctx.access.hideMemo(name);
    ctx.access.hideMemo(name + QLatin1Char('H'));
    if (withBand)
        ctx.access.hideChild(name);
}

} // namespace

QString plainMeasureId(const AppState &state, const QString &key)
{
    return state.encodedData ? decodeText(key) : key;
}

bool oneColumnLayout(const PageBuilderContext &ctx)
{
    return ctx.state.print.currentStandardTemplate == QLatin1String(templates::standardOneColumn);
}

void fillOptionalSection(const PageBuilderContext &ctx, const QString &key, const QString &name,
                         const QStringList &excludedIds)
{
    // The exclusion list holds plain IDs, so the key is decoded before the comparison.
    if (!excludedIds.contains(plainMeasureId(ctx.state, key)))
        fillTextBlockMemo(ctx, name, name, key);
    else
        hideSection(ctx, name, oneColumnLayout(ctx));
}

void fillPictureLegend(const PageBuilderContext &ctx, const QString &key)
{
    const AppState &s = ctx.state;
    const QString text = s.readDataText(textFolderFile(s, key, measurefiles::constructionList));
    ctx.access.setMemoText(QStringLiteral("Legende"), listToLines(text, false));

    // Without a report, or without the measuring memo, the numbers still come one per item, but
    // with no blank lines between them.
    engine::TemplateObject *memo = ctx.report ? ctx.report->findObject(kMeasuringMemo) : nullptr;
    QString numbers;
    int n = 1;
    for (const QString &item : listItems(text)) {
        // Numbering starts at 1 and follows the order of listItems, so each number lines up with
        // its wrapped legend item only through the blank lines added below.
        numbers += QString::number(n++) + QStringLiteral("\r\n");
        if (memo)
            numbers += QStringLiteral("\r\n").repeated(
                blankLinesAfter(legendItemHeight(*ctx.report, *memo, item, s.print.fontSize)));
    }
    ctx.access.setMemoText(QStringLiteral("Nr"), numbers);
}

void fillProsCons(const PageBuilderContext &ctx, const QString &key)
{
    const ProsCons lists = readProsCons(ctx.state, key);
    ctx.access.setRichList(QStringLiteral("Vorteile"), listLines(lists.pros));
    ctx.access.setRichList(QStringLiteral("Nachteile"), listLines(lists.cons));
}

void fillSpecialLegends(const PageBuilderContext &ctx, const QString &key)
{
    const QString id = plainMeasureId(ctx.state, key);
    const QString text = ctx.state.readDataText(measureFolderFile(ctx.state, key, measurefiles::thermalData));
    auto withSubscript = [](QString legend) {
        legend.replace(QLatin1String("UD"), QLatin1String("U<sub>D</sub>"));
        return trimControl(legend);
    };

    const qsizetype open = text.indexOf(QLatin1String("<b>"));
    // The search for the closing tag starts after the three characters of "<b>". Without an
    // opening tag, close is also -1 and the first legend is empty.
    const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1String("</b>"), open + 3);
    QString first = close < 0 ? QString() : withSubscript(text.mid(open + 3, close - open - 3));
    // Only da1 and da2 keep the footnote memo, and their first legend gets its marker.
    if (id == QLatin1String("da1") || id == QLatin1String("da2"))
        first += QStringLiteral("<sup>1</sup>");
    else
        ctx.access.hideMemo(QStringLiteral("Legende3"));
    ctx.access.setMemoText(QStringLiteral("Legende1"), first);

    // The rest starts at "</b>", so the second legend is the text between the first "<br>" after
    // the heading and the following "</div>". Example: "<b>UD Wert</b><br>0,2</div>" gives
    // "U<sub>D</sub> Wert" and "0,2", before trimControl.
    const QString rest = close < 0 ? QString() : text.mid(close);
    const qsizetype br = rest.indexOf(QLatin1String("<br>"));
    const qsizetype div = rest.indexOf(QLatin1String("</div>"));
    // The second legend stays empty when there is no "<br>", or when "</div>" is missing or does
    // not come after it.
    const QString second = br < 0 || div < br + 4 ? QString() : withSubscript(rest.mid(br + 4, div - br - 4));
    ctx.access.setMemoText(QStringLiteral("Legende2"), second);
}

void applyContentChoice(const PageBuilderContext &ctx)
{
    const int choice = ctx.state.print.contentChoice;
    const bool oneColumn = oneColumnLayout(ctx);
    // Choice 0 hides nothing. Choices 2 and 3 drop the costs, 1 and 3 drop the fire and sound
    // protection sections, so 3 combines both.
    if (choice == 2 || choice == 3) {
        // Hides the whole grid BK01 to BK85, including row 0 and the fifth column, together with
        // the heading BKH.
        for (int i = 0; i <= 8; ++i)
            for (int j = 1; j <= 5; ++j)
                ctx.access.hideMemo(QStringLiteral("BK%1%2").arg(i).arg(j));
        ctx.access.hideMemo(QStringLiteral("BKH"));
        // In the one-column layout the costs stand in their own child bands, which are hidden too
        // so that their space closes.
        if (oneColumn)
            for (int band = 0; band <= 7; ++band)
                ctx.access.hideChild(QStringLiteral("BK%1").arg(band));
    }
    if (choice == 1 || choice == 3) {
        for (const char *section : {"Brandschutz", "Schallschutz"})
            hideSection(ctx, QString::fromLatin1(section), oneColumn);
    }
}

void fillBbsrStandardPage(const PageBuilderContext &ctx, const QString &key)
{
    const QString id = plainMeasureId(ctx.state, key);
    setTitle(ctx, id);
    setStateCaptions(ctx, key);
    setBbsrPictures(ctx, key, true);
    // The first of each pair is the UTF-8 caption the text blocks are registered under; the second
    // is the ASCII memo name.
    const std::pair<const char *, const char *> sections[] = {
        {"Einleitung", "Einleitung"},     {"Konstruktion", "Konstruktion"},   {"Wärmeschutz", "Waermeschutz"},
        {"Wärmebrücken", "Waermebruecken"}, {"Feuchteschutz", "Feuchteschutz"},
    };
    for (const auto &[caption, memo] : sections)
        fillTextBlockMemo(ctx, QString::fromUtf8(caption), QString::fromLatin1(memo), key);
    // Each optional section is hidden instead of filled for the plain IDs listed with it.
    fillOptionalSection(ctx, key, QStringLiteral("Luftdichtheit"), {QStringLiteral("ebb2"), QStringLiteral("ebb3")});
    fillOptionalSection(ctx, key, QStringLiteral("Brandschutz"),
                        {QStringLiteral("ebb2"), QStringLiteral("ebb3"), QStringLiteral("ebw1")});
    fillOptionalSection(ctx, key, QStringLiteral("Schallschutz"),
                        {QStringLiteral("fd1"), QStringLiteral("fd3"), QStringLiteral("fd6"), QStringLiteral("fdb2"),
                         QStringLiteral("fdb4"), QStringLiteral("fdb5"), QStringLiteral("ebw1")});
    fillPictureLegend(ctx, key);
    fillProsCons(ctx, key);
    ctx.access.setMemoText(QStringLiteral("UWert1"), uValueText(ctx.state, key, 0));
    ctx.access.setMemoText(QStringLiteral("UWert2"), uValueText(ctx.state, key, 1));
    fillThermalLines(ctx, key);
    fillCostTable(ctx, key);
    fillApLegends(ctx, key);
    fillFootnotes(ctx, key);
    fillEconomicNotes(ctx, key);
    ctx.access.setMemoText(QStringLiteral("ID"), id);
    // This must stay last, because hiding only removes the content choice's parts if it comes
    // after the fills above.
    applyContentChoice(ctx);
}

void fillBbsrSpecialPage(const PageBuilderContext &ctx, const QString &key)
{
    setTitle(ctx, plainMeasureId(ctx.state, key));
    setStateCaptions(ctx, key);
    const std::pair<const char *, const char *> sections[] = {
        {"Einleitung", "Einleitung"},
        {"Konstruktive Aspekte", "Konstruktion"},
        {"Bauphysikalische Aspekte", "Bauphysik"},
    };
    for (const auto &[caption, memo] : sections)
        fillTextBlockMemo(ctx, QString::fromUtf8(caption), QString::fromLatin1(memo), key);
    fillProsCons(ctx, key);
    fillSpecialLegends(ctx, key);
    // Pictures without the AP detail.
    setBbsrPictures(ctx, key, false);
    ctx.access.setMemoText(QStringLiteral("ID"), plainMeasureId(ctx.state, key));
}

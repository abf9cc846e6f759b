#include "generation/isfppages.h"

#include "app/appstate.h"
#include "app/substitution.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/measurefolder.h"
#include "catalogue/measureindex.h"
#include "catalogue/textblockreader.h"
#include "catalogue/uvalues.h"
#include "generation/fastreportaccess.h"

namespace {

QString plainId(const AppState &state, const QString &key)
{
    return state.encodedData ? decodeText(key) : key;
}

// The two report pictures: from the measure folder, or with encoded data
// from the plain-named copies the generation made for this measure.
void setIsfpPictures(const PageBuilderContext &ctx, const QString &key)
{
    const AppState &s = ctx.state;
    const QString f1 = s.textBlocks.fileNameOf(QStringLiteral("ReportISFP1"));
    const QString f2 = s.textBlocks.fileNameOf(QStringLiteral("ReportISFP2"));
    const QString folder = s.encodedData ? s.dirs.user + QStringLiteral("Tmp/") : s.measureFolder(key);
    ctx.access.setPictureFile(QStringLiteral("AS"), folder + f1);
    ctx.access.setPictureFile(QStringLiteral("SM"), folder + f2);
}

// Text blocks, the empty legend columns, the ID and the source note: the
// part both iSFP pages share.
void fillSharedContent(const PageBuilderContext &ctx, const QString &key, const QString &id)
{
    fillTextBlockMemo(ctx, QStringLiteral("Kurzbeschreibung"), QStringLiteral("Kurzbeschreibung"), key);
    fillTextBlockMemo(ctx, QStringLiteral("ZuBeachten"), QStringLiteral("ZuBeachten"), key);
    ctx.access.setMemoText(QStringLiteral("Legende"), QString());
    ctx.access.setMemoText(QStringLiteral("Nr"), QString());
    ctx.access.setMemoText(QStringLiteral("ID"), id);
    ctx.access.setMemoText(QStringLiteral("ImgSource"), readTextSource(ctx.state, key));
}

} // namespace

void fillTextBlockMemo(const PageBuilderContext &ctx, const QString &caption, const QString &contentName,
                       const QString &key)
{
    const AppState &s = ctx.state;
    const QString path = textFolderOf(s, key) + s.storedName(s.textBlocks.fileNameOf(caption));
    ctx.access.setMemoText(contentName, readTextBlock(s, path, TextBlockForm::Report, ctx.dialogs));
}

void fillIsfpMeasurePage(const PageBuilderContext &ctx, const QString &key)
{
    ctx.access.setMemoText(QStringLiteral("Alt"), stateText(ctx.state, key, 1));
    ctx.access.setMemoText(QStringLiteral("Neu"), stateText(ctx.state, key, 2));
    setIsfpPictures(ctx, key);
    fillSharedContent(ctx, key, plainId(ctx.state, key));
}

void fillIsfpDescriptionPage(const PageBuilderContext &ctx, const QString &key)
{
    const QString id = plainId(ctx.state, key);
    QString title = QStringLiteral("Beschreibung");
    if (isWindowDoorMeasure(id))
        title += QStringLiteral(" Fenster/Tür");
    if (isBuildingServicesMeasure(id))
        title += QStringLiteral(" Gebäudetechnik");
    ctx.access.setMemoText(QStringLiteral("Title"), title);
    ctx.access.setMemoText(QStringLiteral("MB"), QStringLiteral("Abb.  ") + captionOfMeasure(ctx.state, ctx.catalogue, id));
    setIsfpPictures(ctx, key);
    fillSharedContent(ctx, key, id);
}

QString captionOfMeasure(const AppState &state, const CatalogueTree &catalogue, const QString &measureId)
{
    const int number = measureNumberOf(state, measureId);
    const CatalogueNode *node = catalogue.findByNumber(number);
    return node ? node->text : QString();
}

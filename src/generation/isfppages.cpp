#include "generation/isfppages.h"

#include "app/appstate.h"
#include "app/substitution.h"
#include "app/textfiles.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/measurefolder.h"
#include "catalogue/measureindex.h"
#include "catalogue/textblockreader.h"
#include "catalogue/uvalues.h"
#include "engine/filekind.h"
#include "generation/templatefiller.h"

#include <QDir>

namespace {

QString plainId(const AppState &state, const QString &key)
{
    return state.encodedData ? decodeText(key) : key;
}

// The two report pictures, straight from the measure folder under their
// stored names: the engine reads pictures by content, so encoded names need
// no plain-named copies (which two exports at once would share).
void setIsfpPictures(const PageBuilderContext &ctx, const QString &key)
{
    const AppState &s = ctx.state;
    for (const auto &[component, caption] : {std::pair{"AS", "ReportISFP1"}, std::pair{"SM", "ReportISFP2"}}) {
        const QString name = s.textBlocks.fileNameOf(QLatin1String(caption));
        ctx.access.setPictureFile(QLatin1String(component), s.measureFolder(key) + s.storedName(name));
    }
}

// The two pictures described from what the page is about: their legends
// stand below them and are read there.
void describeIsfpPictures(const PageBuilderContext &ctx, const QString &id)
{
    describeMeasurePictures(ctx, captionOfMeasure(ctx.state, ctx.catalogue, id),
                            QStringLiteral("nach der Modernisierung"));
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
    const QString name = s.textBlocks.fileNameOf(caption);
    const QString path = textFolderOf(s, key) + s.storedName(name);
    // A missing block leaves its place empty; the command names it at its end.
    const QString problem = name.isEmpty() ? QString() : textFileProblem(path);
    if (name.isEmpty() || !problem.isEmpty()) {
        const QString id = s.encodedData ? decodeText(key) : key;
        ctx.omit(name.isEmpty() ? QStringLiteral("Text \"%1\" (%2): in \"dataset.ini\" ist keine Datei dafür "
                                                 "eingetragen")
                                      .arg(caption, id)
                                : QStringLiteral("Text \"%1\" (%2): die Datei \"%3\" %4")
                                      .arg(caption, id, shownPath(path), problem));
        ctx.access.setMemoText(contentName, QString());
        return;
    }
    ctx.access.setMemoText(contentName, readTextBlock(s, path, TextBlockForm::Report, ctx.dialogs));
}

void setStateCaptions(const PageBuilderContext &ctx, const QString &key)
{
    // The data often has a blank after the marker; a legend that began with
    // it would stand indented under its picture.
    ctx.access.setMemoText(QStringLiteral("Alt"), stateText(ctx.state, key, 1).trimmed());
    ctx.access.setMemoText(QStringLiteral("Neu"), stateText(ctx.state, key, 2).trimmed());
}

void fillIsfpMeasurePage(const PageBuilderContext &ctx, const QString &key)
{
    setStateCaptions(ctx, key);
    setIsfpPictures(ctx, key);
    const QString id = plainId(ctx.state, key);
    describeIsfpPictures(ctx, id);
    fillSharedContent(ctx, key, id);
    // The page's heading names the measure, as text: a reader's outline, a
    // search and the client all find it there, not only inside the picture.
    if (const QString caption = captionOfMeasure(ctx.state, ctx.catalogue, id); !caption.isEmpty())
        ctx.access.setMemoText(QStringLiteral("Heading"), caption);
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
    describeIsfpPictures(ctx, id);
    fillSharedContent(ctx, key, id);
}

void describeMeasurePictures(const PageBuilderContext &ctx, const QString &caption, const QString &after)
{
    const auto describe = [&caption](const QString &state) {
        return caption.isEmpty() ? state : caption + QStringLiteral(" – ") + state;
    };
    ctx.access.setPictureDescription(QStringLiteral("AS"), describe(QStringLiteral("Ausgangssituation")));
    ctx.access.setPictureDescription(QStringLiteral("SM"), describe(after));
}

QString captionOfMeasure(const AppState &state, const CatalogueTree &catalogue, const QString &measureId)
{
    const int number = measureNumberOf(state, measureId);
    const CatalogueNode *node = catalogue.findByNumber(number);
    return node ? node->text : QString();
}

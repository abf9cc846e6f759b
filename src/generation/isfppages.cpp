/*
 * Fills the iSFP measure and description pages through ctx.access. It also provides
 * fillTextBlockMemo and captionOfMeasure, which the BBSR pages use too. Both iSFP pages set the
 * same two pictures and the shared content. The measure page first sets the old and new state
 * captions, while the description page first sets a title and a figure caption.
 */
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
    // AS takes the picture registered for ReportISFP1, and SM the one for ReportISFP2.
    for (const auto &[component, caption] : {std::pair{"AS", "ReportISFP1"}, std::pair{"SM", "ReportISFP2"}}) {
        const QString name = s.textBlocks.fileNameOf(QLatin1String(caption));
        ctx.access.setPictureFile(QLatin1String(component), s.measureFolder(key) + s.storedName(name));
    }
}

// Text blocks, the empty legend columns, the ID and the source note: the
// part both iSFP pages share.
void fillSharedContent(const PageBuilderContext &ctx, const QString &key, const QString &id)
{
    fillTextBlockMemo(ctx, QStringLiteral("Kurzbeschreibung"), QStringLiteral("Kurzbeschreibung"), key);
    fillTextBlockMemo(ctx, QStringLiteral("ZuBeachten"), QStringLiteral("ZuBeachten"), key);
    // The legend and number memos are set empty rather than hidden.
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
    // The caption maps to a file name through the text blocks. An unregistered caption gives an
    // empty name and skips the file check.
    const QString name = s.textBlocks.fileNameOf(caption);
    const QString path = textFolderOf(s, key) + s.storedName(name);
    // A missing block leaves its place empty; the command names it at its end.
    const QString problem = name.isEmpty() ? QString() : engine::fileProblem(fsPath(path), false);
    // In both failure cases the page still goes on: the reason goes to ctx.omit with the plain ID,
    // and the memo is emptied so that no template text remains.
    if (name.isEmpty() || !problem.isEmpty()) {
        const QString id = s.encodedData ? decodeText(key) : key;
        ctx.omit(name.isEmpty() ? QStringLiteral("Text \"%1\" (%2): in \"dataset.ini\" ist keine Datei dafür "
                                                 "eingetragen")
                                      .arg(caption, id)
                                : QStringLiteral("Text \"%1\" (%2): die Datei \"%3\" %4")
                                      .arg(caption, id, QDir::toNativeSeparators(fsPath(path)), problem));
        ctx.access.setMemoText(contentName, QString());
        return;
    }
    // The block is read in the report form, with ctx.dialogs passed on to the reader.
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
    // A measure in both groups gets both suffixes, window/door first.
    if (isWindowDoorMeasure(id))
        title += QStringLiteral(" Fenster/Tür");
    if (isBuildingServicesMeasure(id))
        title += QStringLiteral(" Gebäudetechnik");
    ctx.access.setMemoText(QStringLiteral("Title"), title);
    // Two blanks follow "Abb." before the caption, which is empty when the catalogue has no node
    // for the measure.
    ctx.access.setMemoText(QStringLiteral("MB"), QStringLiteral("Abb.  ") + captionOfMeasure(ctx.state, ctx.catalogue, id));
    setIsfpPictures(ctx, key);
    fillSharedContent(ctx, key, id);
}

QString captionOfMeasure(const AppState &state, const CatalogueTree &catalogue, const QString &measureId)
{
    const int number = measureNumberOf(state, measureId);
    // The measure number links the ID to its catalogue node. An ID without a node gives an empty
    // caption.
    const CatalogueNode *node = catalogue.findByNumber(number);
    return node ? node->text : QString();
}

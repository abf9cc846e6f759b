#pragma once

#include "generationfixture.h"

#include "app/printoptions.h"
#include "catalogue/measureindex.h"
#include "report/reportcomposer.h"
#include "report/reporttree.h"

// Every measure of the catalogue, added category by category as the report
// view adds them, in a text base and layout (0 one column, 1 two), with
// every custom text at the end; the measures' report pictures drawn.
inline std::unique_ptr<MyTree> catalogueReportRoot(GenerationFixture &f, TextBase base, int layout)
{
    f.state.activeTextBase = base;
    f.state.print.layoutBbsr = layout;
    switchPrintOptionsToTextBase(f.state.print, base == Bbsr);
    auto root = makeReportRoot();
    ReportComposer composer(f.state, f.catalogue, *root);
    const CatalogueNode *measures = f.catalogue.topLevel(0);
    for (const auto &category : measures->children)
        composer.addCatalogueNode(category.get());
    for (int i = 0; i < f.catalogue.nodeCount(); ++i)
        if (const QString id = measureIdOf(f.state, f.catalogue.nodeAt(i)->number); !id.isEmpty())
            f.drawReportPictures(id);
    for (auto custom = f.state.customTexts.cbegin(); custom != f.state.customTexts.cend(); ++custom)
        root->append(std::make_unique<TreeLeaf>("k" + custom.value(), custom.key(),
                                                QString::fromLatin1(templates::rtfImport), custom.value()));
    return root;
}

// The whole catalogue (catalogueReportRoot) with title page and index as a
// user leaves them on, as PDF; empty when nothing was written.
inline QString writeCatalogueReport(GenerationFixture &f, TextBase base, int layout)
{
    auto root = catalogueReportRoot(f, base, layout);
    const QString pdf = f.path(QStringLiteral("Export/katalog-%1-%2.pdf").arg(int(base)).arg(layout));
    f.dialogs.fileNames = {pdf};
    ReportGenerator g = f.generator();
    if (!g.generateReport(OutputMode::Pdf, *root, {}).produced)
        return {};
    return pdf;
}

// The whole reports a client gets: iSFP, and BBSR in its two layouts.
struct CatalogueCase {
    const char *name;
    TextBase base;
    int layout;
};
inline const CatalogueCase catalogueCases[] = {
    {"iSFP", Isfp, 0}, {"BBSR in one column", Bbsr, 0}, {"BBSR in two columns", Bbsr, 1}};

#pragma once

#include "app/appstate.h"
#include "app/configuration.h"
#include "catalogue/cataloguetree.h"
#include "engine/report.h"
#include "generation/templatefiller.h"
#include "generation/reportgenerator.h"
#include "support/fakedialogs.h"
#include "support/testsupport.h"

#include <QDir>
#include <QImage>
#include "support/hosttools.h"
#include <QRegularExpression>
#include <QTemporaryDir>

// The sample installation with the program's templates in a temporary
// root (developer layout), and a generator working on it.
struct GenerationFixture {
    QTemporaryDir root;
    AppState state;
    FakeDialogs dialogs;
    CatalogueTree catalogue;
    engine::Report report;
    TemplateFiller access{&report, [](const QString &) {}};
    QStringList previews; // one entry per preview shown: the text of its pages

    GenerationFixture()
    {
        for (const char *dir : {"data", "customRTFs", "Programm"})
            testsupport::copyTree(testsupport::sampleDir() + "/" + dir, path(dir));
        testsupport::copyTree(QStringLiteral(BRIXTAL_TEMPLATES), path("reports"));
        QDir().mkpath(path("Export"));
        const QString r = root.path() + "/";
        state.dirs = {r, r + "data/", r + "reports/", r, r + "Export/"};
        reload();
    }
    // Reads the data directory's configuration again (after it was changed).
    void reload()
    {
        state.encodedData = dataDirectoryIsEncoded(state.dirs);
        loadTextBlockTable(state, dialogs);
        state.customTexts.clear();
        addToCustomTextMap(state.customTexts, readCustomTextIndex(state, dialogs));
    }
    QString path(const QString &relative) const { return root.path() + "/" + relative; }
    // The sample's pictures are drawn when it is staged; two small ones
    // stand in for a measure's report pictures here (plain data).
    void drawReportPictures(const QString &id) const
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        for (const char *caption : {"ReportISFP1", "ReportISFP2"})
            picture.save(path("data/" + id + "/") + state.textBlocks.fileNameOf(caption), "JPG");
    }

    ReportGenerator generator()
    {
        return ReportGenerator({state, dialogs, report, access, catalogue,
                                [this](const engine::PreparedDocument &) { previews << "shown"; }, false});
    }
};

// Words of a text, for comparisons that do not depend on line breaks.
inline QStringList wordsOf(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[\\s\\x{00A0}]+"));
    return text.split(separators, Qt::SkipEmptyParts);
}

// Whether every word of part occurs in whole, in the same order.
inline bool containsWordsInOrder(const QStringList &whole, const QStringList &part)
{
    qsizetype at = 0;
    for (const QString &w : part) {
        at = whole.indexOf(w, at);
        if (at < 0)
            return false;
        ++at;
    }
    return true;
}

inline QString runTool(const QString &program, const QStringList &arguments)
{
    return testsupport::runHostTool(program, arguments).output;
}

inline QString pdfText(const QString &pdf) { return runTool("pdftotext", {pdf, "-"}); }

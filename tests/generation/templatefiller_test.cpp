/*
 * Tests how a TemplateFiller writes memo texts, bullet lists, picture files and font sizes into a
 * loaded engine::Report, and how it hides bands and memos, all by short names. The filler adds the
 * kind prefix to each name: "Kurz" reaches MemoKurz, "Vorteile" reaches RichVorteile and "AS"
 * reaches PictureAS. The fixture writes kTemplate into a temporary folder and loads it. Each test
 * then calls the filler and reads the result back, either from the template objects through
 * findObject or from the prepared first page. The filler reports through a callback that collects
 * warning lines, so tests can count them.
 */
#include "generation/templatefiller.h"

#include "engine/report.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <gtest/gtest.h>

namespace {

// A template with every kind of component the page builders fill.
const char *const kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<report>
  <page name="Page1" width="210" height="297">
    <masterdata name="MasterData1" height="60" child="ChildKurz">
      <memo name="MemoTitle" width="400" height="20" size="13" bold="true">Beschreibung</memo>
      <memo name="MemoNr" top="30" width="40" height="20" size="9">[Nr]</memo>
      <picture name="PictureAS" left="450" width="200" height="150" file="[as]"/>
      <rich name="RichVorteile" top="160" width="300" height="20" size="10">[Vorteile]</rich>
    </masterdata>
    <child name="ChildKurz" height="40" child="ChildZuBeachten">
      <memo name="MemoKurzH" width="400" height="20">Kurzbeschreibung</memo>
      <memo name="MemoKurz" top="20" width="400" height="20">[Kurz]</memo>
    </child>
    <child name="ChildZuBeachten" height="40">
      <memo name="MemoZuBeachten" width="400" height="20">[ZuBeachten]</memo>
    </child>
    <pagefooter name="PageFooter1" height="20">
      <systemmemo name="MemoPage" width="200" height="16" size="8">Seite [PAGE#] von [TOTALPAGES#]</systemmemo>
      <memo name="MemoImgSource" left="300" width="300" height="16" size="7">[ImgSource]</memo>
    </pagefooter>
  </page>
</report>
)";

class TemplateFillerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The file name must stay iSFP.fr3, because the warning text checked in
        // MissingComponentIsIgnoredWithOneWarningLine names it.
        const QString path = dir.filePath("iSFP.fr3");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kTemplate);
        file.close();
        engine::TemplateError error;
        // A fatal failure here stops SetUp, and the test body then does not run, so no test works
        // on an empty report.
        ASSERT_TRUE(report.loadFromFile(path, &error)) << error.text().toStdString();
    }

    // Texts of the prepared items of a name on the first page.
    QStringList preparedTexts(const QString &name)
    {
        // Prepares again on every call, so the texts reflect every filler call made so far; the
        // return value is not checked here.
        report.prepare();
        QStringList texts;
        const auto &page = report.preparedDocument().pages.at(0);
        // Searches both the body items and the page footer items, since MemoImgSource and MemoPage
        // sit in the footer.
        for (const auto *items : {&page.items, &page.footer}) {
            for (const auto &item : *items) {
                // One name can match several items, so the result is a list; an empty list means
                // the object was not printed. Items without a text document are listed as
                // "<Bild>".
                if (item.name == name)
                    texts << (item.text.document ? item.text.document->toPlainText()
                                                 : QStringLiteral("<Bild>"));
            }
        }
        return texts;
    }

    QStringList bullets(const QString &richName)
    {
        QStringList items;
        // Reads the rich document straight from the template object, without preparing. The name
        // must exist and must already hold a richDocument, because neither pointer is checked.
        const QTextDocument &document = *report.findObject(richName)->richDocument;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            // Every block, including the single empty one of an empty document, must be a
            // disc-style list item.
            EXPECT_TRUE(block.textList()) << "not a bullet: " << block.text().toStdString();
            if (block.textList()) {
                EXPECT_EQ(block.textList()->format().style(), QTextListFormat::ListDisc);
            }
            items << block.text();
        }
        return items;
    }

    QTemporaryDir dir;
    engine::Report report;
    QStringList warnings;
    // Declared after report and warnings, so both already exist when the filler is built from
    // them; each line the filler reports is appended to warnings.
    TemplateFiller access{&report, [this](const QString &line) { warnings << line; }};
};

TEST_F(TemplateFillerTest, RichListTakesEveryItemThatEndsInCrLf)
{
    struct Case {
        QString text;
        QStringList expected;
    };
    // Only items closed by CRLF count: "Günstig\r\nLeise" keeps just "Günstig". Text with no item
    // at all still leaves one empty bullet, because a text document always has one block.
    const std::vector<Case> cases = {
        {"Günstig\r\nLeise\r\n", {"Günstig", "Leise"}},
        {"Günstig\r\nLeise", {"Günstig"}},
        {"", {""}},
        {"ohne Zeilenende", {""}},
        {"\r\n\r\n", {"", ""}},
        // A lone line feed inside an item starts a new paragraph, as in a rich edit.
        {"a\nb\r\n", {"a", "b"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        access.setRichList("Vorteile", c.text);
        EXPECT_EQ(bullets("RichVorteile"), c.expected);
        const auto *rich = report.findObject("RichVorteile");
        // The font is reset to Arial 8 on every call, whatever the template's size for this rich
        // object.
        EXPECT_EQ(rich->richDocument->defaultFont().family(), "Arial");
        EXPECT_EQ(rich->richDocument->defaultFont().pointSizeF(), 8);
    }
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(TemplateFillerTest, MemoTextReplacesTheDesignTextAndTheLastValueWins)
{
    // An empty value still replaces the design text "[Kurz]", and the prepared memo prints
    // nothing.
    access.setMemoText("Kurz", "");
    EXPECT_EQ(preparedTexts("MemoKurz"), QStringList{""});
    access.setMemoText("Kurz", "erst");
    access.setMemoText("Kurz", "U<sub>D</sub>\r\nzweite Zeile");
    // CRLF becomes a single line feed, and tag-like text such as <sub> stays literal in the plain
    // text.
    EXPECT_EQ(preparedTexts("MemoKurz"), QStringList{"U<sub>D</sub>\nzweite Zeile"});
    access.setPictureFile("AS", dir.filePath("a.jpg"));
    access.setPictureFile("AS", dir.filePath("b.jpg"));
    // For pictures too, only the last file set is kept.
    EXPECT_EQ(report.findObject("PictureAS")->fileLink, dir.filePath("b.jpg"));
}

// The page builders fill memos through the report's one way in for memo
// text, so its rules hold for them too: a text beyond the length a page can
// lay out is cut there, with a note.
TEST_F(TemplateFillerTest, MemoTextGoesThroughTheReportsRules)
{
    // 1000 characters past the limit, so the cut and its note must both show in the stored text.
    const QString huge(engine::Report::kMaxMemoCharacters + 1000, QLatin1Char('x'));
    access.setMemoText("Kurz", huge);
    const QString stored = report.findObject("MemoKurz")->text;
    EXPECT_TRUE(stored.startsWith(QString(1000, QLatin1Char('x'))));
    EXPECT_TRUE(stored.endsWith("[Text nach 1.000.000 Zeichen gekürzt]")) << stored.right(60).toStdString();
    EXPECT_LT(stored.size(), huge.size());
}

TEST_F(TemplateFillerTest, ApplyFontSizeChangesMemosAndRichViewsButNotTheSourceNote)
{
    // Gives RichVorteile a rich document first, so applyFontSize has a rich view to resize.
    access.setRichList("Vorteile", "a\r\n");
    access.applyFontSize(12);
    EXPECT_EQ(report.findObject("MemoTitle")->font.pointSize, 12);
    // Only the size changes: the title keeps its bold.
    EXPECT_TRUE(report.findObject("MemoTitle")->font.bold);
    EXPECT_EQ(report.findObject("MemoNr")->font.pointSize, 12);
    EXPECT_EQ(report.findObject("MemoKurzH")->font.pointSize, 12);
    // The image source note (7 pt) and the system memo for page numbers (8 pt) keep their design
    // sizes.
    EXPECT_EQ(report.findObject("MemoImgSource")->font.pointSize, 7);
    EXPECT_EQ(report.findObject("MemoPage")->font.pointSize, 8);
    EXPECT_EQ(report.findObject("RichVorteile")->richDocument->defaultFont().pointSizeF(), 12);
}

TEST_F(TemplateFillerTest, HideChildRemovesTheBandHideMemoOnlyTheMemo)
{
    report.prepare();
    // The number of items on the first page, taken while every band prints; the hidden child
    // should take away exactly its two memos.
    const auto heightWithAll = report.preparedDocument().pages.at(0).items.size();
    access.hideChild("Kurz");
    EXPECT_TRUE(preparedTexts("MemoKurz").isEmpty());
    EXPECT_TRUE(preparedTexts("MemoKurzH").isEmpty());
    // The child chained to the hidden band still prints.
    EXPECT_EQ(preparedTexts("MemoZuBeachten"), QStringList{"[ZuBeachten]"});
    EXPECT_EQ(report.preparedDocument().pages.at(0).items.size(), heightWithAll - 2);

    // Hiding one memo leaves the other memos of its band and the picture printed.
    access.hideMemo("Nr");
    EXPECT_TRUE(preparedTexts("MemoNr").isEmpty());
    EXPECT_EQ(preparedTexts("MemoTitle"), QStringList{"Beschreibung"});
    EXPECT_EQ(preparedTexts("PictureAS"), QStringList{"<Bild>"});
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(TemplateFillerTest, MissingComponentIsIgnoredWithOneWarningLine)
{
    struct Case {
        std::function<void()> call;
        const char *component;
    };
    // Each case names the full component the warning must mention: the kind prefix plus the name
    // given.
    const std::vector<Case> cases = {
        {[&] { access.setMemoText("Fehlt", "x"); }, "MemoFehlt"},
        {[&] { access.setRichList("Fehlt", "x\r\n"); }, "RichFehlt"},
        {[&] { access.setPictureFile("Fehlt", "x.jpg"); }, "PictureFehlt"},
        {[&] { access.hideMemo("Fehlt"); }, "MemoFehlt"},
        {[&] { access.hideChild("Fehlt"); }, "ChildFehlt"},
        // The right name with the wrong kind is as good as missing.
        {[&] { access.setPictureFile("Vorteile", "x.jpg"); }, "PictureVorteile"},
        {[&] { access.hideChild("Kurz\u00e4"); }, "ChildKurz\u00e4"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.component);
        // Cleared per case, so each call is held to exactly one line of its own.
        warnings.clear();
        c.call();
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_EQ(warnings.front(),
                  QStringLiteral("Warnung: Die Vorlage \"iSFP.fr3\" enthält keine Komponente \"%1\"; "
                                 "sie wird übergangen.")
                      .arg(QString::fromUtf8(c.component)));
    }
    // After all the ignored calls the report still prepares.
    EXPECT_TRUE(report.prepare());
}

} // namespace

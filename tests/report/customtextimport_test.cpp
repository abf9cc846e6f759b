/*
 * Tests how a user's RTF document becomes a custom text. importCustomText either copies the
 * document and a preview picture into the user directory's customRTFs folder, adds its line to
 * index.txt and adds its node to the catalogue and the name map, or refuses and leaves all of
 * these as they were. ImportFixture copies the sample's customRTFs folder into a temporary user
 * directory and runs the start-up read of the index, so each test begins where the program stands
 * after start-up. Documents to import are written apart under Dokumente. The persistence checks
 * read the index again into a fresh AppState and CatalogueTree and compare the two. The last test
 * calls indexWithCustomTextEntry and parseCustomTextIndex directly on strings.
 */
#include "report/customtextimport.h"

#include "app/appstate.h"
#include "app/configuration.h"
#include "app/customtexts.h"
#include "app/textfiles.h"
#include "catalogue/cataloguetree.h"
#include "catalogue/customgroups.h"
#include "support/fakedialogs.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

// The content of every imported document unless a case passes its own bytes; the tests compare the
// copied file to it byte for byte.
const QByteArray kRtf = "{\\rtf1\\ansi Eigener Text\\par}";
// What the fixture's picture maker returns in place of a rendered preview, so a written .jpg can
// be recognised by its bytes.
const QByteArray kJpeg = "JPEG-Bild";

// A user directory whose "customRTFs/" holds the sample's index and texts,
// read at start-up as the program reads it; the user's documents lie apart.
struct ImportFixture : ::testing::Test {
    QTemporaryDir dir;
    AppState state;
    CatalogueTree catalogue;
    FakeDialogs dialogs;
    // Ignores the document and never reports a problem; the tests that need a failure or no
    // picture pass their own maker.
    CustomTextPictureMaker picture = [](const QByteArray &, QString *) { return kJpeg; };

    ImportFixture()
    {
        // Lies inside the temporary directory and ends in a slash, because custom() and files()
        // append names to it directly.
        state.dirs.user = dir.path() + QStringLiteral("/user/");
        // Only files are copied, not folders. The copy must come before startUp, which reads
        // index.txt from this directory.
        for (const QString &name : QDir(sampleDir() + "/customRTFs").entryList(QDir::Files))
            writeBytes(custom(name), readBytes(sampleDir() + "/customRTFs/" + name));
        startUp();
    }
    // Joins the folder name without a separator, so it relies on dirs.user ending in a slash.
    QString custom(const QString &name) const { return state.dirs.user + "customRTFs/" + name; }
    // Writes a document to import outside the user directory, so that its copy in customRTFs can
    // be told apart from the source; the bytes default to kRtf.
    QString document(const QString &name, const QByteArray &bytes = kRtf) const
    {
        const QString path = dir.path() + "/Dokumente/" + name;
        writeBytes(path, bytes);
        return path;
    }
    // Reads the index and appends its groups to the catalogue, filling the state's custom text
    // maps as a start-up does; messages go to the fake dialogs.
    void startUp() { appendCustomGroups(catalogue, state, readCustomTextIndex(state, dialogs)); }
    // Every file of "customRTFs/" with its bytes.
    QMap<QString, QByteArray> files() const
    {
        // A snapshot used to prove that nothing changed. Folders are listed as well, so a folder
        // left where a file belongs shows up as a difference.
        QMap<QString, QByteArray> all;
        for (const QString &name :
             QDir(state.dirs.user + "customRTFs").entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
            all.insert(name, readBytes(custom(name)));
        return all;
    }
    QStringList children(const QString &group) const
    {
        // The captions of the group's children in catalogue order; empty when no node has that
        // text.
        QStringList texts;
        if (const CatalogueNode *g = catalogue.findByText(group))
            for (const auto &child : g->children)
                texts << child->text;
        return texts;
    }
};

} // namespace

// Into a group the index has: the document and its picture beside the other
// texts, its line at the end of the group, and at once in the catalogue and
// the map - just as the next start reads it.
TEST_F(ImportFixture, ADocumentJoinsItsGroupAndIsShownAtOnce)
{
    // Kept to prove that the import appends to the index and rewrites nothing before the new line.
    const QByteArray indexBefore = readBytes(custom("index.txt"));
    const CustomTextImportOutcome outcome = importCustomText(
        state, catalogue, {document("Schallschutz_Hinweise.rtf"), "Allgemeine Hinweise", "Schallschutz"},
        picture);
    ASSERT_TRUE(outcome.ok) << outcome.message.toStdString();
    EXPECT_TRUE(outcome.message.isEmpty());
    EXPECT_EQ(outcome.fileBaseName, "Schallschutz_Hinweise");
    EXPECT_EQ(readBytes(custom("Schallschutz_Hinweise.rtf")), kRtf);
    EXPECT_EQ(readBytes(custom("Schallschutz_Hinweise.jpg")), kJpeg);
    // The new line is two blanks, the display name from the request, a comma, the file base name
    // from the document's name, a semicolon and CRLF.
    EXPECT_EQ(readBytes(custom("index.txt")),
              indexBefore + QByteArray("  Schallschutz, Schallschutz_Hinweise;\r\n"))
        << "the last group: the line goes at the end, the rest of the file stays byte for byte";
    // The new text comes after the group's two sample texts.
    EXPECT_EQ(children("Allgemeine Hinweise"),
              QStringList({"Allgemeine Hinweise zur Luftdichtheit", "Lüftungskonzept nach DIN 1946-6",
                           "Schallschutz"}));
    // The outcome points at the catalogue node that the import created, found here by its display
    // name.
    EXPECT_EQ(outcome.node, catalogue.findByText("Schallschutz"));
    EXPECT_EQ(state.customTexts.value("Schallschutz"), "Schallschutz_Hinweise");

    // The next start reads the same.
    AppState next;
    // A second start-up on the same user directory must rebuild both maps equal to those the
    // import changed in place.
    next.dirs.user = state.dirs.user;
    CatalogueTree again;
    appendCustomGroups(again, next, readCustomTextIndex(next, dialogs));
    EXPECT_EQ(next.customTexts, state.customTexts);
    EXPECT_EQ(next.customGroupTitles, state.customGroupTitles);
    // Reading the index a second time raises no message.
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// A group the index lacks is made at its end; a name outside Windows-1252
// keeps the index readable as UTF-8; the first group gets its line before the next.
TEST_F(ImportFixture, NewGroupsAndNamesOutsideWindows1252)
{
    // The display name is left empty, so it is taken from the file's base name; the expected index
    // line repeats that name twice.
    ASSERT_TRUE(importCustomText(state, catalogue,
                                 {document("Vorwort Ayşe.rtf"), defaultCustomGroupTitle(), {}}, picture)
                    .ok);
    // Goes into the index's first group; the check below expects its line after that group's last
    // entry and before the next title.
    ASSERT_TRUE(
        importCustomText(state, catalogue, {document("KfW.rtf"), "Förderung und Recht", {}}, picture).ok);
    const QByteArray index = readBytes(custom("index.txt"));
    // The whole file is rewritten in UTF-8 from its first bytes on, so the first group's title,
    // untouched by this import, is now in that encoding too.
    EXPECT_TRUE(index.startsWith("\xEF\xBB\xBF{F\xC3\xB6rderung und Recht}\r\n")) << index.toStdString();
    EXPECT_TRUE(index.contains("GEG_Anforderungen;\r\n  KfW, KfW;\r\n{Allgemeine Hinweise}"))
        << index.toStdString();
    EXPECT_TRUE(index.endsWith("{Eigene Texte}\r\n  Vorwort Ay\xC5\x9F"
                               "e, Vorwort Ay\xC5\x9F"
                               "e;\r\n"));
    EXPECT_TRUE(QFile::exists(custom("Vorwort Ayşe.rtf")));
    // A group missing from the catalogue becomes its last top-level node.
    EXPECT_EQ(catalogue.topLevel(catalogue.topLevelCount() - 1)->text, "Eigene Texte");
    EXPECT_EQ(children("Eigene Texte"), QStringList({"Vorwort Ayşe"}));
    EXPECT_EQ(children("Förderung und Recht").last(), "KfW");

    // Reading the file again must give the same maps, names outside Windows-1252 included.
    AppState next;
    next.dirs.user = state.dirs.user;
    CatalogueTree again;
    appendCustomGroups(again, next, readCustomTextIndex(next, dialogs));
    EXPECT_EQ(next.customTexts, state.customTexts);
    EXPECT_EQ(next.customGroupTitles, state.customGroupTitles);
}

// Whatever is refused leaves "customRTFs/", the catalogue and the map as they were.
TEST_F(ImportFixture, WhatCannotBeTakenIsRefusedAndNothingIsWritten)
{
    // Each case builds its request from the fixture, because most of them write a document first;
    // the message holds a part of the German text expected after the common opening.
    const struct Case {
        const char *name;
        std::function<CustomTextImport(ImportFixture &)> request;
        const char *message; // a part of the German message
    } cases[] = {
        {"missing document",
         [](ImportFixture &f) {
             return CustomTextImport{f.dir.path() + "/fehlt.rtf", "Eigene Texte", {}};
         },
         "kann nicht gelesen werden"},
        {"a folder",
         [](ImportFixture &f) {
             return CustomTextImport{f.dir.path(), "Eigene Texte", {}};
         },
         "kann nicht gelesen werden"},
        {"a PDF named .rtf",
         [](ImportFixture &f) {
             // Refused for its content, although its extension is .rtf.
             return CustomTextImport{f.document("Angebot.rtf", "%PDF-1.7\n"), "Eigene Texte", {}};
         },
         "ist kein RTF-Dokument"},
        {"an empty file",
         [](ImportFixture &f) {
             return CustomTextImport{f.document("leer.rtf", ""), "Eigene Texte", {}};
         },
         "ist kein RTF-Dokument"},
        {"a display name taken",
         [](ImportFixture &f) {
             // The display name of one of the sample's texts, already in the map.
             return CustomTextImport{f.document("neu.rtf"), "Eigene Texte",
                                     "GEG-Anforderungen bei der Sanierung"};
         },
         "Es gibt bereits einen eigenen Text dieses Namens"},
        {"a file name taken",
         [](ImportFixture &f) {
             // A new display name, but the file would replace the sample's GEG_Anforderungen.rtf.
             return CustomTextImport{f.document("GEG_Anforderungen.rtf"), "Eigene Texte", "GEG neu"};
         },
         "gibt es bereits die Datei \"GEG_Anforderungen.rtf\""},
        {"a name the index cannot hold",
         [](ImportFixture &f) {
             // Contains a semicolon, which the index uses to end an entry.
             return CustomTextImport{f.document("x.rtf"), "Eigene Texte", "Wärme; Kälte"};
         },
         "enthält eines der Zeichen { } , ; [ ]"},
        {"a group title of one character",
         [](ImportFixture &f) {
             return CustomTextImport{f.document("x.rtf"), "A", {}};
         },
         "mindestens zwei Zeichen"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Taken before each call. A refusal must leave the files, the node count and the map equal
        // to these.
        const auto before = files();
        const int nodes = catalogue.nodeCount();
        const CustomTextMap map = state.customTexts;
        const CustomTextImportOutcome outcome = importCustomText(state, catalogue, c.request(*this), picture);
        EXPECT_FALSE(outcome.ok);
        // Every refusal opens with the same words, followed by the name of the text.
        EXPECT_TRUE(outcome.message.startsWith("Der eigene Text \"")) << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.contains(QString::fromUtf8(c.message))) << outcome.message.toStdString();
        EXPECT_EQ(files(), before);
        EXPECT_EQ(catalogue.nodeCount(), nodes);
        EXPECT_EQ(state.customTexts, map);
    }
}

// A write that fails on the way takes back what was written before it.
TEST_F(ImportFixture, AFailedWriteLeavesNothingBehind)
{
    const auto before = files();
    // The picture's place is taken by a folder by the time it is written.
    const CustomTextPictureMaker blocked = [this](const QByteArray &, QString *) {
        QDir().mkpath(custom("Notiz.jpg"));
        return kJpeg;
    };
    CustomTextImportOutcome outcome =
        importCustomText(state, catalogue, {document("Notiz.rtf"), "Eigene Texte", {}}, blocked);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message.contains("Notiz.jpg")) << outcome.message.toStdString();
    // Removed before the comparison because files() lists folders too, and this folder was put
    // there by the test, not by the import.
    QDir().rmdir(custom("Notiz.jpg"));
    EXPECT_EQ(files(), before) << "the copied document is gone again";
    EXPECT_EQ(catalogue.findByText("Notiz"), nullptr);

    // The second half needs a read-only folder to stop writes, which does not hold for every user,
    // for example root.
    if (!folderWriteProtectionHolds())
        GTEST_SKIP() << "write-protected folders do not stop this user";
    const QString folder = state.dirs.user + "customRTFs";
    // Read and execute only, so the copy into customRTFs fails before anything is written.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    outcome = importCustomText(state, catalogue, {document("Notiz.rtf"), "Eigene Texte", {}}, picture);
    // Write permission is restored right after the call, whatever the checks then find, so the
    // temporary directory can still be removed.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_FALSE(outcome.ok);
    EXPECT_TRUE(outcome.message.contains("konnte nicht")) << outcome.message.toStdString();
    EXPECT_EQ(files(), before);
    EXPECT_FALSE(state.customTexts.contains("Notiz"));
}

// Without a picture the text is still taken; the user learns why there is none.
TEST_F(ImportFixture, ATextWithoutPictureIsTakenWithANote)
{
    // Reports its problem through the out-parameter and returns empty bytes, which the import
    // treats as no picture.
    const CustomTextPictureMaker none = [](const QByteArray &, QString *problem) {
        *problem = QStringLiteral("die Vorlage fehlt");
        return QByteArray();
    };
    const CustomTextImportOutcome outcome =
        importCustomText(state, catalogue, {document("Notiz.rtf"), "Eigene Texte", {}}, none);
    EXPECT_TRUE(outcome.ok);
    // The import still succeeds; its message joins the text's name and the maker's problem.
    EXPECT_EQ(outcome.message, "Für den eigenen Text \"Notiz\" konnte kein Vorschaubild erstellt werden: die "
                               "Vorlage fehlt");
    EXPECT_FALSE(QFile::exists(custom("Notiz.jpg")));
}

// Works on strings alone: the entry goes after the last entry of the group whose title matches, a
// missing group is appended, and the rest of the text stays as it was.
TEST(CustomTextIndex, EntriesAreAddedToTheirGroupAndTheRestStays)
{
    // In the last case the trailing empty lines give way to one line break before the new title.
    // In the case before it, the missing semicolon of the last entry is added before the new line.
    const struct {
        const char *name;
        QString before;
        QString title;
        QString after;
    } cases[] = {
        {"new file", "", "Eigene Texte", "{Eigene Texte}\n  Neu, neu;"},
        {"first of two groups", "{A1}\n  x, x;\n\n{B2} y, y;", "A1",
         "{A1}\n  x, x;\n  Neu, neu;\n\n{B2} y, y;"},
        {"last entry without its ;", "{A1} x, x; z, z", "A1", "{A1} x, x; z, z;\n  Neu, neu;"},
        {"a title as the reader sees it", "{Recht [2026]}\n a, a;", "Recht (2026)",
         "{Recht [2026]}\n a, a;\n  Neu, neu;"},
        {"a group the file lacks", "{A1} x, x;\n\n", "C3", "{A1} x, x;\n{C3}\n  Neu, neu;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The title and the display name are matched as the reader presents them, so "Recht
        // (2026)" finds the group written as "Recht [2026]".
        const QString after = indexWithCustomTextEntry(c.before, c.title, "Neu", "neu");
        EXPECT_EQ(after, c.after);
        // As readTextFile gives the file to the reader.
        const QList<CustomGroup> groups =
            parseCustomTextIndex(QString(after).replace('\n', ' ').replace('[', '(').replace(']', ')'));
        const auto group = std::find_if(groups.begin(), groups.end(),
                                        [&](const CustomGroup &g) { return g.title == c.title; });
        ASSERT_NE(group, groups.end());
        EXPECT_EQ(group->entries.last().displayName, "Neu");
        EXPECT_EQ(group->entries.last().fileBaseName, "neu");
    }
}

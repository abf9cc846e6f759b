#include "cataloguereport.h"
#include "generationfixture.h"

#include "engine/rtftestsupport.h"
#include "support/hosttools.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

// The DOCX of the whole catalogue as a consultant gets it: LibreOffice opens
// it and finds every word of the PDF in order, the outline lists categories
// and measures by name, and the photos are the files' own bytes.
namespace {

int pdfPageCount(const QString &pdf)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(runTool("pdfinfo", {pdf})).captured(1).toInt();
}

// Converts with LibreOffice, which must neither fail nor report an error
// (a package it has to repair would).
QString converted(const QString &source, const QString &filter, const QString &outDir)
{
    QString error, log;
    const QString target = rtftest::convertWithLibreOffice(source, filter, outDir, &error, &log);
    EXPECT_FALSE(target.isEmpty()) << error.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Error:"))) << log.toStdString();
    return target;
}

// Words compared without what line breaking and leaders change: hyphens and
// the dots and ellipses of the PDF index are dropped.
QStringList comparable(const QString &text)
{
    QString plain = text;
    plain.remove(u'-');
    plain.remove(QChar(0x00AD));
    plain.replace(u'/', QStringLiteral("/ "));
    plain.replace(QChar(0x2026), u' ');
    plain.replace(QRegularExpression(QStringLiteral("\\.{2,}")), QStringLiteral(" "));
    return wordsOf(plain);
}

struct PdfWord {
    QPointF centre; // points from the page's top-left corner
    qreal left = 0, right = 0;
    QString text;
};

// Every word of the PDF with its place, page by page, as pdftotext finds them.
std::vector<std::vector<PdfWord>> pdfWordsByPage(const QString &pdf)
{
    static const QRegularExpression element(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<std::vector<PdfWord>> pages;
    auto it = element.globalMatch(runTool("pdftotext", {"-bbox", pdf, "-"}));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            pages.emplace_back();
            continue;
        }
        if (pages.empty())
            continue;
        QString text = m.captured(5);
        text.replace(QLatin1String("&lt;"), QLatin1String("<"));
        text.replace(QLatin1String("&gt;"), QLatin1String(">"));
        text.replace(QLatin1String("&quot;"), QLatin1String("\""));
        text.replace(QLatin1String("&apos;"), QLatin1String("'"));
        text.replace(QLatin1String("&amp;"), QLatin1String("&"));
        pages.back().push_back({QPointF((m.captured(1).toDouble() + m.captured(3).toDouble()) / 2,
                                        (m.captured(2).toDouble() + m.captured(4).toDouble()) / 2),
                                m.captured(1).toDouble(), m.captured(3).toDouble(), text});
    }
    return pages;
}

// The PDF's words inside some of the page's items (screen units, 1/96 inch)
// that no earlier item took, in pdftotext's order.
QString wordsInside(const std::vector<PdfWord> &words, std::vector<bool> &taken,
                    const std::vector<const engine::PreparedItem *> &items)
{
    std::vector<QRectF> areas;
    for (const engine::PreparedItem *item : items)
        if (item->kind == engine::PreparedItem::Kind::Text)
            areas.push_back(QRectF(item->rect.x() * 0.75, item->rect.y() * 0.75, item->rect.width() * 0.75,
                                   item->rect.height() * 0.75)
                                .adjusted(-1, -1, 1, 1));
    auto inArea = [&](const QPointF &centre) {
        return std::any_of(areas.begin(), areas.end(), [&](const QRectF &a) { return a.contains(centre); });
    };
    // A subscript is a word of its own for pdftotext; it touches the word it
    // belongs to. A word hyphenated at a line's end is one word again.
    QString inside;
    const PdfWord *previous = nullptr;
    for (size_t i = 0; i < words.size(); ++i)
        if (!taken[i] && inArea(words[i].centre)) {
            taken[i] = true;
            const bool touches = previous && qAbs(words[i].left - previous->right) < 0.3;
            const bool continues = previous && previous->text.endsWith(u'-') && words[i].centre.y() > previous->centre.y();
            if (previous && !touches && !continues)
                inside += u' ';
            inside += words[i].text;
            previous = &words[i];
        }
    return inside;
}

// The words of our PDF's entry pages (from the first entry on) band row by
// band row, as a reader takes them: two flowing columns one after the other,
// not line by line across both as pdftotext's own text does. The page footers stay out, as the word processor
// keeps them apart from the text.
QStringList entryWords(const QString &pdf, const engine::PreparedDocument &document)
{
    int first = 0;
    for (const engine::PreparedAnchor &anchor : document.anchors)
        if (anchor.name == QLatin1String("_Eintrag1"))
            first = anchor.page;
    const std::vector<std::vector<PdfWord>> pages = pdfWordsByPage(pdf);
    const int count = int(document.pages.size());
    QStringList words;
    for (int p = first; p < count && p < int(pages.size()); ++p) {
        const engine::PreparedPage &page = document.pages[size_t(p)];
        // A band row whose two columns flow (their items do not stand side
        // by side in pairs) is read column after column; side-by-side pairs
        // become a table, read row after row, cell by cell; lists and
        // tables of the template are read line by line as pdftotext does.
        std::vector<const engine::PreparedItem *> items;
        for (const engine::PreparedItem &item : page.items)
            items.push_back(&item);
        const qreal middle = page.sizeMm.width() * 96 / 25.4 / 2;
        auto column = [middle](const engine::PreparedItem *item) { return item->rect.center().x() < middle ? 0 : 1; };
        auto flows = [&](size_t from, size_t to) {
            std::vector<qreal> tops[2];
            for (size_t i = from; i < to; ++i)
                tops[column(items[i])].push_back(items[i]->rect.top());
            return tops[0].size() >= 2 && tops[1].size() >= 2 && tops[0] != tops[1];
        };
        std::vector<bool> taken(pages[size_t(p)].size(), false);
        for (size_t from = 0; from < items.size();) {
            size_t to = from;
            while (to < items.size() && items[to]->bandRow == items[from]->bandRow)
                ++to;
            if (flows(from, to)) {
                std::stable_sort(items.begin() + qsizetype(from), items.begin() + qsizetype(to),
                                 [&](const engine::PreparedItem *a, const engine::PreparedItem *b) {
                                     return column(a) < column(b);
                                 });
                for (size_t i = from; i < to; ++i)
                    words += comparable(wordsInside(pages[size_t(p)], taken, {items[i]}));
            } else if (items[from]->bandRole == engine::BandRole::Auto) {
                // Side by side at the same height: a table's rows, each cell whole.
                std::stable_sort(items.begin() + qsizetype(from), items.begin() + qsizetype(to),
                                 [&](const engine::PreparedItem *a, const engine::PreparedItem *b) {
                                     return std::pair(a->rect.top(), column(a)) < std::pair(b->rect.top(), column(b));
                                 });
                for (size_t i = from; i < to; ++i)
                    words += comparable(wordsInside(pages[size_t(p)], taken, {items[i]}));
            } else {
                words += comparable(wordsInside(pages[size_t(p)], taken, {items.begin() + qsizetype(from),
                                                                          items.begin() + qsizetype(to)}));
            }
            from = to;
        }
    }
    return words;
}

// Where expected stops being a subsequence of actual: -1 when all of it is there in order.
// A word of the PDF may be two of the text: "Zu-" at a line's end before
// "und" reads as one hyphenated word there.
qsizetype firstMissing(const QStringList &expected, const QStringList &actual)
{
    qsizetype at = 0;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const auto joined = [&](qsizetype k) {
            return k + 1 < actual.size() && actual[k] + actual[k + 1] == expected[i];
        };
        while (at < actual.size() && actual[at] != expected[i] && !joined(at))
            ++at;
        if (at == actual.size())
            return i;
        at += joined(at) && actual[at] != expected[i] ? 2 : 1;
    }
    return -1;
}

struct Heading {
    int level = 0;
    QString text;
};

// The headings LibreOffice sees in a document: its own outline, read from
// the document converted to ODT.
std::vector<Heading> libreOfficeOutline(const QString &docx, const QString &outDir)
{
    const QString odt = converted(docx, "odt", outDir);
    const QString script = QStringLiteral(
        "import sys, zipfile, xml.etree.ElementTree as ET\n"
        "T = '{urn:oasis:names:tc:opendocument:xmlns:text:1.0}'\n"
        "root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('content.xml'))\n"
        "for h in root.iter(T + 'h'):\n"
        "    print(h.get(T + 'outline-level') + '|' + ''.join(h.itertext()).strip())\n");
    std::vector<Heading> headings;
    for (const QString &line : runTool("python3", {"-c", script, odt}).split(u'\n', Qt::SkipEmptyParts))
        headings.push_back({line.section(u'|', 0, 0).toInt(), line.section(u'|', 1)});
    return headings;
}

// The SHA-1 of every JPEG picture in the DOCX package.
QSet<QByteArray> packagedJpegs(const QString &docx)
{
    const QString script = QStringLiteral(
        "import sys, zipfile, hashlib\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "for n in z.namelist():\n"
        "    if n.startswith('word/media/') and n.endswith('.jpeg'): print(hashlib.sha1(z.read(n)).hexdigest())\n");
    QSet<QByteArray> hashes;
    for (const QString &line : runTool("python3", {"-c", script, docx}).split(u'\n', Qt::SkipEmptyParts))
        hashes.insert(line.toLatin1());
    return hashes;
}

QSet<QByteArray> jpegFilesBelow(const QString &dir)
{
    QSet<QByteArray> hashes;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        if (bytes.startsWith("\xff\xd8"))
            hashes.insert(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());
    }
    return hashes;
}

struct Written {
    QString pdf, rtf, docx;
    engine::PreparedDocument document;
};

// The report as PDF, RTF and DOCX, from one composition.
Written writeAll(GenerationFixture &f, TextBase base, int layout, const QString &name)
{
    auto root = catalogueReportRoot(f, base, layout);
    Written w{f.path("Export/" + name + ".pdf"),
              f.path("Export/" + name + ".rtf"),
              f.path("Export/" + name + ".docx"),
              {}};
    f.dialogs.fileNames = {w.pdf, w.rtf, w.docx};
    ReportGenerator g = f.generator();
    EXPECT_TRUE(g.generateReport(OutputMode::Pdf, *root, {}).produced);
    EXPECT_TRUE(g.generateReport(OutputMode::Rtf, *root, {}).produced);
    // The Word export's save dialog offers DOCX beside RTF: the name chooses.
    EXPECT_TRUE(g.generateReport(OutputMode::Rtf, *root, {}).produced);
    w.document = f.report.preparedDocument();
    return w;
}

// The package as a word processor checks it before it reads a word: every
// part is well-formed XML, every part the content types or a relationship
// names is there, every part has a content type.
void expectSoundPackage(const QString &docx)
{
    const QString script = QStringLiteral(
        "import sys, zipfile, posixpath, xml.etree.ElementTree as ET\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "names = set(z.namelist())\n"
        "bad = z.testzip()\n"
        "if bad: print('damaged entry', bad)\n"
        "CT = '{http://schemas.openxmlformats.org/package/2006/content-types}'\n"
        "RL = '{http://schemas.openxmlformats.org/package/2006/relationships}'\n"
        "for n in names:\n"
        "    if n.endswith('.xml') or n.endswith('.rels'):\n"
        "        try: ET.fromstring(z.read(n))\n"
        "        except ET.ParseError as e: print('not well-formed', n, e)\n"
        "types = ET.fromstring(z.read('[Content_Types].xml'))\n"
        "defaults = {d.get('Extension').lower() for d in types.iter(CT + 'Default')}\n"
        "overrides = {o.get('PartName').lstrip('/') for o in types.iter(CT + 'Override')}\n"
        "for o in overrides:\n"
        "    if o not in names: print('content type of a missing part', o)\n"
        "for n in names:\n"
        "    if n.endswith('/') or n == '[Content_Types].xml': continue\n"
        "    if n not in overrides and n.rsplit('.', 1)[-1].lower() not in defaults: print('no content "
        "type', n)\n"
        "for n in names:\n"
        "    if not n.endswith('.rels'): continue\n"
        "    base = posixpath.dirname(posixpath.dirname(n))\n"
        "    for r in ET.fromstring(z.read(n)).iter(RL + 'Relationship'):\n"
        "        if r.get('TargetMode') == 'External': continue\n"
        "        t = r.get('Target')\n"
        "        part = t.lstrip('/') if t.startswith('/') else posixpath.normpath(posixpath.join(base, t))\n"
        "        if part not in names: print('relationship to a missing part', n, t)\n"
        "for needed in ['word/document.xml', 'word/styles.xml', 'word/settings.xml', '_rels/.rels']:\n"
        "    if needed not in names: print('missing', needed)\n");
    const QString problems = runTool("python3", {"-c", script, docx});
    EXPECT_TRUE(problems.trimmed().isEmpty()) << problems.toStdString();
}

// The text python-docx reads: every paragraph of the body and of every
// table cell (nested tables too), in the document's order, each cell once.
QString textReadByPythonDocx(const QString &docx)
{
    const QString script = QStringLiteral(
        "import sys, docx\n"
        "from docx.text.paragraph import Paragraph\n"
        "from docx.table import Table\n"
        "d = docx.Document(sys.argv[1])\n"
        "W = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'\n"
        "out = []\n"
        "def walk(element, parent):\n"
        "    for child in element.iterchildren():\n"
        "        if child.tag == W + 'p': out.append(Paragraph(child, parent).text)\n"
        "        elif child.tag == W + 'tbl':\n"
        "            table = Table(child, parent)\n"
        "            for row in table.rows:\n"
        "                for tc in row._tr.tc_lst: walk(tc, table)\n"
        "        elif child.tag == W + 'sdt':\n"
        "            for content in child.iterchildren(W + 'sdtContent'): walk(content, parent)\n"
        "walk(d.element.body, d)\n"
        "sys.stdout.write('\\n'.join(out))\n");
    const testsupport::ToolRun run =
        testsupport::runHostTool(rtftest::pythonWithDocx(), {"-c", script, docx});
    EXPECT_EQ(run.exitCode, 0) << "python3-docx: " << run.errors.toStdString();
    return run.output;
}

// Our PDF's page count and LibreOffice's of a Word export: within 2 %.
void expectPageCountNear(const QString &pdf, const QString &laidOut)
{
    const int ours = pdfPageCount(pdf);
    const int theirs = pdfPageCount(laidOut);
    ASSERT_GT(ours, 0);
    EXPECT_LE(std::abs(theirs - ours), std::max(1, int(std::floor(ours * 0.02))))
        << "PDF " << ours << " pages, LibreOffice " << theirs;
    std::cout << "pages: PDF " << ours << ", LibreOffice " << theirs << std::endl;
}

void expectPhotosAsTheirFiles(const Written &w, const QString &dataDir)
{
    const QSet<QByteArray> packaged = packagedJpegs(w.docx);
    const QSet<QByteArray> files = jpegFilesBelow(dataDir);
    ASSERT_FALSE(packaged.isEmpty());
    for (const QByteArray &hash : packaged)
        EXPECT_TRUE(files.contains(hash)) << hash.constData();
}

void expectInOrder(const QStringList &expected, const QString &text, const char *reader)
{
    const QStringList actual = comparable(text);
    ASSERT_GT(expected.size(), 1000);
    const qsizetype missing = firstMissing(expected, actual);
    EXPECT_EQ(missing, -1) << reader << ": missing from here on: "
                           << expected.mid(qMax<qsizetype>(0, missing - 5), 20).join(u' ').toStdString();
}

// Every word of our PDF in order, as LibreOffice reads the DOCX and as
// python-docx reads its paragraphs and tables.
void expectEveryWordInOrder(const Written &w, const QString &outDir)
{
    const QStringList expected = entryWords(w.pdf, w.document);
    const QString text = converted(w.docx, "txt:Text (encoded):UTF8", outDir);
    ASSERT_FALSE(text.isEmpty());
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    expectInOrder(expected, QString::fromUtf8(file.readAll()), "LibreOffice");
    expectInOrder(expected, textReadByPythonDocx(w.docx), "python-docx");
}

// Beside the RTF of the same report the DOCX is small: its photos are
// stored as their bytes, not written out as hexadecimal digits.
void expectSmallBesideTheRtf(const Written &w)
{
    const qint64 docx = QFileInfo(w.docx).size(), rtf = QFileInfo(w.rtf).size();
    ASSERT_GT(rtf, 0);
    EXPECT_LE(docx, rtf / 2) << "DOCX " << docx << " bytes, RTF " << rtf;
    std::cout << "sizes: DOCX " << docx / 1024 << " KB, RTF " << rtf / 1024 << " KB" << std::endl;
}

} // namespace

TEST(WholeReportDocx, IsfpCatalogueInLibreOffice)
{
    GenerationFixture f;
    const Written w = writeAll(f, Isfp, 0, "isfp");
    ASSERT_TRUE(QFile::exists(w.docx));
    {
        QFile docx(w.docx);
        ASSERT_TRUE(docx.open(QIODevice::ReadOnly));
        EXPECT_TRUE(docx.read(2) == "PK") << "a ZIP package";
    }
    expectSoundPackage(w.docx);
    expectSmallBesideTheRtf(w);
    expectEveryWordInOrder(w, f.path("lo"));

    // The outline, which LibreOffice's table of contents lists: the
    // categories, then every entry by its name; none of the general page
    // titles. The same from the DOCX and the RTF.
    QStringList categories, captions;
    for (const engine::PreparedAnchor &anchor : w.document.anchors) {
        if (anchor.name.startsWith(QLatin1String("_Kategorie")))
            categories << anchor.title;
        else if (anchor.name.startsWith(QLatin1String("_Eintrag")) && anchor.level == 1)
            captions << anchor.title;
    }
    EXPECT_EQ(captions.size(), 88);
    for (const QString &source : {w.docx, w.rtf}) {
        SCOPED_TRACE(source.toStdString());
        const std::vector<Heading> outline = libreOfficeOutline(source, f.path(QFileInfo(source).suffix()));
        QStringList level1, level2;
        for (const Heading &h : outline) {
            if (h.level == 1)
                level1 << h.text;
            if (h.level == 2)
                level2 << h.text;
            EXPECT_NE(h.text, QStringLiteral("Modernisierungsempfehlung"));
            if (h.text == QStringLiteral("Kurzbeschreibung")) {
                EXPECT_EQ(h.level, 3);
            }
        }
        EXPECT_EQ(level1, categories);
        // The custom texts at the report's end bring their own headings, one level below their group.
        EXPECT_EQ(level2.mid(0, captions.size()), captions);
    }

    expectPhotosAsTheirFiles(w, f.path("data"));
    const QString laidOut = converted(w.docx, "pdf", f.path("lo"));
    ASSERT_FALSE(laidOut.isEmpty());
    expectPageCountNear(w.pdf, laidOut);
}

TEST(WholeReportDocx, BbsrCatalogueInTwoColumnsInLibreOffice)
{
    GenerationFixture f;
    const Written w = writeAll(f, Bbsr, 1, "bbsr");
    expectSoundPackage(w.docx);
    expectSmallBesideTheRtf(w);
    expectEveryWordInOrder(w, f.path("lo"));
    const QString xml = runTool("python3", {"-c",
                                            "import sys, zipfile\n"
                                            "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('word/document.xml').decode())\n",
                                            w.docx});
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:cols w:num=\"2\""))) << "two-column sections";
    expectPhotosAsTheirFiles(w, f.path("data"));
    const QString laidOut = converted(w.docx, "pdf", f.path("lo"));
    ASSERT_FALSE(laidOut.isEmpty());
    expectPageCountNear(w.pdf, laidOut);
}

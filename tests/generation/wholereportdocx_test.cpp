#include "cataloguereport.h"
#include "generationfixture.h"

#include "engine/rtftestsupport.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTextDocument>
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

// The words of our PDF's entry pages (from the first entry on), without the
// page footers, which the word processor keeps apart from the text.
QStringList entryWords(const QString &pdf, const engine::PreparedDocument &document)
{
    int first = 0;
    for (const engine::PreparedAnchor &anchor : document.anchors)
        if (anchor.name == QLatin1String("_Eintrag1"))
            first = anchor.page;
    const QStringList pages = runTool("pdftotext", {pdf, "-"}).split(u'\f');
    const int count = int(document.pages.size());
    QStringList words;
    for (int p = first; p < count && p < pages.size(); ++p) {
        QStringList pageWords = comparable(pages[p]);
        for (const engine::PreparedItem &item : document.pages[size_t(p)].footer) {
            if (!item.text.document)
                continue;
            const QString text = item.text.counterTemplate.isEmpty()
                                     ? item.text.document->toPlainText()
                                     : engine::resolvePageCounters(item.text.counterTemplate, p, count);
            for (const QString &word : comparable(text))
                if (const qsizetype at = pageWords.lastIndexOf(word); at >= 0)
                    pageWords.removeAt(at);
        }
        words += pageWords;
    }
    return words;
}

// Where expected stops being a subsequence of actual: -1 when all of it is there in order.
qsizetype firstMissing(const QStringList &expected, const QStringList &actual)
{
    qsizetype at = 0;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        while (at < actual.size() && actual[at] != expected[i])
            ++at;
        if (at == actual.size())
            return i;
        ++at;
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
    QString error;
    const QString odt = rtftest::convertWithLibreOffice(docx, "odt", outDir, &error);
    EXPECT_FALSE(odt.isEmpty()) << error.toStdString();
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
    QString pdf, docx;
    engine::PreparedDocument document;
};

Written writeBoth(GenerationFixture &f, TextBase base, int layout, const QString &name)
{
    auto root = catalogueReportRoot(f, base, layout);
    Written w{f.path("Export/" + name + ".pdf"), f.path("Export/" + name + ".docx"), {}};
    f.dialogs.fileNames = {w.pdf, w.docx};
    ReportGenerator g = f.generator();
    EXPECT_TRUE(g.generateReport(OutputMode::Pdf, *root, {}).produced);
    // The Word export's save dialog offers DOCX beside RTF: the name chooses.
    EXPECT_TRUE(g.generateReport(OutputMode::Rtf, *root, {}).produced);
    w.document = f.report.preparedDocument();
    return w;
}

void expectEveryWordInOrder(const Written &w, const QString &outDir)
{
    QString error;
    const QString text = rtftest::convertWithLibreOffice(w.docx, "txt:Text (encoded):UTF8", outDir, &error);
    ASSERT_FALSE(text.isEmpty()) << error.toStdString();
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList actual = comparable(QString::fromUtf8(file.readAll()));
    const QStringList expected = entryWords(w.pdf, w.document);
    ASSERT_GT(expected.size(), 1000);
    const qsizetype missing = firstMissing(expected, actual);
    EXPECT_EQ(missing, -1) << "missing from here on: "
                           << expected.mid(qMax<qsizetype>(0, missing - 5), 20).join(u' ').toStdString();
}

} // namespace

TEST(WholeReportDocx, IsfpCatalogueInLibreOffice)
{
    GenerationFixture f;
    const Written w = writeBoth(f, Isfp, 0, "isfp");
    ASSERT_TRUE(QFile::exists(w.docx));
    {
        QFile docx(w.docx);
        ASSERT_TRUE(docx.open(QIODevice::ReadOnly));
        EXPECT_TRUE(docx.read(2) == "PK") << "a ZIP package";
    }
    expectEveryWordInOrder(w, f.path("lo"));

    // The outline: the categories, then every entry by its name; none of the
    // general page titles.
    const std::vector<Heading> outline = libreOfficeOutline(w.docx, f.path("lo"));
    QStringList level1, level2;
    for (const Heading &h : outline) {
        if (h.level == 1)
            level1 << h.text;
        if (h.level == 2)
            level2 << h.text;
        EXPECT_NE(h.text, QStringLiteral("Modernisierungsempfehlung"));
    }
    QStringList categories, captions;
    for (const engine::PreparedAnchor &anchor : w.document.anchors) {
        if (anchor.name.startsWith(QLatin1String("_Kategorie")))
            categories << anchor.title;
        else if (anchor.name.startsWith(QLatin1String("_Eintrag")) && anchor.level == 1)
            captions << anchor.title;
    }
    EXPECT_EQ(level1, categories);
    EXPECT_EQ(captions.size(), 88);
    // The custom texts at the report's end bring their own headings, one level below their group.
    EXPECT_EQ(level2.mid(0, captions.size()), captions);

    // Photos are the files' own bytes.
    const QSet<QByteArray> packaged = packagedJpegs(w.docx);
    const QSet<QByteArray> files = jpegFilesBelow(f.path("data"));
    ASSERT_FALSE(packaged.isEmpty());
    for (const QByteArray &hash : packaged)
        EXPECT_TRUE(files.contains(hash)) << hash.constData();

    QString error;
    const QString laidOut = rtftest::convertWithLibreOffice(w.docx, "pdf", f.path("lo"), &error);
    ASSERT_FALSE(laidOut.isEmpty()) << error.toStdString();
    const int ours = pdfPageCount(w.pdf);
    const int theirs = pdfPageCount(laidOut);
    RecordProperty("pdf_pages", ours);
    RecordProperty("libreoffice_pages", theirs);
    std::cout << "pages: PDF " << ours << ", LibreOffice " << theirs << std::endl;
}

TEST(WholeReportDocx, BbsrCatalogueInTwoColumnsInLibreOffice)
{
    GenerationFixture f;
    const Written w = writeBoth(f, Bbsr, 1, "bbsr");
    expectEveryWordInOrder(w, f.path("lo"));
    const QString xml = runTool("python3", {"-c",
                                            "import sys, zipfile\n"
                                            "sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('word/document.xml').decode())\n",
                                            w.docx});
    EXPECT_TRUE(xml.contains(QStringLiteral("<w:cols w:num=\"2\""))) << "two-column sections";
    const QSet<QByteArray> packaged = packagedJpegs(w.docx);
    const QSet<QByteArray> files = jpegFilesBelow(f.path("data"));
    for (const QByteArray &hash : packaged)
        EXPECT_TRUE(files.contains(hash)) << hash.constData();
}

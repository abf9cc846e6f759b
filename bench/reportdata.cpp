// Writes the data of the report benchmark into a folder: a one-page
// template, two 800 x 600 JPEG photos with photographic detail (noise and
// gradients, so they compress like real photos) and a values file with
// about 2,500 characters of HTML text and a bulleted list.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextStream>
#include <cstdio>

namespace {

// Fills a vertical gradient, scatters 60 random ellipses over it, adds per-pixel noise and saves
// the result as a JPEG at quality 90; the image is fully determined by the seed and the two
// colours.
void writePhoto(const QString &path, quint32 seed, QColor top, QColor bottom)
{
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, 600);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.fillRect(image.rect(), gradient);
    // A seeded generator gives the same ellipses and noise on every run, so the data stays the
    // same between runs while different seeds give different photos.
    QRandomGenerator random(seed);
    for (int i = 0; i < 60; ++i) {
        painter.setBrush(
            QColor::fromHsv(random.bounded(360), 80 + random.bounded(120), 90 + random.bounded(150)));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QPointF(random.bounded(800), random.bounded(600)), 10 + random.bounded(80),
                            10 + random.bounded(60));
    }
    // Painting is finished here so that the direct pixel writes below come after all drawing.
    painter.end();
    for (int y = 0; y < image.height(); ++y) {
        // Format_RGB32 keeps one QRgb per pixel, so a scan line can be walked as an array of width
        // values.
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // bounded(13) yields 0 to 12, so noise runs from -6 to +6 and is added equally to all
            // three channels; for example a red of 252 plus 6 is clamped to 255.
            const int noise = int(random.bounded(13)) - 6;
            const QRgb c = line[x];
            line[x] = qRgb(qBound(0, qRed(c) + noise, 255), qBound(0, qGreen(c) + noise, 255),
                           qBound(0, qBlue(c) + noise, 255));
        }
    }
    image.save(path, "JPEG", 90);
}

// Builds the body text from random words of one German passage, seeded with 7 so that every run
// writes the same text.
QString bodyText()
{
    const QStringList words =
        QString::fromUtf8(
            "Die Dämmung der Außenwand verringert die Wärmeverluste über die Fassade deutlich und verbessert "
            "die Behaglichkeit in den Räumen. Größere Dachüberstände schützen die neue Fassade vor "
            "Schlagregen; "
            "Fenster werden in die Dämmebene gesetzt, damit keine Wärmebrücken entstehen.")
            .split(u' ');
    QString text = QStringLiteral("<b>Außenwanddämmung:</b> ");
    QRandomGenerator random(7);
    // The loop stops only once 2,450 characters are reached, so the text can run over by one word
    // plus one inserted U-value phrase.
    while (text.size() < 2450) {
        text += words.at(random.bounded(words.size())) + u' ';
        // About one word in 40 is followed by an HTML phrase with subscript and superscript, so
        // the memo has inline markup to lay out.
        if (random.bounded(40) == 0)
            text += QStringLiteral("U<sub>W</sub> = 0,20 W/(m²K)<sup>1</sup> ");
    }
    // Trimming drops the trailing blank left by the last word before the full stop is added.
    return text.trimmed() + u'.';
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // Without a folder argument the program stops with exit code 2 and writes nothing.
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench-report-data <folder> [pages with photos of their own]\n");
        return 2;
    }
    // A second argument that is not a number converts to 0, which writes no distinct pages.
    const int distinctPages = argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 0;
    QDir folder(QString::fromLocal8Bit(argv[1]));
    // Creates the folder and any missing parents; an existing folder is left as it is.
    folder.mkpath(QStringLiteral("."));
    writePhoto(folder.filePath(QStringLiteral("vorher.jpg")), 1, QColor(140, 180, 220), QColor(60, 90, 130));
    writePhoto(folder.filePath(QStringLiteral("nachher.jpg")), 2, QColor(200, 225, 190), QColor(80, 120, 60));

    QFile templateFile(folder.filePath(QStringLiteral("bench.fr3")));
    templateFile.open(QIODevice::WriteOnly);
    templateFile.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<report>
  <page name="Page1" width="210" height="297" left="20" top="15" right="15" bottom="12">
    <masterdata name="MasterData1" height="40" child="ChildBilder">
      <memo name="MemoTitle" width="661" height="26" size="16" bold="true" color="#1F4E79">Titel</memo>
    </masterdata>
    <child name="ChildBilder" height="262" child="ChildText">
      <picture name="PictureAS" width="320" height="240"/>
      <picture name="PictureSM" left="341" width="320" height="240"/>
      <memo name="MemoAlt" top="244" width="320" height="16" size="8" italic="true">Vorher</memo>
      <memo name="MemoNeu" left="341" top="244" width="320" height="16" size="8" italic="true">Nachher</memo>
    </child>
    <child name="ChildText" height="44" split="true" child="ChildListe">
      <memo name="MemoKurzbeschreibungH" top="6" width="661" height="20" size="12" bold="true" color="#1F4E79">Kurzbeschreibung</memo>
      <memo name="MemoKurzbeschreibung" top="28" width="661" height="14" size="10" align="justify" html="true" grow="true">x</memo>
    </child>
    <child name="ChildListe" height="44">
      <memo name="MemoVorteileH" top="6" width="661" height="20" size="12" bold="true" color="#1F4E79">Vorteile</memo>
      <rich name="RichVorteile" top="28" width="661" height="14" size="10">x</rich>
    </child>
    <pagefooter name="PageFooter1" height="28">
      <systemmemo name="MemoPage" top="10" width="300" height="14" size="8" italic="true">Seite [PAGE#] von [TOTALPAGES#]</systemmemo>
    </pagefooter>
  </page>
</report>
)");
    templateFile.close();

    const QString text = bodyText();
    // Each values file line pairs an element name of the template with its content; the escaped
    // "\\n" writes a backslash and an n, so the whole bulleted list stays on one line of the file.
    auto writeValues = [&](const QString &name, const QString &before, const QString &after) {
        QFile values(folder.filePath(name));
        values.open(QIODevice::WriteOnly);
        QTextStream out(&values);
        out << "MemoTitle = Beschreibung Außenwand\n"
            << "PictureAS = " << before << "\n"
            << "PictureSM = " << after << "\n"
            << "MemoKurzbeschreibung = " << text << "\n"
            << "RichVorteile = Geringere Heizkosten\\nHöhere Behaglichkeit durch warme Wandoberflächen\\n"
               "Schutz der Bausubstanz\\nWertsteigerung der Immobilie\\nFörderfähig\n";
    };
    writeValues(QStringLiteral("bench.values"), QStringLiteral("vorher.jpg"), QStringLiteral("nachher.jpg"));
    // Pages whose photos all differ, as in a report of many measures.
    folder.mkpath(QStringLiteral("distinct"));
    for (int page = 0; page < distinctPages; ++page) {
        // Picture paths in a values file start from the file's own folder.
        const QString before = QStringLiteral("vorher-%1.jpg").arg(page);
        const QString after = QStringLiteral("nachher-%1.jpg").arg(page);
        // Seeds 100 + 2·page and 101 + 2·page give page 0 seeds 100 and 101, page 1 seeds 102 and
        // 103, so no two photos share a seed or reuse seed 1 or 2.
        writePhoto(folder.filePath(QStringLiteral("distinct/") + before), 100 + page * 2,
                   QColor(140, 180, 220), QColor(60, 90, 130));
        writePhoto(folder.filePath(QStringLiteral("distinct/") + after), 101 + page * 2,
                   QColor(200, 225, 190), QColor(80, 120, 60));
        // The page number is padded to three digits (page 7 gives page-007.values), so the files
        // sort by name in page order up to page 999.
        writeValues(QStringLiteral("distinct/page-%1.values").arg(page, 3, 10, QLatin1Char('0')), before,
                    after);
    }
    return 0;
}

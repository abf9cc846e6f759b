/*
 * Builds a throwaway installation in a QTemporaryDir that the Installation owns, so every folder
 * and file disappears with the object. The constructor creates the program and user folders, adds
 * the developer marker when asked, and writes dataset.ini. writeMeasure and writeSelectedIndex
 * then fill the data folder through writeData and writePicture. Both map plain names with
 * dataPath, and in encoded mode they pass names and texts through encodeText. Text files end up as
 * Windows-1252 with CR LF. state() reads the result back the way start-up does, so a test usually
 * calls it after writing its files.
 */
#pragma once

// A small installation on disk for catalogue tests and benchmarks: program,
// data and user directory in one temporary folder, plain or encoded. Names
// and contents are given in plain form and stored as the data layout wants
// them (encoded below the data directory, except the "ucd" user folders).

#include "engine/ansi.h"
#include "support/testsupport.h"
#include "app/appstate.h"
#include "app/configuration.h"
#include "app/streamdialogs.h"
#include "app/substitution.h"
#include "app/textblocktable.h"
#include "app/textfiles.h"
#include "app/userdialogs.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <ostream>

namespace measurefixture {

// Missing parent folders are created. Existing files are truncated. A file that cannot be opened
// throws std::runtime_error, so a broken fixture stops the test instead of leaving a file silently
// missing.
inline void writeRaw(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write " + path.toStdString());
    f.write(bytes);
}

inline QByteArray readRaw(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file gives an empty array, the same as an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// "\n" in text becomes CR LF; written as Windows-1252.
inline QByteArray ansiContent(const QString &text)
{
    QString t = text;
    // Line ends are converted before encoding: "a\nb" becomes "a\r\nb".
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return ansi::encode(t);
}

// The text-block table of the fixtures, in the order the delivered one has.
inline QString datasetIni()
{
    // The keys are headings, some with umlauts; the values are the file names that writeMeasure
    // creates in each measure folder. For example, Wärmeschutz maps to Waermeschutz.txt. The
    // constructor stores this table as dataset.ini through writeData, so in encoded mode both its
    // name and its text are encoded.
    return QStringLiteral("[Textbloecke]\n"
                          "Kurzbeschreibung=Kurzbeschreibung.txt\n"
                          "SoGehtEs=SoGehtEs.txt\n"
                          "ZuBeachten=ZuBeachten.txt\n"
                          "Einleitung=Einleitung.txt\n"
                          "Konstruktion=Konstruktion.txt\n"
                          "Wärmeschutz=Waermeschutz.txt\n"
                          "Wärmebrücken=Waermebruecken.txt\n"
                          "Feuchteschutz=Feuchteschutz.txt\n"
                          "Luftdichtheit=Luftdichtheit.txt\n"
                          "Brandschutz=Brandschutz.txt\n"
                          "Schallschutz=Schallschutz.txt\n"
                          "Konstruktive Aspekte=KonstruktiveAspekte.txt\n"
                          "Bauphysikalische Aspekte=BauphysikalischeAspekte.txt\n"
                          "TextQuelle=TextQuelle.txt\n"
                          "Abbildungen für Ausgangssituation + Sanierungsmaßnahme=AbbAsSm.txt\n"
                          "Vor- und Nachteile=TblKon.txt\n"
                          "Aufbau=ElAsSm.txt\n"
                          "Baukosten=TblBk.txt\n"
                          "Thermische Daten=ElTd.txt\n"
                          "VorschauISFP1=VorschauISFP1.jpg\n"
                          "VorschauISFP2=VorschauISFP2.png\n"
                          "VorschauBBSR1=VorschauBBSR1.jpg\n"
                          "VorschauBBSR2=VorschauBBSR2.bmp\n"
                          "ReportISFP1=ReportISFP1.jpg\n"
                          "ReportISFP2=ReportISFP2.jpg\n"
                          "ReportBBSR1=ReportBBSR1.jpg\n"
                          "ReportBBSR2=ReportBBSR2.jpg\n");
}

// Separate: program/, data/ and user/ folders side by side (readers' tests).
// Developer: the layout the program finds through "bin/_useDevPath.txt":
// program and user directory are the root, data directory root/data/.
enum class Layout { Separate, Developer };

class Installation {
public:
    // m_root is taken from m_tmp.path() in the initialiser list. This works only because m_tmp is
    // declared before m_root and is therefore constructed first.
    explicit Installation(bool encoded = false, Layout layout = Layout::Separate)
        : m_encoded(encoded), m_layout(layout), m_root(m_tmp.path())
    {
        // dirs().program ends with "/", so this creates a subfolder "Programm" of the program
        // directory.
        QDir().mkpath(dirs().program + QStringLiteral("Programm"));
        QDir().mkpath(dirs().user);
        // The marker file is empty; only its presence selects the developer layout.
        if (layout == Layout::Developer)
            writeRaw(m_root + QStringLiteral("/bin/_useDevPath.txt"), "");
        writeData(QStringLiteral("dataset.ini"), datasetIni());
    }

    bool encoded() const { return m_encoded; }
    QString root() const { return m_root; }
    // Every path ends with "/", so callers append file names directly. In the developer layout,
    // the program and user directory are both the root.
    Directories dirs() const
    {
        if (m_layout == Layout::Developer)
            return {m_root + QStringLiteral("/"), m_root + QStringLiteral("/data/"),
                    m_root + QStringLiteral("/reports/"), m_root + QStringLiteral("/"),
                    m_root + QStringLiteral("/Export/")};
        return {m_root + QStringLiteral("/program/"), m_root + QStringLiteral("/data/"),
                m_root + QStringLiteral("/reports/"), m_root + QStringLiteral("/user/"),
                m_root + QStringLiteral("/Export/")};
    }
    // A picture below the program or user directory (bullet, custom texts).
    void writeImage(const QString &path, const QColor &colour, const char *format,
                    QSize size = {120, 90}) const
    {
        // Takes a full path. Nothing is mapped or encoded, unlike writePicture.
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        QDir().mkpath(QFileInfo(path).absolutePath());
        image.save(path, format);
    }
    // The stored path of a plain path below the data directory.
    QString dataPath(const QString &plain) const
    {
        // In encoded mode every path part is encoded except "ucd" parts, file names and extensions
        // included. "M1/ucd/a.txt" becomes data/ + encodeText("M1") + "/ucd/" +
        // encodeText("a.txt").
        if (!m_encoded)
            return dirs().data + plain;
        QStringList parts = plain.split(QLatin1Char('/'));
        for (QString &part : parts)
            if (part != QLatin1String("ucd"))
                part = encodeText(part);
        return dirs().data + parts.join(QLatin1Char('/'));
    }
    void writeData(const QString &plain, const QString &text) const
    {
        // The text is encoded first, then given CR LF, then written as Windows-1252.
        writeRaw(dataPath(plain), ansiContent(m_encoded ? encodeText(text) : text));
    }
    void writeDataBytes(const QString &plain, const QByteArray &bytes) const
    {
        // Bytes go to disk as given; only the name is mapped.
        writeRaw(dataPath(plain), bytes);
    }
    void writePicture(const QString &plain, const QColor &colour, const char *format) const
    {
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(colour);
        QPainter p(&image);
        p.setPen(Qt::white);
        p.drawLine(0, 0, 119, 89);
        // The painter is ended before save so the line is on the image when it is written.
        p.end();
        const QString path = dataPath(plain);
        QDir().mkpath(QFileInfo(path).absolutePath());
        image.save(path, format);
    }
    void writeUser(const QString &relative, const QByteArray &bytes) const
    {
        // No encoding and no mapping: the relative path goes directly below the user directory.
        writeRaw(dirs().user + relative, bytes);
    }

    // An AppState as start-up builds it: directories, data flag, text-block table.
    AppState state() const
    {
        AppState s;
        s.dirs = dirs();
        // The data flag is detected from the files on disk, not copied from m_encoded, so a test
        // also exercises that detection.
        s.encodedData = dataDirectoryIsEncoded(s.dirs);
        QString discarded;
        QTextStream sink(&discarded);
        // Messages from loading the table go into a discarded string instead of a dialog, so a
        // missing or faulty table never blocks a test.
        StreamDialogs silent(sink);
        loadTextBlockTable(s, silent);
        return s;
    }

private:
    // Must stay the first member: m_root is initialised from it.
    QTemporaryDir m_tmp;
    bool m_encoded;
    Layout m_layout;
    QString m_root;
};

// A complete measure folder with every file the preview and the report read.
// The texts carry the ID so that a test sees which measure it got.
inline void writeMeasure(const Installation &inst, const QString &id, int pros = 3, bool pictures = true)
{
    // The measure folder is named after the id below the data directory. Every text contains the
    // id.
    const QString f = id + QLatin1Char('/');
    inst.writeData(f + "Kurzbeschreibung.txt",
                   "Kurzbeschreibung " + id + ": Dämmung der Außenwand.<br>Zweite Zeile [mit UAW].");
    inst.writeData(f + "SoGehtEs.txt", "So geht es " + id + ".");
    inst.writeData(f + "ZuBeachten.txt", "Zu beachten " + id + ": UD und UG.<br><br>Ende.");
    // There are ten section files. Einleitung is plain text with a line break; the other nine are
    // HTML paragraphs that repeat their own name.
    const char *sections[] = {
        "Einleitung",    "Konstruktion", "Waermeschutz", "Waermebruecken",      "Feuchteschutz",
        "Luftdichtheit", "Brandschutz",  "Schallschutz", "KonstruktiveAspekte", "BauphysikalischeAspekte"};
    for (const char *s : sections) {
        const QString name = QLatin1String(s);
        if (name == QLatin1String("Einleitung"))
            inst.writeData(f + name + ".txt",
                           "Einleitung der Maßnahme " + id + ".\nZweite Zeile der Einleitung.");
        else
            inst.writeData(f + name + ".txt", "<p>\n<b>" + name + "</b>\n<br>\nAbschnitt " + name + " von " +
                                                  id + ",\nerste Fortsetzung (sd-Wert).\n</p>");
    }
    inst.writeData(f + "TextQuelle.txt", "Quelle: Musterverlag " + id);
    inst.writeData(f + "AbbAsSm.txt",
                   "<b>alt</b> Ungedämmte Wand " + id + "<br>\n<b>neu</b> Gedämmte Wand<br>");
    // pros sets the number of advantages; there are always two disadvantages. With pros = 3, the
    // "positiv" list has three items, and only the first carries the long text.
    QString prosCons = "<table><tr><td><ul class=\"positiv\">\n";
    for (int i = 1; i <= pros; ++i)
        prosCons +=
            "<li>Vorteil " + QString::number(i) + " von " + id +
            (i == 1 ? QStringLiteral(", mit einem längeren Text, der im Raster umbrechen muss") : QString()) +
            "</li>\n";
    prosCons += "</ul></td><td><ul class=\"negativ\">\n<li>Nachteil 1 von " + id +
                "</li>\n<li>Nachteil 2</li>\n"
                "</ul></td></tr></table>";
    inst.writeData(f + "TblKon.txt", prosCons);
    inst.writeData(f + "ElAsSm.txt",
                   "<div class=\"beschriftung\"><ul class=\"legende\">\n<li>Innenputz</li>\n"
                   "<li>Mauerwerk " +
                       id + "</li>\n<li>Dämmstoff</li>\n<li>Außenputz</li>\n</ul></div>");
    // A header row and three cost rows. The last cell has a class attribute and a tab in its text.
    inst.writeData(
        f + "TblBk.txt",
        "<table>\n<tr><th>Baukosten</th><th>von</th><th>Einheit</th><th>bis</th></tr>\n"
        "<tr><td>Gerüst " +
            id +
            "</td><td>8</td><td>10</td><td>12</td></tr>\n"
            "<tr><td>Wärmedämmverbundsystem, Dämmstoff WLG 035, 16 cm</td>"
            "<td>110</td><td>135</td><td>160</td></tr>\n"
            "<tr><td "
            "class=\"x\">Fensterbänke\tanpassen</td><td>20</td><td>30</td><td>40</td></tr>\n</table>");
    inst.writeData(f + "ElTd.txt", "<b>Kennwerte</b><br>\nU = W 1,40 W/(m²K) <b>Neu</b><br>\nU = AW 0,24 "
                                   "W/(m²K) <b>x</b>\n<table><tr><td>a</td><td>b</td></tr></table>");
    inst.writeData(f + "TxtAp.txt", "<table><tr><td>1</td><td>Legende eins</td></tr></table>");
    inst.writeData(f + "ElEk1.txt", "<table><tr><td>*</td><td>Fußnote</td></tr></table>");
    inst.writeData(f + "ElEk2.txt", "<table><tr><td>Hinweis</td><td>Wirtschaftlichkeit</td></tr></table>");
    // With pictures false, the four preview pictures are left out. The Report pictures listed in
    // dataset.ini are never written here.
    if (pictures) {
        inst.writePicture(f + "VorschauISFP1.jpg", QColor(200, 80, 40), "JPG");
        inst.writePicture(f + "VorschauISFP2.png", QColor(40, 120, 200), "PNG");
        inst.writePicture(f + "VorschauBBSR1.jpg", QColor(60, 160, 60), "JPG");
        inst.writePicture(f + "VorschauBBSR2.bmp", QColor(120, 60, 160), "BMP");
    }
}

// "selectedindex.txt" with "number=ID" lines.
inline void writeSelectedIndex(const Installation &inst, const QStringList &ids)
{
    QString text;
    // Numbering starts at 1: {"A", "B"} gives "1=A\n2=B\n".
    for (int i = 0; i < ids.size(); ++i)
        text += QString::number(i + 1) + QLatin1Char('=') + ids[i] + QLatin1Char('\n');
    inst.writeData(QStringLiteral("selectedindex.txt"), text);
}

} // namespace measurefixture

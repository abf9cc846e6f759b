#include "app/titlepagedata.h"

#include "app/directories.h"
#include "engine/ansi.h"

const std::array<const char *, TitlePageData::kCount> &TitlePageData::keys()
{
    static const std::array<const char *, kCount> k = {
        "Objekt_Str_Nr",       "Objekt_Plz_Ort",      "Auftraggeber_Anrede", "Auftraggeber_Name",
        "Auftraggeber_Str_Nr", "Auftraggeber_Plz_Ort", "Ersteller_Name",     "Ersteller_Str_Nr",
        "Ersteller_Plz_Ort",   "Ersteller_Bearbeiter", "Bild_Pfad",
    };
    return k;
}

TitlePageData defaultTitlePageData(const QString &programDir)
{
    TitlePageData d;
    d.values = {
        QStringLiteral("Musterstrasse 101"),
        QStringLiteral("12345 Musterort"),
        QStringLiteral("Eheleute"),
        QStringLiteral("Max und Mara Mustermann"),
        QStringLiteral("Musterstraße 102"),
        QStringLiteral("12345 Musterort"),
        QStringLiteral("Ingenieurbüro Musterbüro"),
        QStringLiteral("Musterstraße 103"),
        QStringLiteral("12345 Musterort"),
        QStringLiteral("Max Musterberater Dipl.-Ing. (FH)"),
        sampleTitlePicture(programDir),
    };
    return d;
}

QString sampleTitlePicture(const QString &programDir)
{
    return programDir + QStringLiteral("/images/") + QLatin1String(files::defaultTitlePicture);
}

QString singleLineValue(const QString &text)
{
    QString line = text;
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : line) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7f || u == 0x85 || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    return line;
}

namespace {

// How the dialog names each field: group box and label.
const std::array<const char *, TitlePageData::kCount> kFieldNames = {
    "Objekt, Straße und Hausnummer",       "Objekt, Postleitzahl und Ort",
    "Auftraggeber, Titel oder Anrede",     "Auftraggeber, Vor- und Nachname",
    "Auftraggeber, Straße und Hausnummer", "Auftraggeber, Postleitzahl und Ort",
    "Ersteller, Name des Unternehmens",    "Ersteller, Straße und Hausnummer",
    "Ersteller, Postleitzahl und Ort",     "Ersteller, Zuständiger Bearbeiter",
    "Bild",
};

QString unstorableCharacters(const QString &text)
{
    QString found;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A character outside the basic plane is a pair; both halves belong to it.
        const qsizetype length = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!ansi::canEncode(character) && !found.contains(character))
            found += character;
        i += length - 1;
    }
    return found;
}

} // namespace

int firstUnstorableTitleValue(const TitlePageData &data)
{
    for (int i = 0; i < TitlePageData::kCount; ++i)
        if (!ansi::canEncode(data[i]))
            return i;
    return -1;
}

QString unstorableTitleValueMessage(const TitlePageData &data, int index)
{
    const QString characters = unstorableCharacters(data[index]);
    if (index == TitlePageData::kPicturePath)
        return QStringLiteral("Der Pfad des Bildes \"%1\" enthält Zeichen, die nicht gespeichert werden können: %2\n"
                              "Bitte wählen Sie ein Bild, dessen Ordner- und Dateinamen diese Zeichen nicht enthalten.")
            .arg(data[index], characters);
    return QStringLiteral("Das Feld \"%1\" enthält Zeichen, die nicht gespeichert werden können: %2\n"
                          "Bitte ersetzen Sie diese Zeichen.")
        .arg(QString::fromUtf8(kFieldNames[size_t(index)]), characters);
}

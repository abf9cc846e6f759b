/*
 * Holds the fixed key names and the sample values of the eleven title-page fields, and flattens a
 * value to a single line before it is stored in a key file.
 */
#include "app/titlepagedata.h"

#include "app/directories.h"

const std::array<const char *, TitlePageData::kCount> &TitlePageData::keys()
{
    // The order must match TitlePageData::values: key i names value i, and Bild_Pfad sits at
    // kPicturePath, index 10.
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
    // The values are listed in key order, and the picture path comes last to match kPicturePath.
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
    // CR LF is replaced first, so a Windows line break becomes one blank instead of two.
    line.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar &c : line) {
        const char16_t u = c.unicode();
        // This covers the C0 controls, DEL, NEL and the Unicode line and paragraph separators;
        // tabs also become blanks.
        if (u < 0x20 || u == 0x7f || u == 0x85 || u == 0x2028 || u == 0x2029)
            c = QLatin1Char(' ');
    }
    return line;
}

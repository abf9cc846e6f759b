#pragma once

#include <QString>

// Report templates by file name, as they lie in the report directory.
namespace templates {
inline constexpr auto title = "Title.fr3";
inline constexpr auto index = "Index_2.fr3";
inline constexpr auto standardOneColumn = "Standard_1_Spalte.fr3";
inline constexpr auto standardTwoColumns = "Standard.fr3";
inline constexpr auto specialOneColumn = "Special_1_Spalte.fr3";
inline constexpr auto specialTwoColumns = "Special.fr3";
inline constexpr auto rtfImport = "RTF_Import.fr3";
inline constexpr auto isfp = "iSFP.fr3";
inline constexpr auto isfpDescription = "iSFP - Anlagenbeschreibung.fr3";
} // namespace templates

// What and how the reports print. Font sizes in points.
struct PrintOptions {
    int layout = 1;               // Layout: 0 one column, 1 two columns
    int contentChoice = 0;        // Optionenauswahl: 0..3
    int fontSize = 10;            // Schriftgroesse: applied to every memo of a page
    int fontSizeIsfp = 10;        // remembered for the iSFP text base
    int fontSizeBbsr = 8;         // remembered for the BBSR text base
    int layoutBbsr = 1;           // remembered for the BBSR text base
    bool columnChoiceEnabled = false;
    QString currentStandardTemplate = QString::fromLatin1(templates::standardTwoColumns);
    QString currentSpecialTemplate = QString::fromLatin1(templates::specialTwoColumns);
    QString layoutLabel = QStringLiteral("Einspaltig"); // text of the report view's layout label

    bool operator==(const PrintOptions &) const = default;
};

// Sets the layout label and the two current templates for a layout value
// (0 one column, otherwise two). The layout field itself stays as it is.
void applyLayout(PrintOptions &options, int layout);

// The print options of a switch to a text base. BBSR brings back its own font
// size and layout; iSFP its font size and the one-column templates, while the
// Layout value itself is kept for the next switch.
void switchPrintOptionsToTextBase(PrintOptions &options, bool bbsr);

/*
 * Reads the export settings from the user-scope settings and turns them into option structs for
 * PDF, RTF and DOCX export. Each user*ExportOptions call opens the settings anew, and all three
 * take the same JPEG quality.
 */
#include "generation/exportsettings.h"

#include "engine/booleantext.h"

#include <QSettings>

namespace {

const QString kJpegQualityKey = QStringLiteral("Export/JpegQuality");
const QString kPdfAKey = QStringLiteral("Export/PdfA");

} // namespace

int jpegQualityIn(const QSettings &settings)
{
    bool number = false;
    const int quality = settings.value(kJpegQualityKey).toInt(&number);
    // Anything that is not a number, or lies outside 1 to 100, falls back to the default: 0 or 150
    // gives 90.
    return number && quality >= 1 && quality <= 100 ? quality : kDefaultJpegQuality;
}

bool pdfAIn(const QSettings &settings)
{
    // A word that says neither yes nor no keeps the archive format.
    return engine::booleanFromText(settings.value(kPdfAKey).toString()).value_or(true);
}

engine::PdfExportOptions userPdfExportOptions()
{
    const QSettings settings(QSettings::UserScope, QStringLiteral("Brixtal"), QStringLiteral("Brixtal"));
    engine::PdfExportOptions options;
    options.jpegQuality = jpegQualityIn(settings);
    options.pdfA = pdfAIn(settings);
    return options;
}

engine::RtfExportOptions userRtfExportOptions()
{
    const QSettings settings(QSettings::UserScope, QStringLiteral("Brixtal"), QStringLiteral("Brixtal"));
    engine::RtfExportOptions options;
    options.jpegQuality = jpegQualityIn(settings);
    return options;
}

engine::DocxExportOptions userDocxExportOptions()
{
    const QSettings settings(QSettings::UserScope, QStringLiteral("Brixtal"), QStringLiteral("Brixtal"));
    engine::DocxExportOptions options;
    options.jpegQuality = jpegQualityIn(settings);
    return options;
}

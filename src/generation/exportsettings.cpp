#include "generation/exportsettings.h"

#include <QSettings>

namespace {

const QString kJpegQualityKey = QStringLiteral("Export/JpegQuality");

int userJpegQuality()
{
    const QSettings settings(QSettings::UserScope, QStringLiteral("Brixtal"), QStringLiteral("Brixtal"));
    return jpegQualityIn(settings);
}

} // namespace

int jpegQualityIn(const QSettings &settings)
{
    bool number = false;
    const int quality = settings.value(kJpegQualityKey).toInt(&number);
    return number && quality >= 1 && quality <= 100 ? quality : kDefaultJpegQuality;
}

engine::PdfExportOptions userPdfExportOptions()
{
    engine::PdfExportOptions options;
    options.jpegQuality = userJpegQuality();
    return options;
}

engine::RtfExportOptions userRtfExportOptions()
{
    engine::RtfExportOptions options;
    options.jpegQuality = userJpegQuality();
    return options;
}

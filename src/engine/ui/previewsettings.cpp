/*
 * Reads and writes the preview's zoom, side panel, window size and maximized state in a QSettings
 * store under keys of the Vorschau group. Reading checks every value: a number must parse and lie
 * in its range, and a flag must be readable text, or the field keeps its fallback. Writing stores
 * the fit modes as words and a fixed zoom as a whole percent.
 */
#include "engine/ui/previewsettings.h"

#include "engine/booleantext.h"

#include <QSettings>

namespace engine {
namespace {

const QString kZoom = QStringLiteral("Vorschau/Zoom");
const QString kPanel = QStringLiteral("Vorschau/Seitenleiste");
const QString kPanelTab = QStringLiteral("Vorschau/SeitenleisteReiter");
const QString kWidth = QStringLiteral("Vorschau/Breite");
const QString kHeight = QStringLiteral("Vorschau/Hoehe");
const QString kMaximized = QStringLiteral("Vorschau/Maximiert");
const QString kPageWidth = QStringLiteral("Seitenbreite");
const QString kWholePage = QStringLiteral("GanzeSeite");
// Percent bounds for a fixed zoom, used both when reading and when writing.
constexpr int kMinPercent = 10;
constexpr int kMaxPercent = 800;
constexpr int kMinWindow = 200; // pixels; anything smaller was not meant

// A missing, non-numeric or out-of-range value gives the fallback: a stored width of 150 against a
// minimum of 200 reads as 0.
int numberIn(const QSettings &settings, const QString &key, int minimum, int maximum, int fallback)
{
    bool number = false;
    const int value = settings.value(key).toInt(&number);
    return number && value >= minimum && value <= maximum ? value : fallback;
}

bool flagIn(const QSettings &settings, const QString &key, bool fallback)
{
    // Text that booleanFromText cannot read gives the fallback.
    return booleanFromText(settings.value(key).toString()).value_or(fallback);
}

} // namespace

PreviewSettings readPreviewSettings(const QSettings &settings)
{
    PreviewSettings preview;
    // The whole-page word is matched trimmed and case-insensitively; other text is read as a
    // percent, so "150" becomes Fixed at 1.5. Text that is neither, the page-width word included,
    // leaves preview.zoom as it was constructed.
    const QString zoom = settings.value(kZoom).toString().trimmed();
    if (zoom.compare(kWholePage, Qt::CaseInsensitive) == 0) {
        preview.zoom = PreviewSettings::Zoom::WholePage;
    } else if (const int percent = numberIn(settings, kZoom, kMinPercent, kMaxPercent, 0); percent > 0) {
        preview.zoom = PreviewSettings::Zoom::Fixed;
        preview.zoomFactor = percent / 100.0;
    }
    preview.panelShown = flagIn(settings, kPanel, preview.panelShown);
    // Only 0 and 1 are accepted, one for each panel tab.
    preview.panelTab = numberIn(settings, kPanelTab, 0, 1, 0);
    const int width = numberIn(settings, kWidth, kMinWindow, 100000, 0);
    const int height = numberIn(settings, kHeight, kMinWindow, 100000, 0);
    // The size is used only when both width and height are valid.
    if (width > 0 && height > 0)
        preview.windowSize = QSize(width, height);
    preview.maximized = flagIn(settings, kMaximized, false);
    return preview;
}

void writePreviewSettings(QSettings &settings, const PreviewSettings &preview)
{
    switch (preview.zoom) {
    case PreviewSettings::Zoom::PageWidth:
        settings.setValue(kZoom, kPageWidth);
        break;
    case PreviewSettings::Zoom::WholePage:
        settings.setValue(kZoom, kWholePage);
        break;
    case PreviewSettings::Zoom::Fixed:
        // Rounded and clamped to whole percents: 1.234 is stored as 123, 12.0 as 800.
        settings.setValue(kZoom, qBound(kMinPercent, qRound(preview.zoomFactor * 100), kMaxPercent));
        break;
    }
    settings.setValue(kPanel, preview.panelShown);
    settings.setValue(kPanelTab, preview.panelTab);
    // An invalid size writes nothing, so the previously stored size stays.
    if (preview.windowSize.isValid()) {
        settings.setValue(kWidth, preview.windowSize.width());
        settings.setValue(kHeight, preview.windowSize.height());
    }
    settings.setValue(kMaximized, preview.maximized);
}

} // namespace engine

#pragma once

#include <QSize>
#include <QString>

class QSettings;

namespace engine {

// What the preview keeps between two openings, in the user settings of
// Brixtal (group [Vorschau]):
//   Zoom = Seitenbreite | GanzeSeite | a percentage (10 to 800)
//   Seitenleiste = true | false, SeitenleisteReiter = 0 (pages) | 1 (outline)
//   Breite, Hoehe = the window's size in pixels (not maximised), Maximiert
// A missing or unusable value gives the default: page width, the panel
// shown, the window as large as fits.
struct PreviewSettings {
    enum class Zoom { PageWidth, WholePage, Fixed };
    Zoom zoom = Zoom::PageWidth;
    qreal zoomFactor = 1; // screen pixels per screen unit, for Zoom::Fixed
    bool panelShown = true;
    int panelTab = 0;
    QSize windowSize;     // invalid: not yet kept
    bool maximized = false;
};

PreviewSettings readPreviewSettings(const QSettings &settings);
void writePreviewSettings(QSettings &settings, const PreviewSettings &preview);

} // namespace engine

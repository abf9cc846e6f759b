#pragma once

#include <QPaintDevice>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <memory>

// A paint device whose drawings become the content stream of one PDF page:
// the page painter's own drawing code (pagepainter.h) paints text items on
// it, so the PDF shows what the preview and the print show. Text arrives as
// Qt's text items and is written as glyphs of subset fonts at the positions
// the layout computed; lines, rectangles and shapes as vector paths;
// pictures inside texts as images. One unit is one screen unit.
namespace engine {

class LayoutGlyphs;
class PdfCanvas;
class PdfFonts;
class PdfImages;

// What the content in area of the page (screen units) belongs to: a
// structure element, or PdfStructure::kArtifact. For text the area is the
// start of its baseline (empty); graphics and pictures give what they cover.
enum class ContentKind { Text, Graphic, Picture };
using ContentTagger = std::function<int(const QRectF &area, ContentKind kind)>;

class PdfPaintDevice : public QPaintDevice {
public:
    // layoutGlyphs: the glyphs of the text item being drawn as its layout
    // shaped them (see layoutglyphs.h); text they do not hold is shaped here.
    PdfPaintDevice(const QSizeF &sizeUnits, PdfCanvas &canvas, PdfFonts &fonts, PdfImages &images,
                   ContentTagger tagger, LayoutGlyphs *layoutGlyphs = nullptr);
    ~PdfPaintDevice() override;
    QPaintEngine *paintEngine() const override;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSizeF m_size;
    std::unique_ptr<QPaintEngine> m_engine;
};

} // namespace engine

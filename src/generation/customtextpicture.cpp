/*
 * Renders a custom RTF text into an image for the preview panel. The RTF is read into a text
 * document and placed into the RTF import template at the current font size. The pages are laid
 * out, and the top of the first page's text area is painted into a fixed-size image, which the
 * JPEG variant wraps. Every failure returns an empty result and, when problem is given, a German
 * reason.
 */
#include "generation/customtextpicture.h"

#include "app/appstate.h"
#include "app/printoptions.h"
#include "app/textfiles.h"
#include "engine/paint/pagepainter.h"
#include "engine/report.h"
#include "engine/rtf/rtfreader.h"
#include "engine/units.h"
#include "generation/templatefiller.h"

#include <QBuffer>
#include <QPainter>
#include <QTextDocument>

namespace {

// The preview panel's picture is 462 × 220; twice that stays sharp on screens that scale.
constexpr int kPictureWidth = 924;
constexpr int kPictureHeight = 440;

} // namespace

QImage customTextPicture(const AppState &state, const QByteArray &rtf, QString *problem)
{
    // Every early return goes through this, so a null image always comes with a reason when
    // problem is set.
    const auto fail = [problem](const QString &why) {
        if (problem)
            *problem = why;
        return QImage();
    };
    QTextDocument document;
    const engine::RtfReadResult read = engine::readRtf(rtf, document);
    if (!read.ok)
        return fail(read.errorText);
    engine::Report report;
    engine::TemplateError error;
    if (!report.loadFromFile(fsPath(state.dirs.report + QLatin1String(templates::rtfImport)), &error))
        return fail(error.text());
    report.setRichDocument(QStringLiteral("Rich"), document);
    // The font size must be applied before prepare, because prepare lays out the pages with it.
    TemplateFiller(&report, [](const QString &) {}).applyFontSize(state.print.fontSize);
    if (!report.prepare() || report.preparedPageCount() == 0)
        return fail(QStringLiteral("die erste Seite ließ sich nicht setzen"));

    // The text area of the first page, from its top, at the panel's proportions.
    const engine::PreparedPage &page = report.preparedDocument().pages.front();
    const qreal left = engine::mmToUnits(page.marginsMm.left());
    const qreal top = engine::mmToUnits(page.marginsMm.top());
    const qreal width =
        engine::mmToUnits(page.sizeMm.width() - page.marginsMm.left() - page.marginsMm.right());
    // Scales the text area's width to 924 pixels. Whatever lies below 440 pixels after scaling
    // falls outside the image and is cut off.
    const qreal scale = kPictureWidth / width;
    QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Scale is set before translate, so the translation is in page units and the text area's
    // top-left corner lands at the image origin.
    painter.scale(scale, scale);
    painter.translate(-left, -top);
    engine::paintPreparedPage(painter, page, 0, report.preparedPageCount());
    painter.end();
    return picture;
}

QByteArray customTextPictureJpeg(const AppState &state, const QByteArray &rtf, QString *problem)
{
    const QImage picture = customTextPicture(state, rtf, problem);
    // A null image means customTextPicture has already set the reason.
    if (picture.isNull())
        return {};
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    // Saved at quality 90 on a scale up to 100.
    if (!picture.save(&buffer, "JPG", 90)) {
        if (problem)
            *problem = QStringLiteral("das Bild ließ sich nicht als JPEG schreiben");
        return {};
    }
    return jpeg;
}

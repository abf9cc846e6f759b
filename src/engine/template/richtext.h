#pragma once

#include <QString>
#include <QStringList>

class QTextDocument;

namespace engine {

struct TemplateObject;

// Content of rich views. A rich view's text without a size of its own takes
// the view's base font size; text with an explicit size keeps it.

// Replaces the content with one bulleted paragraph per item (an empty list
// still gives one empty bullet, as an empty rich edit with bullets does).
void setBulletList(TemplateObject &rich, const QStringList &items, const QString &fontFamily,
                   qreal pointSize);

// Replaces the content with a copy of a document (an RTF text read elsewhere).
void setRichDocument(TemplateObject &rich, const QTextDocument &document);

// The base font size in points.
void setRichBaseFontSize(TemplateObject &rich, qreal pointSize);

} // namespace engine

#include "engine/template/richtext.h"

#include "engine/template/templatemodel.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

namespace engine {

namespace {
// How far bulleted text stands in from the bullet, in screen units.
constexpr qreal kBulletIndentUnits = 16;
} // namespace

void setBulletList(TemplateObject &rich, const QStringList &items, const QString &fontFamily, qreal pointSize)
{
    auto document = std::make_shared<QTextDocument>();
    document->setUndoRedoEnabled(false);
    QFont font(fontFamily);
    font.setPointSizeF(pointSize);
    document->setDefaultFont(font);
    document->setIndentWidth(kBulletIndentUnits);
    rich.font.family = fontFamily;
    rich.font.pointSize = pointSize;

    QTextCursor cursor(document.get());
    QTextListFormat listFormat;
    listFormat.setStyle(QTextListFormat::ListDisc);
    listFormat.setIndent(1);
    const QStringList lines = items.isEmpty() ? QStringList{QString()} : items;
    // In one edit block, the cursor is not placed again after every item.
    cursor.beginEditBlock();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i == 0)
            cursor.createList(listFormat);
        else
            cursor.insertBlock();
        cursor.insertText(lines.at(i));
    }
    cursor.endEditBlock();
    rich.richDocument = std::move(document);
}

void setRichDocument(TemplateObject &rich, const QTextDocument &document)
{
    rich.richDocument.reset(document.clone());
    rich.richDocument->setIndentWidth(document.indentWidth());
}

void setRichBaseFontSize(TemplateObject &rich, qreal pointSize)
{
    if (pointSize <= 0)
        return;
    rich.font.pointSize = pointSize;
    if (!rich.richDocument) {
        rich.richDocument = std::make_shared<QTextDocument>();
    } else if (rich.richDocument.use_count() > 1) {
        // Shared with the template as it was read (see Report::loadFromFile):
        // changed on a copy of its own.
        std::shared_ptr<QTextDocument> own(rich.richDocument->clone());
        own->setIndentWidth(rich.richDocument->indentWidth());
        rich.richDocument = std::move(own);
    }
    QFont font = rich.richDocument->defaultFont();
    font.setPointSizeF(pointSize);
    rich.richDocument->setDefaultFont(font);
}

} // namespace engine

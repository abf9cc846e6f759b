#include "generation/templatefiller.h"

#include "app/textfiles.h"
#include "engine/report.h"
#include "engine/template/richtext.h"

#include <QFileInfo>
#include <QStringList>
#include <cstdio>

namespace {

using Kind = engine::TemplateObject::Kind;

// The kinds of view each prefix stands for.
bool kindFits(const QString &prefix, Kind kind)
{
    if (prefix == u"Memo")
        return kind == Kind::Memo || kind == Kind::SystemMemo;
    if (prefix == u"Rich")
        return kind == Kind::Rich;
    if (prefix == u"Picture")
        return kind == Kind::Picture;
    return false;
}

// The list items of a text: every piece that a "\r\n" ends. Text after the
// last "\r\n" is not an item; a text without any "\r\n" (the empty text
// too) still gives one empty item, as the list starts with one bullet.
QStringList richListItems(const QString &text)
{
    QStringList items;
    qsizetype start = 0;
    for (qsizetype end = text.indexOf(QLatin1String("\r\n")); end >= 0;
         end = text.indexOf(QLatin1String("\r\n"), start)) {
        items << text.mid(start, end - start);
        start = end + 2;
    }
    if (items.isEmpty())
        items << QString();
    return items;
}

} // namespace

TemplateFiller::TemplateFiller(engine::Report *report, WarningSink warn)
    : m_report(report), m_warn(std::move(warn))
{
    if (!m_warn)
        m_warn = [](const QString &line) {
            std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
            std::fflush(stderr);
        };
}

void TemplateFiller::warnMissing(const QString &component) const
{
    const QString templateName = QFileInfo(m_report->templateFileName()).fileName();
    m_warn(QStringLiteral("Warnung: Die Vorlage \"%1\" enthält keine Komponente \"%2\"; sie wird übergangen.")
               .arg(templateName, component));
}

engine::TemplateObject *TemplateFiller::find(const QString &prefix, const QString &name)
{
    engine::TemplateObject *object = m_report->findObject(prefix + name);
    if (!object || !kindFits(prefix, object->kind)) {
        warnMissing(prefix + name);
        return nullptr;
    }
    return object;
}

void TemplateFiller::setMemoText(const QString &name, const QString &text)
{
    // Through the report's own way in, which applies every rule for memo
    // text (the length a page can lay out among them).
    if (find(QStringLiteral("Memo"), name))
        m_report->setMemoText(QStringLiteral("Memo") + name, text);
}

void TemplateFiller::setRichList(const QString &name, const QString &text)
{
    if (!find(QStringLiteral("Rich"), name))
        return;
    // Arial 8 is provisional: applyFontSize sets the chosen size before the
    // report is prepared.
    m_report->setRichBulletList(QStringLiteral("Rich") + name, richListItems(text), QStringLiteral("Arial"),
                                8);
}

void TemplateFiller::setPictureFile(const QString &name, const QString &path)
{
    // The engine opens the file itself: the program's paths ("InstallDir" +
    // "\\data\\") meet the file system here.
    if (engine::TemplateObject *picture = find(QStringLiteral("Picture"), name))
        picture->fileLink = fsPath(path);
}

void TemplateFiller::hideMemo(const QString &name)
{
    if (engine::TemplateObject *memo = find(QStringLiteral("Memo"), name))
        memo->visible = false;
}

void TemplateFiller::hideChild(const QString &name)
{
    const QString component = QStringLiteral("Child") + name;
    engine::TemplateBand *band = m_report->findBand(component);
    if (!band || band->kind != engine::TemplateBand::Kind::Child) {
        warnMissing(component);
        return;
    }
    band->visible = false;
}

void TemplateFiller::applyFontSize(int size)
{
    if (size <= 0)
        return;
    m_report->forEachObject([size](engine::TemplateObject &object) {
        if (object.kind == Kind::Memo && object.name != u"MemoImgSource")
            object.font.pointSize = size;
        else if (object.kind == Kind::Rich)
            engine::setRichBaseFontSize(object, size);
    });
}

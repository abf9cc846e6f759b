#include "engine/report.h"
#include "engine/units.h"

#include <QDir>
#include <gtest/gtest.h>

// The program's own templates: a whole report joins their pages, so they
// share one paper size, and everything on them stands on that paper.
TEST(TemplateFiles, EveryTemplateIsA4WithItsObjectsWithinTheMargins)
{
    const QDir dir(QStringLiteral(BRIXTAL_TEMPLATES));
    const QStringList files = dir.entryList({QStringLiteral("*.fr3")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString &file : files) {
        engine::Report report;
        engine::TemplateError error;
        ASSERT_TRUE(report.loadFromFile(dir.filePath(file), &error)) << error.text().toStdString();
        ASSERT_TRUE(report.prepare());
        for (const engine::PreparedPage &page : report.preparedDocument().pages) {
            EXPECT_EQ(page.sizeMm, QSizeF(210, 297)) << file.toStdString();
            const qreal right = engine::mmToUnits(page.sizeMm.width() - page.marginsMm.right());
            for (const auto *items : {&page.items, &page.footer})
                for (const engine::PreparedItem &item : *items)
                    EXPECT_LE(item.rect.right(), right + 0.5)
                        << file.toStdString() << " " << item.name.toStdString();
        }
    }
}

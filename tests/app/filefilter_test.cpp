/*
 * Checks toQtFileFilter: caption and pattern pairs become "caption (patterns)" joined by ";;",
 * patterns split on ";" and blanks, a lone caption gets "(*)", and an empty filter stays empty.
 */
#include "app/filefilter.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

TEST(FileFilter, TurnsTheProgramsFiltersIntoQtFilters)
{
    const struct {
        const char *program;
        const char *qt;
    } cases[] = {
        {"JPG-Dateien|*.jpg|BMP-Dateien|*.bmp|PNG-Dateien|*.png",
         "JPG-Dateien (*.jpg);;BMP-Dateien (*.bmp);;PNG-Dateien (*.png)"},
        {"Ini-Datei|*.ini", "Ini-Datei (*.ini)"},
        {"Bilder|*.jpg;*.jpeg; *.png", "Bilder (*.jpg *.jpeg *.png)"},
        {"Alle Dateien", "Alle Dateien (*)"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(toQtFileFilter(QString::fromUtf8(c.program)), QString::fromUtf8(c.qt)) << c.program;
}

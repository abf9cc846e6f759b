#include "generation/exportsettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// The JPEG quality of reduced photos as the user's settings give it: a
// number from 1 to 100; anything else, or nothing, is the default.
TEST(ExportSettings, JpegQualityFromTheUserSettings)
{
    QTemporaryDir dir;
    const struct {
        const char *stored; // nullptr: no value
        int quality;
    } cases[] = {{nullptr, 90}, {"75", 75}, {"1", 1}, {"100", 100}, {"0", 90}, {"101", 90}, {"hoch", 90}, {"", 90}};
    for (const auto &c : cases) {
        QSettings settings(dir.filePath("Brixtal.conf"), QSettings::IniFormat);
        settings.clear();
        if (c.stored)
            settings.setValue("Export/JpegQuality", QString::fromLatin1(c.stored));
        EXPECT_EQ(jpegQualityIn(settings), c.quality) << (c.stored ? c.stored : "(none)");
    }
}

// PDF/A unless the user switched it off, in any of the words for no; a
// word that says neither keeps it.
TEST(ExportSettings, PdfAUnlessSwitchedOff)
{
    QTemporaryDir dir;
    const struct {
        const char *stored; // nullptr: no value
        bool pdfA;
    } cases[] = {{nullptr, true}, {"1", true},      {"true", true},  {"yes", true},  {"0", false},
                 {" 0 ", false},  {"false", false}, {"no", false},   {"Off", false}, {"FALSE", false},
                 {"nein", true},  {"", true}};
    for (const auto &c : cases) {
        QSettings settings(dir.filePath("Brixtal.conf"), QSettings::IniFormat);
        settings.clear();
        if (c.stored)
            settings.setValue("Export/PdfA", QString::fromLatin1(c.stored));
        EXPECT_EQ(pdfAIn(settings), c.pdfA) << (c.stored ? c.stored : "(none)");
    }
}

// The program and brixtal-report take it from the user's settings of "Brixtal".
TEST(ExportSettings, ExportOptionsCarryTheUserSetting)
{
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    {
        QSettings settings(QSettings::UserScope, "Brixtal", "Brixtal");
        settings.setValue("Export/JpegQuality", 60);
        settings.setValue("Export/PdfA", 0);
    }
    EXPECT_FALSE(userPdfExportOptions().pdfA);
    EXPECT_EQ(userPdfExportOptions().jpegQuality, 60);
    EXPECT_EQ(userRtfExportOptions().jpegQuality, 60);
    EXPECT_EQ(userPdfExportOptions().maxPictureDpi, engine::PdfExportOptions().maxPictureDpi);
}

#pragma once

#include "engine/docx/docxexport.h"
#include "engine/paint/pdfexport.h"
#include "engine/rtf/rtfexport.h"

class QSettings;

// How files are exported, as the user has set it in the user settings of
// "Brixtal" (on Windows the registry key HKCU\Software\Brixtal\Brixtal,
// elsewhere ~/.config/Brixtal/Brixtal.conf), read by the program and by
// brixtal-report alike:
//   [Export] JpegQuality = 1..100 (default 90): the JPEG quality of photos
//   that are larger than the resolution limit and therefore reduced; photos
//   within it keep their own bytes whatever this says.
//   [Export] PdfA = 0 writes a plain (still tagged) PDF instead of PDF/A-2,
//   for whoever needs it; anything else, or nothing, keeps PDF/A.
// A missing or unusable value gives the default.
inline constexpr int kDefaultJpegQuality = 90;

int jpegQualityIn(const QSettings &settings);
bool pdfAIn(const QSettings &settings);

// The export options with the user's settings applied.
engine::PdfExportOptions userPdfExportOptions();
engine::RtfExportOptions userRtfExportOptions();
engine::DocxExportOptions userDocxExportOptions();

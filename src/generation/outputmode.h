#pragma once

// What a report command produces. The values are the kinds of the save
// dialog as well (Pdf 1, Rtf 2, ReportFile 3, Docx 4). The Word export's
// save dialog offers RTF and DOCX; the name's extension chooses.
enum class OutputMode {
    Preview = 0,
    Pdf = 1,
    Rtf = 2,
    ReportFile = 3, // only for the save dialog of report files
    Docx = 4,
};

// Which page builder fills a loaded template.
enum class PageKind {
    BbsrStandard = 1,
    BbsrSpecial = 2,
    CustomText = 3,
    IsfpMeasure = 4,
    IsfpDescription = 5,
};

#pragma once

// What a report command produces.
enum OutputMode : int {
    PreviewOutput = 0,
    PdfOutput = 1,
    RtfOutput = 2,
    ReportFileOutput = 3, // only for the save dialog of report files
};

// Which page builder fills a loaded template.
enum PageKind : int {
    BbsrStandardPage = 1,
    BbsrSpecialPage = 2,
    CustomTextPage = 3,
    IsfpMeasurePage = 4,
    IsfpDescriptionPage = 5,
};

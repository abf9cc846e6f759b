#pragma once

#include "generation/batchexport.h"

#include <QString>
#include <QStringList>

class QTextStream;

// brixtal-report REPORT.ini: the whole report a report file describes - title
// page, index, every entry in report order - as PDF, RTF and/or DOCX, without any
// window, for batch use.
struct ReportFileOptions : DirectoryOptions {
    QString reportFile;
    QString pdfPath, rtfPath, docxPath;
    bool titlePage = true;
    bool index = true;
};

// True when the command line asks for a report file rather than one measure.
bool isReportFileCall(const QStringList &arguments);

// Parses the command line (without the program name); on a usage error
// returns false and sets error.
bool parseReportFileArguments(const QStringList &arguments, ReportFileOptions &options, QString &error);
QString reportFileUsage();

// Runs the export; messages go to err. Returns the process exit code:
// 0 done, 1 an export failed, 2 bad input (the report file among it).
int runReportFileExport(const ReportFileOptions &options, QTextStream &err);

#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The document metadata of a PDF: the XMP packet (title, author, the program
// that made it, dates, and which standards the file claims: PDF/A-2 level
// A or B, PDF/UA-1) and the matching entries of the document information,
// which PDF/A requires to say the same.
namespace engine {

struct PdfMetadata {
    QString title;
    QString author;  // empty: none
    QString creator; // the program
    QDateTime created = QDateTime::currentDateTime();
    char pdfaLevel = 0;           // 'A' or 'B' for PDF/A-2a or -2b; 0 claims no PDF/A
    bool universalAccess = false; // claims PDF/UA-1
    QString language;             // e.g. "de-DE"; empty: none
};

QByteArray pdfXmpMetadata(const PdfMetadata &metadata);

// A date as the document information writes it: D:YYYYMMDDHHmmSS+HH'mm'.
QByteArray pdfDate(const QDateTime &time);

} // namespace engine

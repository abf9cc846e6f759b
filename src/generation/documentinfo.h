#pragma once

#include <QString>

struct TitlePageData;

// Title and author of an exported document, as PDF viewers show them in the
// document properties and Word in its document information.
struct DocumentInfo {
    QString title;
    QString author;
};

// A single page: the catalogue caption with the measure ID, e.g.
// "Kerndämmung (awm5)"; a custom text (no ID) is named by its caption alone.
DocumentInfo measureDocumentInfo(const QString &caption, const QString &measureId,
                                 const TitlePageData &title);

// A whole report: "Mein Bericht" with the address of the object of the
// title-page data, e.g. "Mein Bericht – Musterstrasse 101, 12345 Musterort".
DocumentInfo reportDocumentInfo(const TitlePageData &title);

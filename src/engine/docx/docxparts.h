#pragma once

#include "engine/flow/flowmodel.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The parts of a DOCX package besides the text: content types, relations,
// styles, numbering, settings and the document properties. Each returns the
// part's XML (UTF-8).
namespace engine::docx {

inline constexpr char kWordNamespace[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr char kRelationsNamespace[] =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A file of the package that the document refers to by relation id.
struct PackagePart {
    QString relationId; // "rId7"
    QString target;     // relative to word/: "media/image1.jpeg", "footer1.xml"
    enum class Kind { Picture, Footer } kind = Kind::Picture;
};

QByteArray contentTypes(const std::vector<PackagePart> &parts);
QByteArray packageRelations();
// The document's relations: styles, numbering, settings and parts.
QByteArray documentRelations(const std::vector<PackagePart> &parts);
// "Normal" (Word shows it as "Standard") in the document's font and size,
// "heading 1".."heading 3" ("Überschrift 1".."3") with their outline levels;
// German with hyphenation.
QByteArray styles(const flow::Document &document);
QByteArray numbering(const flow::Document &document);
// Fields updated on opening (the index's page numbers), hyphenation on.
QByteArray settings();
// Title, author and time of creation.
QByteArray coreProperties(const flow::Document &document);
QByteArray appProperties();

// Word's style id of a flow style.
QString styleId(flow::Style style);

} // namespace engine::docx

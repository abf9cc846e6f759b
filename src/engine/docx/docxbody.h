#pragma once

#include "engine/docx/docxparts.h"
#include "engine/flow/flowmodel.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <vector>

class QXmlStreamWriter;

// The text of a DOCX package: word/document.xml with its sections, and the
// footers and pictures it refers to. Pictures go in as their bytes: JPEG
// photos as the file holds them where they fit their shown size, other
// pictures as PNG.
namespace engine::docx {

struct PackageFile {
    QString path; // in the package: "word/media/image1.jpeg"
    QByteArray content;
    bool compress = true;
};

class BodyWriter {
public:
    BodyWriter(const flow::Document &document, int jpegQuality);

    QByteArray documentXml();
    // The footers and pictures documentXml() referred to, with their relations.
    const std::vector<PackagePart> &parts() const { return m_parts; }
    std::vector<PackageFile> takeFiles() { return std::move(m_files); }

private:
    void blocks(QXmlStreamWriter &xml, const std::vector<flow::Block> &blocks, const flow::Section *section);
    void paragraph(QXmlStreamWriter &xml, const flow::Paragraph &paragraph, flow::Break breakAtEnd,
                   const flow::Section *sectionEnd);
    void table(QXmlStreamWriter &xml, const flow::Table &table);
    void runs(QXmlStreamWriter &xml, const std::vector<flow::Run> &runs);
    void run(QXmlStreamWriter &xml, const flow::Run &run);
    void runProperties(QXmlStreamWriter &xml, const flow::Run &run);
    void picture(QXmlStreamWriter &xml, const flow::Picture &picture);
    void sectionProperties(QXmlStreamWriter &xml, const flow::Section &section);
    QString footerRelation(const flow::Section &section);
    QString addPart(PackagePart::Kind kind, const QString &target, QByteArray content, bool compress);

    const flow::Document &m_document;
    int m_jpegQuality;
    std::vector<PackagePart> m_parts;
    std::vector<PackageFile> m_files;
    QHash<QByteArray, QString> m_footers;   // footer XML -> relation id
    QHash<qint64, QString> m_pictures;      // picture identity -> relation id
    QHash<const void *, QString> m_encoded; // picture bytes -> relation id
    int m_drawingId = 0;
    int m_bookmarkId = 0;
    bool m_anyFooter = false;
};

} // namespace engine::docx

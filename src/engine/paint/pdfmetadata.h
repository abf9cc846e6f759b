#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// The XMP packet of a PDF's document metadata (title, author, the program
// that made it). Viewers show it in the document properties; it is the one
// place where Qt's PDF writer takes an author.
namespace engine {

QByteArray pdfXmpMetadata(const QString &title, const QString &author, const QString &creator,
                          const QDateTime &created = QDateTime::currentDateTime());

} // namespace engine

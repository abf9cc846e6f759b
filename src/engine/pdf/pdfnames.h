#pragma once

#include <QByteArray>
#include <QString>

#include <string>

namespace engine {

// A PDF name ("/Name") as qpdf takes it. Built in a QByteArray first:
// GCC 12 warns falsely (-Wrestrict) about "/" + std::string.
inline std::string pdfName(const QByteArray &name)
{
    const QByteArray named = QByteArray("/") + name;
    return std::string(named.constData(), size_t(named.size()));
}

inline std::string pdfName(const QString &name)
{
    return pdfName(name.toLatin1());
}

} // namespace engine

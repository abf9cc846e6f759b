#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Text in the code pages of older Windows and Mac programs (Cyrillic, Greek,
// Central European, Japanese, Chinese, Korean, Thai …). Qt reads them through
// ICU where Qt has it; a Windows Qt has no ICU, and there Windows' own
// converter reads them, by the code page's number.
namespace engine {

// The text of `bytes` in the given Windows or Mac code page, bytes the code
// page does not define shown as U+FFFD; nothing when this machine knows no
// converter for that code page (Windows-1252 and the Mac pages with a table
// of our own are not asked for here).
std::optional<QString> decodeLegacyCodePage(const QByteArray &bytes, int codePage);

} // namespace engine

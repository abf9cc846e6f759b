#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

struct AppState;

// The preview picture of a custom text: the top of its first page as the
// report prints it (template "RTF_Import.fr3" of the report directory, the
// current font size), the width of the text area, as wide as the preview
// panel shows it (462 × 220). Empty, with the German reason in *problem,
// when the template cannot be loaded or the document is no readable RTF.
QImage customTextPicture(const AppState &state, const QByteArray &rtf, QString *problem);
// The same as JPEG bytes, as "customRTFs/" keeps it.
QByteArray customTextPictureJpeg(const AppState &state, const QByteArray &rtf, QString *problem);

/*
 * Checks that every command-line argument after the program name comes back unchanged from
 * decoding and re-encoding as a file name; on Windows nothing is checked.
 */
#include "cli/argumentbytes.h"

#include <QFile>

QString argumentBytesProblem(int argc, const char *const *argv)
{
#ifdef Q_OS_WIN
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    return {};
#else
    for (int i = 1; i < argc; ++i) {
        const QByteArray given(argv[i]);
        const QString decoded = QFile::decodeName(given);
        // Invalid bytes decode to replacement characters, which encode to other bytes, so the
        // comparison fails for exactly those arguments.
        if (QFile::encodeName(decoded) != given)
            return QStringLiteral(
                       "Das Argument \"%1\" enthält Bytes, die in der Zeichenkodierung des Systems "
                       "(UTF-8) kein Zeichen sind. Eine Datei dieses Namens würde unter einem anderen "
                       "Namen gelesen oder geschrieben; bitte einen Namen aus gültigen Zeichen wählen.")
                .arg(decoded);
    }
    return {};
#endif
}

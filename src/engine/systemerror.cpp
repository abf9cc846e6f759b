/*
 * Turns errno codes met on file access into German phrases. systemErrorReason knows a fixed set of
 * codes and answers empty for any other; unknownSystemErrorReason then gives the bare number.
 */
#include "engine/systemerror.h"

#include <cerrno>

namespace engine {

QString systemErrorReason(int systemError, FileAccess access)
{
    // Codes that mean the same to the user share one case. The cases inside #ifdef exist only on
    // systems that define that code, so the switch still builds where one is missing.
    switch (systemError) {
    case ENOSPC:
        return QStringLiteral("kein Speicherplatz auf dem Datenträger");
#ifdef EDQUOT
    case EDQUOT:
        return QStringLiteral("das Speicherkontingent ist erschöpft");
#endif
    case EFBIG:
        return QStringLiteral("die Datei überschreitet die erlaubte Dateigröße");
    case EACCES:
    case EPERM:
        // Permission errors are the one case where the direction matters: the same EACCES reads as
        // a missing read or a missing write permission.
        return access == FileAccess::Read ? QStringLiteral("keine Leseberechtigung")
                                          : QStringLiteral("keine Schreibberechtigung");
    case EROFS:
        return QStringLiteral("der Datenträger ist schreibgeschützt");
    case EIO:
        return QStringLiteral("Ein-/Ausgabefehler des Datenträgers");
    case ENAMETOOLONG:
        return QStringLiteral("der Name der Datei oder eines Ordners auf ihrem Weg ist zu lang");
#ifdef ELOOP
    case ELOOP:
        return QStringLiteral("eine Verknüpfung auf dem Weg zur Datei führt im Kreis auf sich selbst zurück");
#endif
    case ENOTDIR:
        return QStringLiteral("ein Teil des Pfades ist eine Datei, kein Ordner");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("es sind zu viele Dateien zugleich geöffnet");
#ifdef ETXTBSY
    case ETXTBSY:
        return QStringLiteral("die Datei ist ein Programm, das gerade läuft");
#endif
    case EBUSY:
        return QStringLiteral("die Datei oder der Datenträger ist belegt");
    case ENOMEM:
        return QStringLiteral("nicht genug Arbeitsspeicher");
    case EINVAL:
        return QStringLiteral("der Name ist auf diesem Datenträger nicht erlaubt");
    case ENXIO:
    case ENODEV:
        return QStringLiteral("das Gerät ist nicht verfügbar");
#ifdef ESTALE
    case ESTALE:
        return QStringLiteral("die Netzwerkfreigabe ist nicht mehr erreichbar");
#endif
    default:
        // Any code not listed, 0 and ENOENT among them, gives an empty string, which callers can
        // tell apart from a known reason.
        return {};
    }
}

QString unknownSystemErrorReason(int systemError)
{
    // For example, 999 gives "Fehler des Systems (Nummer 999)".
    return QStringLiteral("Fehler des Systems (Nummer %1)").arg(systemError);
}

} // namespace engine

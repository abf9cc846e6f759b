#include "engine/fileinuse.h"

#ifdef Q_OS_WIN

#include <QDir>
#include <qt_windows.h>

namespace engine {

bool fileIsInUseElsewhere(const QString &path)
{
    // Asking for the file with no sharing at all fails exactly when someone
    // else has it open.
    const QString native = QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(path)));
    const HANDLE handle = CreateFileW(reinterpret_cast<const wchar_t *>(native.utf16()), GENERIC_READ, 0,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        CloseHandle(handle);
        return false;
    }
    const DWORD error = GetLastError();
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

} // namespace engine

#else

namespace engine {

bool fileIsInUseElsewhere(const QString &)
{
    return false;
}

} // namespace engine

#endif

#pragma once

#include <QString>

// Where the installer recorded the installation. On Windows this is the
// registry key HKLM\Software\Brixtal itself; elsewhere a system-wide settings
// file. Besides InstallDir, DataDir and UserDir it may hold EditDir (see
// Directories::edits).
class InstallationRegistry {
public:
    virtual ~InstallationRegistry() = default;
    // Value of InstallDir, DataDir, UserDir or EditDir; empty when missing.
    // wow64: read the 32-bit view (Software\Wow6432Node\Brixtal) instead.
    virtual QString value(const QString &name, bool wow64) const = 0;
};

// The record as the installer left it: on Windows the values of the key
// HKLM\Software\Brixtal (HKLM\Software\Wow6432Node\Brixtal for wow64);
// elsewhere "Brixtal.conf" in the system configuration folders (normally
// /etc/xdg, or the folders XDG_CONFIG_DIRS names), which has no 32-bit view.
// Every value passes through expandUserFolder.
class SystemInstallationRegistry : public InstallationRegistry {
public:
    QString value(const QString &name, bool wow64) const override;
};

// No installation recorded at all (tools and tests that name their folders).
class NoInstallationRecord : public InstallationRegistry {
public:
    QString value(const QString &, bool) const override { return {}; }
};

// The record is written once for the whole machine, but the user, export and
// edit folders belong to each user, so its values may name them relative to
// whoever runs the program: a leading "~" is that user's home folder, and
// "%NAME%" the value of the environment variable NAME (%LOCALAPPDATA%,
// %USERPROFILE% on Windows). A variable that is not set stays as written, so
// the resulting folder is visibly wrong instead of silently somewhere else.
QString expandUserFolder(const QString &value);

/*
 * Keeps the main window's state between runs in one QSettings store: the list of recent report
 * files, the folder of the last one, and the window geometry, splitter state and maximized flag.
 * Each getter reads its key afresh, so there is no cached copy to fall out of step. addRecentFile
 * and removeRecentFile read the list, change it and write the whole list back. Recent paths are
 * compared in the one spelling normalized gives them.
 */
#include "forms/desksettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString kRecent = QStringLiteral("Berichte/Zuletzt");
const QString kFolder = QStringLiteral("Berichte/Ordner");
const QString kGeometry = QStringLiteral("Fenster/Geometrie");
const QString kSplitter = QStringLiteral("Fenster/Teiler");
const QString kMaximized = QStringLiteral("Fenster/Maximiert");

// One spelling per file, so that a file opened twice is listed once.
QString normalized(const QString &path)
{
    // absoluteFilePath resolves a relative path against the current directory and cleanPath drops
    // "." and ".." parts and doubled separators, so "docs/../b.rtf" run from /home/u becomes
    // "/home/u/b.rtf".
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}
} // namespace

// An empty name selects the platform's native user-scope store under fixed organisation and
// application names; any other name is taken as the path of an INI file.
DeskSettings::DeskSettings(const QString &file)
    : m_settings(file.isEmpty()
                     ? std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("Brixtal"),
                                                   QStringLiteral("Brixtal"))
                     : std::make_unique<QSettings>(file, QSettings::IniFormat))
{
}

DeskSettings::~DeskSettings() = default;

QStringList DeskSettings::recentFiles() const
{
    return m_settings->value(kRecent).toStringList();
}

void DeskSettings::addRecentFile(const QString &path)
{
    const QString file = normalized(path);
    // Removing the path before prepending moves an entry that is already listed to the front
    // instead of listing it twice.
    QStringList files = recentFiles();
    files.removeAll(file);
    files.prepend(file);
    // With eight entries and a new file the list briefly holds nine, and the oldest at the end is
    // dropped.
    while (files.size() > kMaxRecentFiles)
        files.removeLast();
    m_settings->setValue(kRecent, files);
    // The folder is always that of the normalized path, so it is absolute.
    m_settings->setValue(kFolder, QFileInfo(file).absolutePath());
}

void DeskSettings::removeRecentFile(const QString &path)
{
    QStringList files = recentFiles();
    // The path goes through the same normalization as in addRecentFile, so a differently spelled
    // path to the same file still matches.
    files.removeAll(normalized(path));
    m_settings->setValue(kRecent, files);
}

QString DeskSettings::lastFolder() const
{
    return m_settings->value(kFolder).toString();
}

QByteArray DeskSettings::windowGeometry() const
{
    return m_settings->value(kGeometry).toByteArray();
}

QByteArray DeskSettings::splitterState() const
{
    return m_settings->value(kSplitter).toByteArray();
}

bool DeskSettings::windowMaximized() const
{
    // A store that never saved the window reports not maximized.
    return m_settings->value(kMaximized, false).toBool();
}

void DeskSettings::saveWindow(const QByteArray &geometry, const QByteArray &splitter, bool maximized)
{
    m_settings->setValue(kGeometry, geometry);
    m_settings->setValue(kSplitter, splitter);
    m_settings->setValue(kMaximized, maximized);
    // sync writes to disk at once rather than whenever QSettings decides to.
    m_settings->sync();
}

#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

// What the main window remembers between runs for its user: the window's
// size and splitters, the report files used last and the folder of the
// last one. Kept in the user's settings; a settings file of its own can be
// named instead (tests, portable use).
class DeskSettings {
public:
    // Empty file: the user's settings of the program.
    explicit DeskSettings(const QString &file = {});
    ~DeskSettings();

    static constexpr int kMaxRecentFiles = 8;

    // Newest first, without duplicates.
    QStringList recentFiles() const;
    void addRecentFile(const QString &path);
    void removeRecentFile(const QString &path);
    // The folder of the report file opened or saved last; empty when none.
    QString lastFolder() const;

    QByteArray windowGeometry() const;
    QByteArray splitterState() const;
    bool windowMaximized() const;
    void saveWindow(const QByteArray &geometry, const QByteArray &splitter, bool maximized);

private:
    std::unique_ptr<QSettings> m_settings;
};

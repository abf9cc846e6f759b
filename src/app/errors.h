#pragma once

#include <QString>
#include <stdexcept>

// An error that ends the command the user started; the window shows its
// text and stays usable. Thrown only where a step cannot go on at all
// (a file the command depends on cannot be opened).
class CommandError : public std::runtime_error {
public:
    explicit CommandError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// The message of a file that cannot be opened and that the command needs.
inline CommandError fileOpenError(const QString &path)
{
    return CommandError(QStringLiteral("Die Datei \"%1\" kann nicht geöffnet werden.").arg(path));
}

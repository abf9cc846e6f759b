/*
 * Reads the installation's start-up files: whether the data directory is encoded, the marker files
 * that switch modes, the text-block table from dataset.ini and the index of the user's own texts.
 * Every data-directory name goes through storedName, so encodedData must be set before
 * readTextLines or loadTextBlockTable run, as dataDirectoryIsEncoded decides from the plain
 * dataset.ini. Failures are not thrown: they are told through the UserDialogs passed in and give
 * an empty result.
 */
#include "app/configuration.h"

#include "app/appstate.h"
#include "app/substitution.h"
#include "app/textfiles.h"
#include "app/userdialogs.h"

#include <QDir>

QStringList readTextLines(const AppState &state, const QString &name, UserDialogs &dialogs)
{
    const QString path = state.dirs.data + state.storedName(name);
    auto lines = readAnsiLines(path);
    if (!lines) {
        dialogs.information(textFileOpenMessage(path, QStringLiteral("Die Datei ") + shownPath(path) +
                                                          QStringLiteral(" konnte nicht geöffnet werden")));
        return {};
    }
    // Lines are decoded one by one after reading, so the splitting into lines happens on the
    // stored text.
    if (state.encodedData)
        decodeLines(*lines);
    return *lines;
}

bool dataDirectoryIsEncoded(const Directories &dirs)
{
    // Only the plain name is tested. When it is absent the data count as encoded, even if the
    // encoded file is missing too, which loadTextBlockTable then reports.
    return !fileExists(dirs.data + QLatin1String(files::datasetIni));
}

bool administratorModeEnabled(const Directories &dirs)
{
    return fileExists(dirs.program + QStringLiteral("Programm/") + QLatin1String(files::enableTextEditing));
}

bool columnChoiceMarkerPresent(const Directories &dirs)
{
    return fileExists(dirs.program + QStringLiteral("Programm/") + QLatin1String(files::enableCol));
}

void loadTextBlockTable(AppState &state, UserDialogs &dialogs)
{
    // Cleared first so that each early return leaves an empty table rather than one from an
    // earlier load.
    state.textBlocks = {};
    const QString ini = QLatin1String(files::datasetIni);
    // Without a plain "dataset.ini" the data count as encoded; when the
    // encoded one is missing too, the data are simply not there, and the
    // message says so in plain names rather than with the encoded one.
    if (!directoryExists(state.dirs.data)) {
        dialogs.information(QStringLiteral("Der Datenordner \"%1\" wurde nicht gefunden. Ohne ihn kann der "
                                           "Maßnahmenkatalog nicht angezeigt werden.")
                                .arg(QDir::toNativeSeparators(QDir::cleanPath(fsPath(state.dirs.data)))));
        return;
    }
    if (state.encodedData && !fileExists(state.dirs.data + state.storedName(ini))) {
        dialogs.information(QStringLiteral("Im Datenordner \"%1\" fehlt die Datei \"%2\" (weder unverschlüsselt "
                                           "noch verschlüsselt als \"%3\" vorhanden).")
                                .arg(QDir::toNativeSeparators(QDir::cleanPath(fsPath(state.dirs.data))), ini, state.storedName(ini)));
        return;
    }
    QStringList refused;
    // Names the parser refuses are collected in refused and told together in one message after the
    // table is set.
    state.textBlocks = parseTextBlockTable(readTextLines(state, ini, dialogs), &refused);
    if (!refused.isEmpty())
        dialogs.information(QStringLiteral("In der Datei \"%1\" stehen Namen, die keine Dateien im Ordner der "
                                           "Maßnahme sind; sie werden nicht verwendet:\n%2")
                                .arg(QDir::toNativeSeparators(QDir::cleanPath(fsPath(state.dirs.data + ini))), refused.join(u'\n')));
}

QList<CustomGroup> readCustomTextIndex(const AppState &state, UserDialogs &dialogs)
{
    const QString path = customTextIndexPath(state);
    if (!fileExists(path))
        return {};
    // A file too large to read is reported with the common open message and gives no groups, while
    // an absent file gives none silently.
    if (const QString tooLarge = textFileSizeProblem(path); !tooLarge.isEmpty()) {
        dialogs.information(textFileOpenMessage(path, {}));
        return {};
    }
    QStringList skipped;
    // The index is read without decoding, whatever encodedData says.
    QList<CustomGroup> groups = parseCustomTextIndex(readTextFile(path, false), &skipped);
    if (!skipped.isEmpty())
        dialogs.information(QStringLiteral("In der Datei \"%1\":\n%2").arg(QDir::toNativeSeparators(QDir::cleanPath(fsPath(path))),
                                                                         skipped.join(u'\n')));
    return groups;
}

QString customTextIndexPath(const AppState &state)
{
    return state.dirs.user + QStringLiteral("\\customRTFs\\index.txt");
}

QString customTextPicturePath(const AppState &state, const QString &fileBaseName)
{
    return state.dirs.user + QStringLiteral("customRTFs/") + fileBaseName + QStringLiteral(".jpg");
}

QString customTextRtfPath(const AppState &state, const QString &fileBaseName)
{
    return state.dirs.user + QStringLiteral("customRTFs\\") + fileBaseName + QStringLiteral(".rtf");
}

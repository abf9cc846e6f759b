#include "app/configuration.h"

#include "app/appstate.h"
#include "app/substitution.h"
#include "app/textfiles.h"
#include "app/userdialogs.h"

QStringList readTextLines(const AppState &state, const QString &name, UserDialogs &dialogs)
{
    const QString path = state.dirs.data + state.storedName(name);
    auto lines = readAnsiLines(path);
    if (!lines) {
        dialogs.information(QStringLiteral("Die Datei ") + path + QStringLiteral(" konnte nicht geöffnet werden"));
        return {};
    }
    if (state.encodedData)
        decodeLines(*lines);
    return *lines;
}

bool dataDirectoryIsEncoded(const Directories &dirs)
{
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
    state.textBlocks = parseTextBlockTable(readTextLines(state, QLatin1String(files::datasetIni), dialogs));
}

QList<CustomGroup> readCustomTextIndex(const AppState &state)
{
    const QString path = state.dirs.user + QStringLiteral("\\customRTFs\\index.txt");
    if (!fileExists(path))
        return {};
    return parseCustomTextIndex(readTextFile(path, false));
}

QString customTextPicturePath(const AppState &state, const QString &fileBaseName)
{
    return state.dirs.user + QStringLiteral("customRTFs/") + fileBaseName + QStringLiteral(".jpg");
}

QString customTextRtfPath(const AppState &state, const QString &fileBaseName)
{
    return state.dirs.user + QStringLiteral("customRTFs\\") + fileBaseName + QStringLiteral(".rtf");
}

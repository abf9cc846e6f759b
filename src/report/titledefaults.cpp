/*
 * Builds the path, the lines and the read-back values of the title-defaults file.
 * titleKeyValueLines and titleValuesFromLines also serve the report file's [Daten Titelseite]
 * section.
 */
#include "report/titledefaults.h"

#include "app/directories.h"
#include "app/namevalues.h"
#include "app/textfiles.h"
#include "app/userdialogs.h"

QString titleDefaultsPath(const QString &userDir)
{
    // A backslash is always inserted, whatever userDir ends with.
    return userDir + QLatin1Char('\\') + QLatin1String(files::rpOptions);
}

QStringList titleKeyValueLines(const TitlePageData &data)
{
    QStringList lines;
    // Each value goes through singleLineValue, so a line break in a field cannot split its line.
    for (int i = 0; i < TitlePageData::kCount; ++i)
        lines << QLatin1String(TitlePageData::keys()[size_t(i)]) + QLatin1Char('=') + singleLineValue(data[i]);
    return lines;
}

TitlePageData titleValuesFromLines(const QStringList &lines)
{
    TitlePageData data;
    for (int i = 0; i < TitlePageData::kCount; ++i)
        data[i] = nameValue(lines, QLatin1String(TitlePageData::keys()[size_t(i)]));
    return data;
}

bool saveTitleDefaults(const QString &userDir, const TitlePageData &data, UserDialogs &dialogs)
{
    const QString path = titleDefaultsPath(userDir);
    // Every line ends with CR LF, the last one too.
    const QByteArray content =
        toTextFileContent(titleKeyValueLines(data).join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // errorMessage is shown on a line after the fixed first sentence. The data passed in stay as
    // they are.
    const WriteOutcome written = writeFileAtomically(path, content);
    if (written.ok)
        return true;
    dialogs.information(QStringLiteral("Die Daten der Titelseite konnten nicht gespeichert werden.\n") +
                        written.errorMessage);
    return false;
}

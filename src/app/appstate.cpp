/*
 * Maps names to their stored form, encoding them only when encodedData is set; measure keys,
 * folder paths and data-text reads all follow that one switch.
 */
#include "app/appstate.h"

#include "app/substitution.h"
#include "app/textfiles.h"

QString AppState::measureKey(const QString &measureId) const { return storedName(measureId); }

QString AppState::storedName(const QString &name) const
{
    return encodedData ? encodeText(name) : name;
}

QString AppState::measureFolder(const QString &key) const
{
    return dirs.data + key + QLatin1Char('/');
}

QString AppState::readDataText(const QString &path, bool decode) const
{
    return readTextFile(path, decode && encodedData);
}

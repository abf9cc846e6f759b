/*
 * Loads the sample-art facts from a JSON file: a "pictures" object mapping names to strings, and a
 * "measures" array whose entries are copied field by field into MeasureFacts. Every failure throws
 * std::runtime_error; nothing is returned on error.
 */
#include "facts.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <stdexcept>

namespace {

// Each layer is taken from the keys "name", "d" and "hatch". Missing keys give an empty string or
// 0, by the usual QJsonValue conversions.
QList<Layer> layersOf(const QJsonArray &array)
{
    QList<Layer> layers;
    for (const QJsonValue &v : array) {
        const QJsonObject o = v.toObject();
        layers.append({o.value("name").toString(), o.value("d").toDouble(), o.value("hatch").toString()});
    }
    return layers;
}

MeasureFacts measureOf(const QJsonObject &o)
{
    MeasureFacts m;
    // Some JSON keys differ from the field names: "num" fills number, "inside" and "outside" fill
    // the labels, and "new" fills fresh. Missing keys give 0, empty or false.
    m.number = o.value("num").toInt();
    m.id = o.value("id").toString();
    m.title = o.value("title").toString();
    m.part = o.value("part").toString();
    m.kind = o.value("kind").toString();
    m.family = o.value("family").toString();
    m.symbol = o.value("symbol").toString();
    m.unit = o.value("unit").toString();
    m.detail = o.value("detail").toString();
    m.uBefore = o.value("uBefore").toDouble();
    m.uAfter = o.value("uAfter").toDouble();
    m.geg = o.value("geg").toString();
    m.beg = o.value("beg").toString();
    m.orientation = o.value("orientation").toString();
    m.insideLabel = o.value("inside").toString();
    m.outsideLabel = o.value("outside").toString();
    m.before = layersOf(o.value("before").toArray());
    m.after = layersOf(o.value("after").toArray());
    m.frame = o.value("frame").toString();
    m.old = o.value("old").toString();
    m.fresh = o.value("new").toString();
    m.panes = o.value("panes").toInt();
    m.door = o.value("door").toBool();
    m.scheme = o.value("scheme").toString();
    return m;
}

} // namespace

ArtFacts loadArtFacts(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    // fromJson returns a null document on a parse error; the parser's message is passed on in the
    // exception.
    if (doc.isNull())
        throw std::runtime_error(path.toStdString() + ": " + error.errorString().toStdString());
    ArtFacts facts;
    const QJsonObject pictures = doc.object().value("pictures").toObject();
    for (auto it = pictures.begin(); it != pictures.end(); ++it)
        facts.pictures.insert(it.key(), it.value().toString());
    for (const QJsonValue &v : doc.object().value("measures").toArray())
        facts.measures.append(measureOf(v.toObject()));
    // At least one measure and exactly 8 picture names are required; anything else throws.
    if (facts.measures.isEmpty() || facts.pictures.size() != 8)
        throw std::runtime_error(path.toStdString() + ": no measures or picture names");
    return facts;
}

QString germanNumber(double value, int decimals)
{
    // Fixed decimals with a comma: germanNumber(1.3, 2) gives "1,30".
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The drawing facts of one measure, as the sample-data generator writes
// them into layers.json (layers from the inside to the outside).
struct Layer {
    QString name;
    double thickness = 0; // mm
    QString hatch;        // material symbol, see hatching.h
};

struct MeasureFacts {
    int number = 0;
    QString id, title, part, kind, family, symbol, unit, detail;
    double uBefore = 0, uAfter = 0;
    QString geg, beg;
    // kind "layers"
    QString orientation, insideLabel, outsideLabel;
    QList<Layer> before, after;
    // kind "window"
    QString frame, old, fresh;
    int panes = 0;
    bool door = false;
    // kind "service"
    QString scheme;
};

struct ArtFacts {
    QMap<QString, QString> pictures; // caption -> file name
    QList<MeasureFacts> measures;
};

// Throws std::runtime_error with a readable message when the file is broken.
ArtFacts loadArtFacts(const QString &path);

QString germanNumber(double value, int decimals);

#include "forms/application.h"

#include <QApplication>

int runBrixtal(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brixtal"));
    return 0;
}

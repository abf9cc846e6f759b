#pragma once

#include <QString>

// The program writes its file filters as "Name|*.ext|Name|*.ext" with
// several patterns of one entry separated by ";" ("Bilder|*.jpg;*.png").
// Qt's file dialogs want "Name (*.ext);;Name (*.ext)". An entry without its
// pattern offers every file.
QString toQtFileFilter(const QString &filter);

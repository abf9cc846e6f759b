#pragma once

#include "app/customtexts.h"
#include "app/directories.h"
#include "app/printoptions.h"
#include "app/textblocktable.h"
#include "app/titlepagedata.h"

#include <QString>
#include <QStringList>

// Text bases of the catalogue's descriptions.
enum TextBase : int { Bbsr = 0, Isfp = 1 };

// What the program keeps for its whole run. One instance, created at start-up
// and handed to whatever needs it; tests build their own from a fixture.
struct AppState {
    Directories dirs;
    QString version;                 // text of vInf.ini, empty when none
    bool encodedData = false;        // the data directory holds encoded names and content
    bool adminMode = false;          // "_enableTextEditing.txt" present
    TextBlockTable textBlocks;
    int activeTextBase = Isfp;
    int isfpPage = 1;                // page of the iSFP memo (1 or 2)
    int reportTextBase = -1;         // text base of the report being composed, -1 = none yet
    PrintOptions print;
    TitlePageData title;
    CustomTextMap customTexts;
    QStringList customGroupTitles;   // in file order, at most 200

    // The key under which a measure's folder and files are stored.
    QString measureKey(const QString &measureId) const;
    // A file name below the data directory as stored (encoded with encoded data).
    QString storedName(const QString &name) const;
    // data directory + key + "/"
    QString measureFolder(const QString &key) const;
    // readTextFile with decoding when the data is encoded and decoding is asked.
    QString readDataText(const QString &path, bool decode = true) const;
};

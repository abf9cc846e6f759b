#pragma once

#include <QString>
#include <QStringList>

// Writes an encoded copy of a plain data directory, in the form the program
// reads when the data directory holds no plain "dataset.ini": every name below
// it passed through encodeText (measure folders, "dataset.ini",
// "selectedindex.txt", every file), every text file's content encoded, and
// pictures copied byte for byte under their encoded names. The user folders
// "ucd" and their time-stamped backups "ucd_…" keep their plain names; the
// files inside them are encoded like those of the measure folder.
struct EncodedCopyOutcome {
    bool ok = false;
    int files = 0;   // files written
    QString message; // German text for the user when something failed
};

EncodedCopyOutcome writeEncodedDataCopy(const QString &plainDataDir, const QString &targetDir);

// The stored name of one entry below the data directory (user folders stay plain).
QString encodedEntryName(const QString &name, bool isFolder);

// Files whose content is text (encoded line by line); everything else is copied as is.
bool isEncodedTextFile(const QString &fileName);

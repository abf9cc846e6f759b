#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

struct AppState;
class CatalogueTree;
struct CatalogueNode;

// Taking the user's own RTF document into the program, without editing
// "customRTFs/index.txt" by hand: the document is copied into the user
// directory's "customRTFs/", a preview picture of its first page is put
// beside it, its line is added to the index, and it appears in the
// catalogue at once. Either all of that happens or, with a German message
// saying why, nothing: no file is left half-written, the catalogue and the
// custom text map stay as they were.

struct CustomTextImport {
    QString sourcePath;  // the user's RTF document
    QString groupTitle;  // the custom group it joins; made when the index has none of that title
    QString displayName; // how the catalogue shows it; empty: from the document's file name
};

// The JPEG bytes of a document's preview picture; empty when none can be
// drawn, with the German reason in *problem.
using CustomTextPictureMaker = std::function<QByteArray(const QByteArray &rtf, QString *problem)>;

struct CustomTextImportOutcome {
    bool ok = false;
    QString message;                     // why nothing was added; when ok, a note for the user or empty
    QString displayName;                 // when ok: the entry's name in the catalogue
    QString fileBaseName;                // when ok: its files in "customRTFs/"
    const CatalogueNode *node = nullptr; // when ok: the new catalogue entry
};

// The group a dropped or chosen document joins when nothing else is chosen.
QString defaultCustomGroupTitle(); // "Eigene Texte"

// The display name a document's file name suggests ("Hinweise Lüftung.rtf"
// gives "Hinweise Lüftung").
QString customTextNameFromFile(const QString &path);

// The custom group of a catalogue node: its own title for a group, its
// group's for an entry; empty for the measures' catalogue.
QString customGroupOf(const AppState &state, const CatalogueTree &catalogue, const CatalogueNode *node);

CustomTextImportOutcome importCustomText(AppState &state, CatalogueTree &catalogue,
                                         const CustomTextImport &request,
                                         const CustomTextPictureMaker &picture);

/*
 * Imports a user's RTF document as a custom text in one all-or-nothing pass. importCustomText
 * checks the display name, the group title and the group count against AppState, reads the source,
 * tests its RTF signature and derives a file base name for "customRTFs/". It builds the new index
 * text before any file is touched. Files are written in the order RTF, picture, index, and
 * WrittenFiles deletes the ones already written when a later write fails. Only after the index is
 * written are the catalogue and AppState's customTexts and customGroupTitles changed, so a refusal
 * leaves both as they were.
 */
#include "report/customtextimport.h"

#include "app/appstate.h"
#include "app/configuration.h"
#include "app/customtexts.h"
#include "app/textfiles.h"
#include "catalogue/cataloguetree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

// The path as shown in messages: cleaned and with the platform's separators.
QString shown(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(fsPath(path)));
}

// Ends in a newline so that the reason appended by the caller starts on its own line.
QString notAdded(const QString &name)
{
    return QStringLiteral("Der eigene Text \"%1\" wurde nicht hinzugefügt.\n").arg(name);
}

// RTF opens with "{\rtf", perhaps after blank lines; anything else (a Word
// document, a PDF, a picture renamed to ".rtf") is no RTF document.
bool looksLikeRtf(const QByteArray &bytes)
{
    // Skips every byte up to 32, which covers space, tab, CR and LF. For "\r\n{\rtf1", i stops at
    // 2 and the next five bytes match. Empty or short input yields fewer than five bytes, which
    // never compare equal, so such input is refused.
    qsizetype i = 0;
    while (i < bytes.size() && uchar(bytes[i]) <= 32)
        ++i;
    return bytes.mid(i, 5) == "{\\rtf";
}

bool samePath(const QString &a, const QString &b)
{
    // canonicalFilePath is empty for a missing file, so the exists checks keep two missing paths
    // from counting as the same.
    const QFileInfo x(fsPath(a)), y(fsPath(b));
    return x.exists() && y.exists() && x.canonicalFilePath() == y.canonicalFilePath();
}

// The search starts at index 1, so top-level node 0 is never taken as a custom group. The first
// node with the title wins.
CatalogueNode *groupNode(const CatalogueTree &catalogue, const QString &title)
{
    // Custom groups follow the measures' catalogue at the top level.
    for (int i = 1; i < catalogue.topLevelCount(); ++i)
        if (catalogue.topLevel(i)->text == title)
            return catalogue.topLevel(i);
    return nullptr;
}

// The files written so far, taken away again when a later step fails.
struct WrittenFiles {
    QStringList paths;
    // Set only after the last write succeeds; until then, every early return runs the destructor
    // and removes each recorded path.
    bool kept = false;
    ~WrittenFiles()
    {
        if (!kept)
            for (const QString &path : paths)
                QFile::remove(fsPath(path));
    }
};

} // namespace

QString defaultCustomGroupTitle()
{
    return QStringLiteral("Eigene Texte");
}

QString customTextNameFromFile(const QString &path)
{
    // completeBaseName drops only the last suffix, so "a.b.rtf" gives "a.b" before
    // usableCustomTextName adjusts it.
    return usableCustomTextName(QFileInfo(fsPath(path)).completeBaseName());
}

QString customGroupOf(const AppState &state, const CatalogueTree &catalogue, const CatalogueNode *node)
{
    if (!node)
        return {};
    const CatalogueNode *top = node;
    // Climbs to the top-level node, which is the last one before the invisible root.
    while (top->parent && top->parent != catalogue.invisibleRoot())
        top = top->parent;
    // Only a top-level node (level 0) or its direct child (level 1) can yield a group. Deeper
    // nodes, and tops whose text is not a custom group title, give an empty string.
    return catalogue.levelOf(node) <= 1 && state.customGroupTitles.contains(top->text) ? top->text
                                                                                       : QString();
}

CustomTextImportOutcome importCustomText(AppState &state, CatalogueTree &catalogue,
                                         const CustomTextImport &request,
                                         const CustomTextPictureMaker &picture)
{
    CustomTextImportOutcome outcome;
    const QString source = request.sourcePath;
    const QString name = request.displayName.isEmpty() ? customTextNameFromFile(source) : request.displayName;
    const QString title = request.groupTitle;
    // Builds the refusal message and returns a copy of outcome with ok still false. When no name
    // could be derived, the file name is shown instead.
    const auto refuse = [&](const QString &why) {
        outcome.message = notAdded(name.isEmpty() ? QFileInfo(fsPath(source)).fileName() : name) + why;
        return outcome;
    };

    // The names first: the index must be able to hold them as they are.
    for (const auto &[text, kind] :
         {std::pair{name, QStringLiteral("Der Name")}, std::pair{title, QStringLiteral("Der Gruppentitel")}})
        if (const QString problem = customTextNameProblem(text, kind); !problem.isEmpty())
            return refuse(problem);
    // A title shorter than two characters would end the title list that
    // ReportComposer::isCustomGroupName scans.
    if (title.size() < 2)
        return refuse(QStringLiteral("Der Gruppentitel muss mindestens zwei Zeichen lang sein."));
    if (state.customTexts.contains(name))
        return refuse(
            QStringLiteral("Es gibt bereits einen eigenen Text dieses Namens. Bitte benennen Sie die "
                           "Datei um oder wählen Sie einen anderen Namen."));
    // The group limit applies only when the title would start a new group; joining an existing
    // group is always allowed here.
    const bool newGroup = !state.customGroupTitles.contains(title);
    if (newGroup && state.customGroupTitles.size() >= kMaxCustomGroups)
        return refuse(QStringLiteral("Es gibt bereits %1 Gruppen eigener Texte, mehr kann das Programm nicht "
                                     "anzeigen.")
                          .arg(kMaxCustomGroups));

    // The document itself.
    QFile file(fsPath(source));
    // isFile also refuses directories and missing paths before open is attempted.
    if (!QFileInfo(file.fileName()).isFile() || !file.open(QIODevice::ReadOnly))
        return refuse(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(shown(source)));
    const QByteArray rtf = file.readAll();
    // readAll can return partial bytes on failure, so the device error is checked as well.
    if (file.error() != QFileDevice::NoError)
        return refuse(QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(shown(source)));
    if (!looksLikeRtf(rtf))
        return refuse(
            QStringLiteral("Die Datei \"%1\" ist kein RTF-Dokument. Eigene Texte müssen im Rich Text "
                           "Format (.rtf) vorliegen; in Word: \"Speichern unter\", Dateityp \"Rich Text "
                           "Format\".")
                .arg(shown(source)));

    // Its files in "customRTFs/": named after the document, never over another text's.
    const QString base = usableCustomTextName(QFileInfo(fsPath(source)).completeBaseName(), QLatin1Char('_'));
    if (const QString problem = customTextNameProblem(base, QStringLiteral("Der Dateiname"));
        !problem.isEmpty())
        return refuse(problem);
    const QString rtfPath = customTextRtfPath(state, base);
    const QString picturePath = customTextPicturePath(state, base);
    // A document the user put into "customRTFs/" by hand is taken where it lies.
    const bool inPlace = samePath(source, rtfPath);
    // customTexts maps display names to file bases. The comparison ignores case, so "Notes" is
    // refused when "notes" is already a base.
    const bool baseTaken =
        std::any_of(state.customTexts.cbegin(), state.customTexts.cend(),
                    [&base](const QString &b) { return b.compare(base, Qt::CaseInsensitive) == 0; });
    // When the source already lies at rtfPath, existing files at rtfPath or picturePath do not
    // block the import.
    if (baseTaken ||
        (!inPlace && (QFileInfo::exists(fsPath(rtfPath)) || QFileInfo::exists(fsPath(picturePath)))))
        return refuse(
            QStringLiteral("Im Ordner \"%1\" gibt es bereits die Datei \"%2.rtf\" oder \"%2.jpg\". Bitte "
                           "benennen Sie Ihre Datei um.")
                .arg(shown(state.dirs.user + QStringLiteral("customRTFs")), base));

    QString pictureProblem;
    // Without a picture maker, jpeg stays empty and no picture is written.
    const QByteArray jpeg = picture ? picture(rtf, &pictureProblem) : QByteArray();

    // The index as it is, and as it will be.
    const QString indexPath = customTextIndexPath(state);
    QString indexText;
    // A missing index starts the new one from empty text. An index that exists but cannot be read
    // refuses the import.
    if (QFileInfo::exists(fsPath(indexPath))) {
        const auto lines = readAnsiLines(indexPath);
        if (!lines)
            return refuse(
                QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden.").arg(shown(indexPath)));
        indexText = lines->join(QLatin1Char('\n'));
    }
    // Built before the first write, so a refusal from here on never leaves written files behind.
    const QString newIndex = indexWithCustomTextEntry(indexText, title, name, base);

    // Written in this order, the index last: until it names the text, the
    // program does not know of the files, and each failure takes them away.
    QDir().mkpath(fsPath(state.dirs.user + QStringLiteral("customRTFs")));
    WrittenFiles written;
    // Records a path only after it was written, so the cleanup never deletes a file this import
    // did not create.
    const auto write = [&](const QString &path, const QByteArray &bytes) {
        const WriteOutcome result = writeFileAtomically(path, bytes);
        if (result.ok)
            written.paths << path;
        else
            outcome.message = notAdded(name) + result.errorMessage;
        return result.ok;
    };
    // A document taken in place is neither rewritten nor recorded, so a failure afterwards never
    // deletes the user's own file.
    if (!inPlace && !write(rtfPath, rtf))
        return outcome;
    if (!jpeg.isEmpty() && !write(picturePath, jpeg))
        return outcome;
    // The joined lines carry no final newline, so one is added before encoding.
    if (!write(indexPath, toTextFileContent(newIndex + QLatin1Char('\n'))))
        return outcome;
    written.kept = true;

    // Shown at once: the catalogue and the map as the next start would read them.
    CatalogueNode *group = newGroup ? nullptr : groupNode(catalogue, title);
    if (!group) {
        group = catalogue.appendChild(nullptr, title, 0);
        state.customGroupTitles << title;
    }
    state.customTexts.insert(name, base);
    outcome.node = catalogue.appendChild(group, name, 0);
    outcome.ok = true;
    outcome.displayName = name;
    outcome.fileBaseName = base;
    // The import still succeeds without a picture. The note ends in "." or in ": " followed by the
    // maker's reason.
    if (jpeg.isEmpty())
        outcome.message =
            QStringLiteral("Für den eigenen Text \"%1\" konnte kein Vorschaubild erstellt werden%2")
                .arg(name,
                     pictureProblem.isEmpty() ? QStringLiteral(".") : QStringLiteral(": ") + pictureProblem);
    return outcome;
}

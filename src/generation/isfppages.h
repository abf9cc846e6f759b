#pragma once

#include <QString>
#include <QStringList>

struct AppState;
class CatalogueTree;
class TemplateFiller;
class UserDialogs;
namespace engine {
class Report;
}

// What every page builder works with: the program's state, the access to
// the loaded template, the catalogue (for captions) and the user. What a
// page must go without (a text block whose file is missing) goes to
// omissions, one German line each, which the command tells once at its end.
struct PageBuilderContext {
    const AppState &state;
    TemplateFiller &access;
    const CatalogueTree &catalogue;
    UserDialogs &dialogs;
    // The report component itself, for the measuring memo "Memo56" of the
    // BBSR picture legend; the builders fill everything else through access.
    engine::Report *report = nullptr;
    QStringList *omissions = nullptr;

    void omit(const QString &what) const
    {
        if (omissions && !omissions->contains(what))
            omissions->append(what);
    }
};

// The iSFP page of a measure ("iSFP.fr3"). key: the measure key.
void fillIsfpMeasurePage(const PageBuilderContext &ctx, const QString &key);
// The iSFP description of windows/doors or building services
// ("iSFP - Anlagenbeschreibung.fr3").
void fillIsfpDescriptionPage(const PageBuilderContext &ctx, const QString &key);
// Memo "Memo" + contentName := the text block of the caption in its report
// form, from the measure's user folder when it has one.
void fillTextBlockMemo(const PageBuilderContext &ctx, const QString &caption, const QString &contentName,
                       const QString &key);
// The text of the first catalogue node carrying the measure's number; empty when none.
QString captionOfMeasure(const AppState &state, const CatalogueTree &catalogue, const QString &measureId);

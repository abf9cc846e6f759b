#pragma once

// The main window on an installation with three measures, the bullet and two
// custom texts: for the tests of the preview and of editing.

#include "mainwindowfixture.h"
#include "support/measurefixture.h"
#include "ui_tfrmmain.h"

#include <memory>

namespace previewfixture {

using measurefixture::Installation;
using measurefixture::Layout;

// Catalogue numbers of the fixture: 1 a usual measure, 2 one without fire
// protection and sound insulation, 3 a special measure.
const QString kUsual = QStringLiteral("awf1");
const QString kReduced = QStringLiteral("ebw1");
const QString kSpecial = QStringLiteral("da1");

// A developer-layout installation with three measures, the bullet and two
// custom texts; admin: with the marker of the administrator mode.
inline std::unique_ptr<Installation> makeInstallation(bool encoded, bool bullet = true, bool admin = false)
{
    auto inst = std::make_unique<Installation>(encoded, Layout::Developer);
    QStringList ids;
    for (int i = 1; i <= 88; ++i)
        ids << QStringLiteral("m%1").arg(i);
    ids[0] = kUsual;
    ids[1] = kReduced;
    ids[2] = kSpecial;
    measurefixture::writeSelectedIndex(*inst, ids);
    measurefixture::writeMeasure(*inst, kUsual, 5);
    measurefixture::writeMeasure(*inst, kReduced, 2);
    measurefixture::writeMeasure(*inst, kSpecial, 0);
    const QString root = inst->root() + QLatin1Char('/');
    if (bullet)
        inst->writeImage(root + "images/Bullet.bmp", Qt::darkGreen, "BMP", {8, 8});
    measurefixture::writeRaw(
        root + "customRTFs/index.txt",
        measurefixture::ansiContent("{Eigene Texte} Förderhinweise, foerderung; Ohne Bild, fehlt;"));
    inst->writeImage(root + "customRTFs/foerderung.jpg", QColor(250, 200, 0), "JPG");
    if (admin)
        measurefixture::writeRaw(root + "Programm/_enableTextEditing.txt", "");
    return inst;
}

struct PreviewFixture {
    std::unique_ptr<Installation> inst;
    MainWindowFixture f;
    Ui::TFrmMain &ui;

    explicit PreviewFixture(bool encoded = false, bool bullet = true, bool admin = false)
        : inst(makeInstallation(encoded, bullet, admin)), f(inst->root()), ui(*f.window->ui())
    {
    }
    void select(int number) { f.window->selectNode(f.window->catalogue().findByNumber(number)); }
    void selectText(const QString &text) { f.window->selectNode(f.window->catalogue().findByText(text)); }
    void toBbsr() { f.window->BtnSFPSwitchClick(); }
};

// The texts of one column of a grid, row by row ("" for a cell without item).
inline QStringList gridTexts(const QTableWidget &grid, int column)
{
    QStringList texts;
    for (int r = 0; r < grid.rowCount(); ++r)
        texts << (grid.item(r, column) ? grid.item(r, column)->text() : QString());
    return texts;
}

} // namespace previewfixture

using namespace previewfixture;

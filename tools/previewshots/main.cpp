// Grabs the main window showing a BBSR measure on each of the four preview
// tabs, an iSFP measure and the first custom text, one PNG each.
#include "app/streamdialogs.h"
#include "catalogue/cataloguetree.h"
#include "forms/tfrmmain.h"
#include "support/measurefixture.h"
#include "ui_tfrmmain.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <cstdio>

namespace {

// Pending events are handled first, so the selection or tab change made just before is laid out
// and painted when the window is grabbed. Each saved file's path is printed on stdout.
void grab(TFrmMain &window, const QString &file)
{
    QApplication::processEvents();
    window.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}

} // namespace

// Arguments are an installation folder or "--generate"/"--generate-encoded", an output folder, and
// optionally the BBSR number (default 1) and the iSFP number (default 2).
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The look the program itself sets up at start.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    const QStringList args = QApplication::arguments();
    if (args.size() < 3) {
        std::fprintf(stderr,
                     "usage: %s <installation>|--generate[-encoded] <out dir> [BBSR no.] [iSFP no.]\n",
                     argv[0]);
        return 2;
    }
    // The generated fixture lives until main returns, so its files under root stay available to
    // the window for the whole run.
    std::unique_ptr<measurefixture::Installation> generated;
    QString root = args[1];
    if (root.startsWith(QLatin1String("--generate"))) {
        // "--generate-encoded" ends with "encoded" and builds an encoded installation; plain
        // "--generate" does not.
        generated = std::make_unique<measurefixture::Installation>(root.endsWith(QLatin1String("encoded")),
                                                                   measurefixture::Layout::Developer);
        QStringList ids;
        for (int i = 1; i <= 88; ++i)
            ids << QStringLiteral("m%1").arg(i);
        measurefixture::writeSelectedIndex(*generated, ids);
        measurefixture::writeMeasure(*generated, QStringLiteral("m1"), 4);
        measurefixture::writeMeasure(*generated, QStringLiteral("m2"), 3);
        generated->writeImage(generated->root() + QStringLiteral("/images/Bullet.bmp"), Qt::darkGreen, "BMP",
                              {8, 8});
        root = generated->root();
    }
    const QString out = args[2] + QLatin1Char('/');
    QDir().mkpath(out);
    // A number argument that is not a number gives 0 through toInt.
    const int bbsrNumber = args.size() > 3 ? args[3].toInt() : 1;
    const int isfpNumber = args.size() > 4 ? args[4].toInt() : 2;

    AppState state;
    QTextStream err(stderr);
    StreamDialogs dialogs(err);
    NoInstallationRecord registry;
    StartupContext context;
    // Both folders are taken under root's "bin": the program folder with a trailing slash, the
    // working folder without.
    context.programFolder = root + QStringLiteral("/bin/");
    context.workingDir = root + QStringLiteral("/bin");
    context.registry = &registry;
    TFrmMain window(state, dialogs, context);
    Ui::TFrmMain &ui = *window.ui();
    window.show();

    // The iSFP shot is taken first, before the switch click below.
    window.selectNode(window.catalogue().findByNumber(isfpNumber));
    grab(window, out + QStringLiteral("isfp.png"));

    window.BtnSFPSwitchClick();
    window.selectNode(window.catalogue().findByNumber(bbsrNumber));
    const char *tabs[] = {"bbsr-aufbau.png", "bbsr-textbloecke.png", "bbsr-vor-und-nachteile.png",
                          "bbsr-baukosten.png"};
    // Tab index i from 0 to 3 is saved under tabs[i], so the names must stay in the order of
    // PCPreview's tabs.
    for (int i = 0; i < 4; ++i) {
        ui.PCPreview->setCurrentIndex(i);
        grab(window, out + QLatin1String(tabs[i]));
    }
    const CatalogueTree &tree = window.catalogue();
    // custom.png is written only when a second top-level node exists and has children; the first
    // of those children is shown.
    if (tree.topLevelCount() > 1 && tree.topLevel(1)->hasChildren()) {
        window.selectNode(tree.topLevel(1)->children.front().get());
        grab(window, out + QStringLiteral("custom.png"));
    }
    return 0;
}

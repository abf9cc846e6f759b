/*
 * Parses the print options a script passes on the command line and lays them over the print
 * options the text base chose. takePrintOptionArguments runs first: it strips its three flags and
 * their values from the argument list, leaves the rest to the caller, and records each checked
 * value in a BatchPrintOptions. applyBatchPrintOptions then copies only the values that were set,
 * and batchPrintOptionsUsage gives help lines whose ranges match the bounds checked here.
 */
#include "generation/batchprintoptions.h"

#include "app/printoptions.h"

namespace {

constexpr int kSmallestFont = 4;
constexpr int kLargestFont = 72;

// The whole value as a number within [low, high]; nothing else counts.
std::optional<int> numberIn(const QString &value, int low, int high)
{
    // Surrounding blanks are accepted but nothing else: " 3 " gives 3, while "3pt", "2.0" or an
    // empty value fail toInt and give nullopt, as does any number outside the bounds.
    bool ok = false;
    const int n = value.trimmed().toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

} // namespace

bool takePrintOptionArguments(QStringList &arguments, BatchPrintOptions &options, QString &error)
{
    QStringList rest;
    // On failure the function returns before arguments is replaced, so the list stays whole, but
    // options may already hold values from flags before the bad one. A flag given twice keeps the
    // later value.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        const bool ours = a == u"--columns" || a == u"--content" || a == u"--font-size";
        if (!ours) {
            rest << a;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            error = QStringLiteral("Die Option %1 braucht einen Wert.").arg(a);
            return false;
        }
        // Advancing i consumes the value, so it never lands in rest, even if it looks like another
        // flag.
        const QString value = arguments[++i];
        if (a == u"--columns") {
            const auto columns = numberIn(value, 1, 2);
            if (!columns) {
                error = QStringLiteral("--columns muss 1 (einspaltig) oder 2 (zweispaltig) sein, nicht \"%1\".")
                            .arg(value);
                return false;
            }
            // The user counts columns from 1 and the layout index counts from 0, so --columns 2
            // gives layout 1.
            options.layout = *columns - 1;
        } else if (a == u"--content") {
            options.contentChoice = numberIn(value, 0, 3);
            if (!options.contentChoice) {
                error = QStringLiteral("--content muss 0, 1, 2 oder 3 sein, nicht \"%1\".").arg(value);
                return false;
            }
        } else {
            options.fontSize = numberIn(value, kSmallestFont, kLargestFont);
            if (!options.fontSize) {
                error = QStringLiteral("Die Schriftgröße muss eine ganze Zahl von %1 bis %2 Punkt sein, nicht \"%3\".")
                            .arg(kSmallestFont)
                            .arg(kLargestFont)
                            .arg(value);
                return false;
            }
        }
    }
    arguments = rest;
    return true;
}

void applyBatchPrintOptions(const BatchPrintOptions &given, PrintOptions &print)
{
    // Only a given layout triggers applyLayout. Content choice and font size are written after it,
    // so given values replace whatever it leaves in those fields.
    if (given.layout) {
        print.layout = *given.layout;
        applyLayout(print, print.layout);
    }
    if (given.contentChoice)
        print.contentChoice = *given.contentChoice;
    if (given.fontSize)
        print.fontSize = *given.fontSize;
}

QString batchPrintOptionsUsage()
{
    return QStringLiteral(
        "Druckoptionen der BBSR-Seiten (ohne Angabe gelten die Startwerte):\n"
        "  --columns 1|2    einspaltiges oder zweispaltiges Layout\n"
        "  --content 0|1|2|3  0 Komplettdruck mit allen Texten und Grafiken,\n"
        "                   1 außer Brand- und Schallschutzerläuterungen, 2 außer Baukosten,\n"
        "                   3 außer Brand-, Schallschutzerläuterungen und Baukosten\n"
        "  --font-size N    Schriftgröße in Punkt (4 bis 72)");
}

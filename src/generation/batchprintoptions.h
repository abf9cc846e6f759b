#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct PrintOptions;

// The print options a script may give brixtal-report: layout, content
// choice and font size. Unset options keep the print options' start values
// (those of the chosen text base).
struct BatchPrintOptions {
    std::optional<int> layout;        // --columns 1|2: 0 one column, 1 two columns
    std::optional<int> contentChoice; // --content 0..3
    std::optional<int> fontSize;      // --font-size 4..72 (points)
};

// Takes "--columns", "--content" and "--font-size" with their values out of
// arguments and checks them; the other arguments stay in order. On a bad or
// missing value returns false with a German message in error.
bool takePrintOptionArguments(QStringList &arguments, BatchPrintOptions &options, QString &error);

// Applies what was given on top of the options the text base chose.
void applyBatchPrintOptions(const BatchPrintOptions &given, PrintOptions &print);

// The lines of the usage text that describe these options.
QString batchPrintOptionsUsage();

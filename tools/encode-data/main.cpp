// Writes the encoded copy of a plain data directory (see app/encodeddatacopy.h).
#include "app/encodeddatacopy.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

// Exactly two arguments are expected besides the program name. The exit code is 2 for wrong usage,
// 1 when writeEncodedDataCopy fails and 0 otherwise; the message goes to stdout or stderr to
// match.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "Aufruf: brixtal-encode-data <Datenordner> <Zielordner>\n");
        return 2;
    }
    const EncodedCopyOutcome outcome = writeEncodedDataCopy(args[1], args[2]);
    std::fprintf(outcome.ok ? stdout : stderr, "%s\n", qPrintable(outcome.message));
    return outcome.ok ? 0 : 1;
}

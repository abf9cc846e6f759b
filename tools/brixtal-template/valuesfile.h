#pragma once

#include <QString>
#include <vector>

// A values file fills named components of a template, one line each:
//   Name = value
// Empty lines and lines starting with "#" are skipped. In a value, "\n"
// stands for a line break and "\\" for a backslash. What a value means
// depends on the component: a memo takes it as its text, a picture as its
// file (relative to the values file), a rich view as a bulleted list (one
// item per line), a band or any object "hidden"/"visible". "Name.size = 12"
// sets a memo's or rich view's font size; "Name.rtf = text.rtf" fills a
// rich view with an RTF document (relative to the values file).
struct ValueLine {
    QString name;
    QString property; // empty, "size" or "rtf"
    QString value;
    int lineNumber = 0;
};

struct ValuesFile {
    bool ok = false;
    QString error;
    QString path;   // the file, as given: messages name it
    QString folder; // where relative picture paths start
    std::vector<ValueLine> lines;
};

ValuesFile readValuesFile(const QString &path);

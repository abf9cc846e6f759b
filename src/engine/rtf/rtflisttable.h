#pragma once

#include <QByteArray>
#include <QString>
#include <QTextListFormat>

#include <vector>

// Word's list table for exported lists: every list of the prepared texts
// gets a definition of its own with nine levels and one override (\lsN),
// so that each list numbers from 1 and Word continues it on Enter.
namespace engine::rtf {

class ListTable {
public:
    // The \ls number (1-based) of the list identified by key; the style of
    // its first registration stays.
    int overrideFor(const void *key, QTextListFormat::Style style);
    // {\*\listtable ...}{\*\listoverridetable ...}, or nothing without lists.
    QByteArray rtf() const;

    // The label a bullet style shows; empty for numbered styles.
    static QString bulletOf(QTextListFormat::Style style);

private:
    struct List {
        const void *key;
        QTextListFormat::Style style;
    };
    std::vector<List> m_lists;
};

} // namespace engine::rtf

#pragma once

#include "engine/prepareddocument.h"

#include <QTreeWidget>

namespace engine {

// The document's outline as a tree: the entries of the PDF outline (title
// page, index, categories and their entries), nested the same way, with the
// page each begins on. Choosing an entry (click, or arrow keys and Enter)
// asks for its place.
class OutlineView : public QTreeWidget {
    Q_OBJECT
public:
    explicit OutlineView(const PreparedDocument &document, QWidget *parent = nullptr);

    bool isEmpty() const { return topLevelItemCount() == 0; }
    // The entry with a title (depth first), or null.
    QTreeWidgetItem *entryTitled(const QString &title) const;

signals:
    void placeChosen(int index, qreal y); // 0-based page, screen units from its top
};

} // namespace engine

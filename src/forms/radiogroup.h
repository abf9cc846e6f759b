#pragma once

#include <QButtonGroup>
#include <QList>
#include <QObject>

class QGroupBox;
class QRadioButton;

// A titled box of exclusive choices addressed by index, the way the print
// options are stored (0, 1, 2 ...). Nothing is selected until someone selects.
class RadioGroup : public QObject {
    Q_OBJECT
public:
    // items: the box's radio buttons, index 0 first.
    RadioGroup(QGroupBox *box, const QList<QRadioButton *> &items);

    QGroupBox *box() const { return m_box; }
    int count() const { return int(m_items.size()); }
    // -1 when nothing is selected.
    int itemIndex() const;
    // Selects an item; an index outside the items clears the selection.
    void setItemIndex(int index);
    // The widget is the box or lies inside it.
    bool contains(const QWidget *widget) const;

signals:
    // A different item is now selected, by the user or by setItemIndex.
    void selectionChanged(int index);

private:
    QGroupBox *m_box;
    QList<QRadioButton *> m_items;
    QButtonGroup m_buttons;
};

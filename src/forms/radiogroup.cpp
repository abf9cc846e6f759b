/*
 * Puts a group box's radio buttons into an exclusive QButtonGroup whose ids are the buttons'
 * positions, so the checked id is the item index.
 */
#include "forms/radiogroup.h"

#include <QGroupBox>
#include <QRadioButton>

RadioGroup::RadioGroup(QGroupBox *box, const QList<QRadioButton *> &items)
    : QObject(box), m_box(box), m_items(items)
{
    for (int i = 0; i < m_items.size(); ++i)
        m_buttons.addButton(m_items[i], i);
    connect(&m_buttons, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        // idToggled fires for the unchecked button as well; only the newly checked one is
        // reported, once for each change.
        if (checked)
            emit selectionChanged(id);
    });
}

int RadioGroup::itemIndex() const
{
    return m_buttons.checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (index >= 0 && index < count()) {
        m_items[index]->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its last checked button.
    if (QAbstractButton *checked = m_buttons.checkedButton()) {
        // Exclusivity is switched off just for this call and on again, so the group stays
        // exclusive afterwards.
        m_buttons.setExclusive(false);
        checked->setChecked(false);
        m_buttons.setExclusive(true);
    }
}

bool RadioGroup::contains(const QWidget *widget) const
{
    // A null widget gives false.
    return widget && (widget == m_box || m_box->isAncestorOf(widget));
}

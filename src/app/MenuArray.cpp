#include "app/MenuArray.h"

#include <QAction>
#include <QMenu>

#include "frame/PeloramaError.h"

MenuArray::MenuArray(QMenu* menu, const QList<Item>& items) : m_menu(menu) {
    for (const Item& item : items) {
        QAction* action = nullptr;
        if (item.caption == QLatin1String("-")) {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(item.caption);
            if (!item.shortcut.isEmpty()) action->setShortcut(QKeySequence(item.shortcut));
            action->setCheckable(item.checkable);
        }
        action->setObjectName(menu->objectName() + QLatin1Char('_') + QString::number(item.index));
        m_items.insert(item.index, action);
    }
}

QAction* MenuArray::operator()(int index) const {
    QAction* action = m_items.value(index);
    if (!action)
        throw PeloramaError(
            340, m_menu ? m_menu->objectName() : QStringLiteral("MenuArray"),
            QStringLiteral("L'élément de groupe de contrôles %1 n'existe pas").arg(index));
    return action;
}

QAction* MenuArray::title() const {
    return m_menu->menuAction();
}

bool MenuArray::reachable() const {
    return title()->isVisible() && title()->isEnabled();
}

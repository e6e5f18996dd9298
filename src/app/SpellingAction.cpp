#include "app/SpellingAction.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

#include "app/SlideNavigator.h"
#include "app/general.h"
#include "editor/frmSpelling.h"
#include "frame/MessageBoxes.h"
#include "frame/Trace.h"
#include "richtext/SpellCheck.h"

SpellingAction::SpellingAction(QMainWindow& window, QAction& item, SlideNavigator& navigator,
                               DialogRunner runDialog)
    : QObject(&window),
      m_window(window),
      m_item(item),
      m_navigator(navigator),
      m_runDialog(std::move(runDialog)) {
    // Menus show only the tool tips set on purpose: this one says why the item is grey.
    if (QMenu* menu = qobject_cast<QMenu*>(item.parent())) menu->setToolTipsVisible(true);
    updateItem();
    connect(&SpellCheck::instance(), &SpellCheck::changed, this, &SpellingAction::updateItem);
    if (!SpellCheck::checker().available()) {
        // Said once, then the bar goes: nothing else of the window changes.
        QStatusBar* bar = window.statusBar();
        bar->setObjectName(QStringLiteral("StatusBar"));
        connect(bar, &QStatusBar::messageChanged, bar, [bar](const QString& message) {
            if (message.isEmpty()) bar->hide();
        });
        bar->showMessage(SpellCheck::unavailableMessage(), 30000);
    }
}

void SpellingAction::updateItem() {
    const bool available = SpellCheck::checker().available();
    m_item.setEnabled(available);
    m_item.setToolTip(available ? QString() : SpellCheck::unavailableMessage());
}

void SpellingAction::run() {
    Trace trace;
    Tour* tour = currentTour();
    SpellChecker& checker = SpellCheck::checker();
    if (!tour || !checker.available()) return;
    frmSpelling dialog(*tour, checker, &m_window);
    connect(&dialog, &frmSpelling::showSlide, &m_navigator,
            [this](const QString& key) { m_navigator.goTo(key); });
    if (dialog.start()) m_runDialog(dialog);
    if (dialog.finished())
        MessageBoxes::ask(frmSpelling::endMessage(), MessageBoxes::Buttons::Ok,
                          MessageBoxes::Icon::Information);
}

#pragma once

#include <QObject>
#include <functional>

class QAction;
class QDialog;
class QMainWindow;
class SlideNavigator;

// "Outils › Vérifier l'orthographe": runs the spelling dialog over the current tour,
// showing each word's slide, and says when the walk is over. Without a French dictionary
// the item is greyed, its tool tip and the status bar (once) saying why.
class SpellingAction : public QObject {
    Q_OBJECT
  public:
    using DialogRunner = std::function<void(QDialog&)>;

    SpellingAction(QMainWindow& window, QAction& item, SlideNavigator& navigator,
                   DialogRunner runDialog);

    void run();

  private:
    void updateItem();

    QMainWindow& m_window;
    QAction& m_item;
    SlideNavigator& m_navigator;
    DialogRunner m_runDialog;
};

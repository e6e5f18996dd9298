#pragma once

#include <QMap>

#include "app/MenuArray.h"

class QAction;
class QMenu;
class QMenuBar;

// The main window's menu bar: the titles (mnu_bar 0, 1, 2, 3, 4, 99) and the six item
// arrays with their captions, accelerators and shortcuts, plus "&Édition" after
// "&Fichier" with undo and redo. Commands are wired by the window.
class MainMenus {
  public:
    explicit MainMenus(QMenuBar* menuBar);

    // A title by its index; error 340 for another index.
    QAction* bar(int index) const;

    MenuArray file;
    MenuArray dia;
    MenuArray tools;
    MenuArray tour;
    MenuArray aff;
    MenuArray help;
    // "&Édition": "&Annuler" (Ctrl+Z) and "&Rétablir" (Ctrl+Y, Ctrl+Shift+Z), whose
    // captions the window completes with the command they undo or redo.
    QMenu* edit = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;

  private:
    MenuArray add(QMenuBar* menuBar, int barIndex, const QString& title, const char* name,
                  const QList<MenuArray::Item>& items);

    QMap<int, QAction*> m_bar;
};

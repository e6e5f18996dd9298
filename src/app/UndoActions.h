#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QWidget;
class Tour;

// "&Annuler" and "&Rétablir", in the "&Édition" menu and on the top toolbar: they undo
// and redo the followed tour's commands, are enabled as its undo stack allows and name
// what they would undo ("&Annuler la suppression de la vue"). The window's mark of
// unsaved changes follows the stack's saved state. In execution mode all of it is off.
class UndoActions : public QObject {
    Q_OBJECT
  public:
    struct Items {
        QAction* undoItem;
        QAction* redoItem;
        QAction* undoButton;
        QAction* redoButton;
        // The title of the "&Édition" menu.
        QAction* menuTitle;
    };

    UndoActions(Items items, QWidget& window, std::function<bool()> inDesignMode,
                QObject* parent = nullptr);

    // Follows that tour's undo stack (nullptr: none).
    void setTour(Tour* tour);

    void undo();
    void redo();
    // Brings the items in line with the stack and the window's mode.
    void update();

  private:
    Items m_items;
    QWidget& m_window;
    std::function<bool()> m_inDesignMode;
    QPointer<Tour> m_tour;
};

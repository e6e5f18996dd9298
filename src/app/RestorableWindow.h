#pragma once

class DockPane;
class QAction;
class QWidget;

// What the window's saved state reads from the main window and puts back into it: the
// window itself, its three panes, the display items of the "Affichage" menu, and the
// refresh that follows. The main window implements it; the state knows nothing else.
class RestorableWindow {
  public:
    virtual QWidget& windowWidget() = 0;
    virtual const QWidget& windowWidget() const = 0;
    virtual DockPane* DockPaneLeft() const = 0;
    virtual DockPane* DockPaneRight() const = 0;
    virtual DockPane* DockPaneBottom() const = 0;
    virtual QAction* mnu_aff(int index) const = 0;
    virtual void UpdateControls() = 0;

  protected:
    ~RestorableWindow() = default;
};

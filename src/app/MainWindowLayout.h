#pragma once

#include <functional>

class DockPane;
class QSlider;
class QSpinBox;
class QToolBar;
class QWidget;
class SlideViewer;
class ThumbViewer;

// Places the main window's parts in its client area: the bottom pane across the
// bottom, the side panes above it ("Textes" beside the right one), the slide viewer
// between them; inside the panes the thumbnail strip, the play toolbar, the slider and
// its spin box. In execution mode the side panes give their room to the viewer.
class MainWindowLayout {
  public:
    struct Parts {
        QWidget* client;
        DockPane* paneLeft;
        DockPane* paneRight;
        DockPane* paneBottom;
        SlideViewer* viewer;
        ThumbViewer* thumbs;
        QToolBar* play;
        QSlider* slider;
        QSpinBox* upDown;
        // "Textes", between the viewer and the right pane.
        DockPane* paneTexts;
    };

    // Pane limits in pixels.
    static constexpr int LeftMin = 40, LeftMax = 496, LeftStart = 40;
    static constexpr int RightMin = 144, RightMax = 473, RightStart = 190;
    static constexpr int BottomMin = 17, BottomMax = 541, BottomStart = 56;
    // The contents of the panes start below their captions.
    static constexpr int PaneContentTop = 18;

    MainWindowLayout(const Parts& parts, std::function<bool()> inDesignMode);

    // The whole client area.
    void layOut();
    // The right pane's strip, then the rest.
    void layOutRightPane();
    // The bottom pane's toolbar, slider and spin box.
    void layOutBottomPane();

  private:
    Parts m_parts;
    std::function<bool()> m_inDesignMode;
    bool m_layingOut = false;
};

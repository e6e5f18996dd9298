#pragma once

#include "editor/SlideRectangle.h"

// One link, highlight or hidden area of the shown slide. In design mode it is a dashed
// frame that moves and resizes like the balloon; its menu edits or deletes it. Outside
// design mode only links show, as invisible hot spots: a thin outline on hover or focus,
// the pointing hand, Tab to reach them, Enter, Space or a click to follow them.
class SlideMarkCtrl : public SlideRectangle {
    Q_OBJECT
  public:
    enum class Kind { Link, Highlight, HiddenArea };

    SlideMarkCtrl(Kind kind, int index, QWidget* parent);

    Kind kind() const { return m_kind; }
    // Its place in its list on the slide.
    int index() const { return m_index; }

    QMenu* buildContextMenu() override;

  signals:
    void editRequested();
    void deleteRequested();
    // A link followed outside design mode.
    void activated();

  protected:
    int minimumSide() const override { return MinimumMarkSide; }
    void designModeChanged() override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Hovering and focus show or hide the hot spot's outline.
    bool event(QEvent* event) override;

  private:
    static constexpr int MinimumMarkSide = 8;
    bool isHotSpot() const { return !DesignMode() && m_kind == Kind::Link; }

    Kind m_kind;
    int m_index;
};

#pragma once

#include <QObject>
#include <functional>

class QSlider;
class QSpinBox;
class Slide;
class SlideNavigator;

// The slider of the "Commandes" pane and its spin box, bound to the navigator: both show
// the current slide's number over the tour's slides, and moving either one moves the
// navigator. With fewer than two slides both run 0..1, standing on 1 for a single slide.
class SlidePositionControls : public QObject {
    Q_OBJECT
  public:
    // `spinBoxWidthChanged` is told when the last slide's number needs another width.
    SlidePositionControls(SlideNavigator& navigator, QSlider& slider, QSpinBox& spinBox,
                          std::function<void()> spinBoxWidthChanged, QObject* parent = nullptr);

  private:
    void show(Slide* current, int position);

    SlideNavigator& m_navigator;
    QSlider& m_slider;
    QSpinBox& m_spinBox;
    std::function<void()> m_spinBoxWidthChanged;
};

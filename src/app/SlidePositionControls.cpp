#include "app/SlidePositionControls.h"

#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include "app/SlideNavigator.h"
#include "model/Slide.h"

SlidePositionControls::SlidePositionControls(SlideNavigator& navigator, QSlider& slider,
                                             QSpinBox& spinBox,
                                             std::function<void()> spinBoxWidthChanged,
                                             QObject* parent)
    : QObject(parent),
      m_navigator(navigator),
      m_slider(slider),
      m_spinBox(spinBox),
      m_spinBoxWidthChanged(std::move(spinBoxWidthChanged)) {
    m_slider.setRange(0, 1);
    m_slider.setValue(0);
    m_spinBox.setRange(0, 1);
    const auto goTo = [this](int value) { m_navigator.goTo(value); };
    connect(&m_slider, &QSlider::valueChanged, this, goTo);
    connect(&m_spinBox, &QSpinBox::valueChanged, this, goTo);
    connect(&m_navigator, &SlideNavigator::currentChanged, this, &SlidePositionControls::show);
}

void SlidePositionControls::show(Slide*, int position) {
    const int n = m_navigator.count();
    {
        // Set from the navigator, not the author: nothing to send back.
        const QSignalBlocker sliderBlocker(m_slider);
        const QSignalBlocker spinBoxBlocker(m_spinBox);
        const int low = n >= 2 ? 1 : 0;
        const int high = std::max(n, 1);
        m_slider.setRange(low, high);
        m_spinBox.setRange(low, high);
        m_slider.setValue(position);
        m_spinBox.setValue(position);
    }
    // The spin box grows with the number of digits of the last slide.
    if (m_spinBoxWidthChanged && m_spinBox.width() != m_spinBox.sizeHint().width())
        m_spinBoxWidthChanged();
}

#include "editor/DisplayTimeDialog.h"

#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "editor/OkCancelButtons.h"
#include "model/SlideExtras.h"

namespace {
// What the spin box offers when the slide has no fixed time yet.
constexpr double DefaultSeconds = 5.0;
}  // namespace

DisplayTimeDialog::DisplayTimeDialog(std::optional<int> ms, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Durée de la vue"));

    m_automatic = new QRadioButton(QStringLiteral("Automatique"), this);
    m_automatic->setObjectName(QStringLiteral("automatic"));
    m_fixed = new QRadioButton(QStringLiteral("Durée fixe :"), this);
    m_fixed->setObjectName(QStringLiteral("fixed"));
    m_seconds = new QDoubleSpinBox(this);
    m_seconds->setObjectName(QStringLiteral("seconds"));
    // Seconds are written with a decimal comma whatever the system's language.
    m_seconds->setLocale(QLocale(QLocale::French, QLocale::France));
    m_seconds->setDecimals(1);
    m_seconds->setRange(SlideExtras::MinDisplayTime / 1000.0, SlideExtras::MaxDisplayTime / 1000.0);
    m_seconds->setSingleStep(0.5);
    m_seconds->setSuffix(QStringLiteral(" s"));

    auto* choices = new QGridLayout;
    choices->addWidget(m_automatic, 0, 0, 1, 2);
    choices->addWidget(m_fixed, 1, 0);
    choices->addWidget(m_seconds, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(OkCancelButtons::add(this));

    if (ms) m_initial = std::clamp(*ms, SlideExtras::MinDisplayTime, SlideExtras::MaxDisplayTime);
    m_seconds->setValue(m_initial ? *m_initial / 1000.0 : DefaultSeconds);
    m_shownInitially = m_seconds->value();
    (ms ? m_fixed : m_automatic)->setChecked(true);
    m_seconds->setEnabled(m_fixed->isChecked());
    connect(m_fixed, &QRadioButton::toggled, m_seconds, &QWidget::setEnabled);
}

std::optional<int> DisplayTimeDialog::displayTime() const {
    if (!m_fixed->isChecked()) return std::nullopt;
    // A time finer than the tenths shown comes back as it was unless the author changed it.
    if (m_initial && m_seconds->value() == m_shownInitially) return m_initial;
    const int ms = int(std::lround(m_seconds->value() * 1000));
    return std::clamp(ms, SlideExtras::MinDisplayTime, SlideExtras::MaxDisplayTime);
}

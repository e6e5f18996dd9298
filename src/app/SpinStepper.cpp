#include "app/SpinStepper.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {
// Enough digits for any screen; longer input is refused as it is typed.
constexpr int MaxDigits = 6;

bool allDigits(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}
}  // namespace

SpinStepper::SpinStepper(std::shared_ptr<int> changeCounter, QWidget* parent)
    : QSpinBox(parent), m_changes(std::move(changeCounter)) {
    setSingleStep(1);
    setAlignment(Qt::AlignCenter);
    // A typed number counts once it is complete, not at each of its digits.
    setKeyboardTracking(false);
    setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    connect(this, &QSpinBox::valueChanged, this, &SpinStepper::countChange);
}

void SpinStepper::restartRun() {
    *m_changes = 0;
    setSingleStep(1);
}

void SpinStepper::countChange() {
    ++*m_changes;
    if (*m_changes >= SlowChanges) setSingleStep(FastStep);
}

void SpinStepper::mousePressEvent(QMouseEvent* event) {
    // Before the press steps the value, so that its first change is a step of 1.
    if (event->button() == Qt::LeftButton) restartRun();
    QSpinBox::mousePressEvent(event);
}

void SpinStepper::keyPressEvent(QKeyEvent* event) {
    const bool arrowKey = event->key() == Qt::Key_Up || event->key() == Qt::Key_Down ||
                          event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown;
    if (arrowKey && !event->isAutoRepeat()) restartRun();
    QSpinBox::keyPressEvent(event);
}

QValidator::State SpinStepper::validate(QString& text, int&) const {
    const QString typed = text.trimmed();
    if (typed.size() > MaxDigits || !allDigits(typed)) return QValidator::Invalid;
    // Out of range, or not yet written plainly ("", "0640"): fixup() settles it when
    // the number is taken.
    const int number = typed.toInt();
    if (typed.isEmpty() || QString::number(number) != typed || number < minimum() ||
        number > maximum())
        return QValidator::Intermediate;
    return QValidator::Acceptable;
}

void SpinStepper::fixup(QString& text) const {
    const QString typed = text.trimmed();
    if (typed.isEmpty() || !allDigits(typed)) {
        text = QString::number(value());
        return;
    }
    text =
        QString::number(std::clamp(typed.toLongLong(), qlonglong(minimum()), qlonglong(maximum())));
}

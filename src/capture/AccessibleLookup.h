#pragma once

#include <QObject>
#include <QPoint>
#include <QString>
#include <chrono>
#include <optional>

#include "capture/AccessibleRole.h"

// What the desktop said lies under a screen point.
struct AccessibleHit {
    AccessibleRole role = AccessibleRole::Other;
    QString name;  // as given, bounded in length; empty when nothing there has a name
    QPoint point;  // the screen point asked about
    std::chrono::steady_clock::time_point time;  // when the answer came

    // The balloon's proposed text; empty when there is nothing to say.
    QString sentence() const;
};

// Asks the desktop's accessibility service what is under the pointer, so that a capture
// can propose a step written from what was clicked. The caller reports the pointer as it
// moves; the question is asked elsewhere once the pointer rests, and the last answer kept,
// so that a menu which closes on the click is still named at the press. Nothing here ever
// waits for the desktop.
class AccessibleLookup : public QObject {
    Q_OBJECT
  public:
    // How long the pointer stays still before the question is asked.
    static constexpr std::chrono::milliseconds RestDelay{100};

    using QObject::QObject;

    // Whether the desktop's accessibility answers at all; false until it has.
    virtual bool available() const = 0;
    // The pointer is at `screenPoint` (call on every move): after RestDelay without a new
    // point, what lies there is looked up.
    virtual void pointerRested(QPoint screenPoint) = 0;
    // The answer to the last look-up done, if any.
    virtual std::optional<AccessibleHit> latest() const = 0;

  signals:
    void availabilityChanged(bool available);
    void answered(const AccessibleHit& hit);
};

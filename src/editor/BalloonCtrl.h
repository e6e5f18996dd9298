#pragma once

#include <QPoint>
#include <array>

#include "editor/TextAnnotationCtrl.h"

class BalloonShape;

// A slide's speech balloon: a body with cut corners and an arrow leaving one corner,
// holding the rich text. Its window is clipped to the outline (plus the grip's square in
// design mode), so the slide shows through everywhere else.
class BalloonCtrl : public TextAnnotationCtrl {
    Q_OBJECT
    Q_PROPERTY(qint32 ArrowPosition READ ArrowPosition WRITE setArrowPosition)
    Q_PROPERTY(qint32 ArrowSize READ ArrowSize WRITE setArrowSize)
    Q_PROPERTY(qint32 AngleSize READ AngleSize WRITE setAngleSize)

  public:
    static constexpr qint32 DefaultBackColor = 0x0080FFFF;  // light yellow
    // The arrow sizes the menu offers: "Petite", "Moyenne", "Grande".
    static constexpr std::array<qint32, 3> ArrowSizes{9, 18, 36};

    explicit BalloonCtrl(QWidget* parent = nullptr);

    // Writing these raises no event.
    qint32 ArrowPosition() const { return m_arrowPosition; }
    // 0 "Nord-Ouest", 1 "Nord-Est", 2 "Sud-Est", 3 "Sud-Ouest"; any other value is taken
    // as 0.
    void setArrowPosition(qint32 position);
    qint32 ArrowSize() const { return m_arrowSize; }
    // Beyond the largest size offered, the arrow is that size.
    void setArrowSize(qint32 size);
    qint32 AngleSize() const { return m_angleSize; }
    void setAngleSize(qint32 size);

    // The text area is as high as the balloon less the arrow's band and two margins.
    int heightForText() const override;

    // The outline as last laid out: ten points, the last repeating the first.
    const std::array<QPoint, 10>& outline() const { return m_outline; }

  signals:
    void ArrowChanged(qint32 ap, qint32 szArr);

  protected:
    QRect gripRect() const override;
    QRect textArea() const override;
    QPoint overflowMarkAt() const override;
    // The arrow's position and size, with check marks for the current arrow.
    void addOwnEntries(QMenu& menu) override;
    void layOut() override;
    void designModeChanged() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    BalloonShape shape() const;

    std::array<QPoint, 10> m_outline{};
    qint32 m_arrowPosition = 0;
    qint32 m_arrowSize = 18;
    qint32 m_angleSize = 6;
};

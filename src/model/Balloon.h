#pragma once

#include "model/TextAnnotation.h"

// The speech balloon of a slide: a text annotation with an arrow at one corner.
class Balloon : public TextAnnotation {
    Q_OBJECT
  public:
    enum ArrowPosition : qint32 { NorthWest = 0, NorthEast = 1, SouthEast = 2, SouthWest = 3 };
    enum ArrowLength : qint32 { Small = 9, Medium = 18, Large = 36 };

    // Everything the author sets on a balloon, as one value: what a copy to another slide
    // carries and what an undo puts back.
    struct State {
        qint32 x = 0;
        qint32 y = 0;
        qint32 width = 100;
        qint32 height = 80;
        qint32 arrowPos = SouthEast;
        qint32 arrowSize = Medium;
        QString rtfText;
        qint32 color = 0xFFFFFF;
        bool visible = false;
        bool operator==(const State&) const = default;
    };

    Balloon();
    // A balloon not on any slide yet.
    explicit Balloon(const State& state);

    State state() const;

    qint32 BalWidth() const { return width(); }
    qint32 BalHeight() const { return height(); }
    qint32 ArrowPos() const { return m_arrowPos; }
    qint32 ArrowSize() const { return m_arrowSize; }

  signals:
    void ArrowPosChanged(qint32 value);
    void ArrowSizeChanged(qint32 value);

  private:
    friend class SlideEdits;
    friend class TourBuilder;

    void setState(const State& state);
    void setArrowPos(qint32 v);
    void setArrowSize(qint32 v);

    qint32 m_arrowPos = SouthEast;
    qint32 m_arrowSize = Medium;
};

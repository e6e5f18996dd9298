#pragma once

#include <QObject>
#include <QString>

// The speech balloon of a slide. Every setter announces its change, even an unchanged
// value, before it returns.
class Balloon : public QObject {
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

    using QObject::QObject;

    State state() const;
    void setState(const State& state);

    qint32 x() const { return m_x; }
    qint32 y() const { return m_y; }
    qint32 BalWidth() const { return m_width; }
    qint32 BalHeight() const { return m_height; }
    qint32 ArrowPos() const { return m_arrowPos; }
    qint32 ArrowSize() const { return m_arrowSize; }
    const QString& rtfText() const { return m_rtfText; }
    qint32 color() const { return m_color; }
    bool visible() const { return m_visible; }

    void setX(qint32 v);
    void setY(qint32 v);
    void setBalWidth(qint32 v);
    void setBalHeight(qint32 v);
    void setArrowPos(qint32 v);
    void setArrowSize(qint32 v);
    void setRtfText(const QString& v);
    void setColor(qint32 v);
    void setVisible(bool v);

  signals:
    void VisibilityChanged(bool v);
    void PositionChanged(qint32 x, qint32 y);
    void SizeChanged(qint32 w, qint32 h);
    void ColorChanged(qint32 c);
    void ArrowPosChanged(qint32 value);
    void ArrowSizeChanged(qint32 value);
    void RTFTextChanged(const QString& strRTF);

  private:
    qint32 m_x = 0;
    qint32 m_y = 0;
    qint32 m_width = 100;
    qint32 m_height = 80;
    qint32 m_arrowPos = SouthEast;
    qint32 m_arrowSize = Medium;
    QString m_rtfText;
    qint32 m_color = 0xFFFFFF;
    bool m_visible = false;
};

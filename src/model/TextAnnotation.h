#pragma once

#include <QObject>
#include <QRect>
#include <QString>

#include "model/RecordOwner.h"

class SlideEdits;
class TourBuilder;

// What a balloon and a note share: a rich text in a coloured box placed on the slide,
// shown or not. Only the tour's commands and the builder of a new tour change it; every
// change is announced, even to an unchanged value, before the setter returns.
class TextAnnotation : public QObject {
    Q_OBJECT
  public:
    qint32 x() const { return m_x; }
    qint32 y() const { return m_y; }
    qint32 width() const { return m_width; }
    qint32 height() const { return m_height; }
    QRect geometry() const { return {m_x, m_y, m_width, m_height}; }
    const QString& rtfText() const { return m_rtfText; }
    qint32 color() const { return m_color; }
    bool visible() const { return m_visible; }

  signals:
    void VisibilityChanged(bool v);
    void PositionChanged(qint32 x, qint32 y);
    void SizeChanged(qint32 w, qint32 h);
    void ColorChanged(qint32 c);
    void RTFTextChanged(const QString& strRTF);

  protected:
    TextAnnotation(qint32 x, qint32 y, qint32 width, qint32 height);
    void tellOwner(bool text) const {
        if (m_owner) m_owner->recordChanged(text);
    }

    void setX(qint32 v);
    void setY(qint32 v);
    void setWidth(qint32 v);
    void setHeight(qint32 v);
    void setRtfText(const QString& v);
    void setColor(qint32 v);
    void setVisible(bool v);

  private:
    friend class SlideEdits;
    friend class TourBuilder;
    friend class Slide;

    RecordOwner* m_owner = nullptr;  // the slide holding the record, which outlives it
    qint32 m_x;
    qint32 m_y;
    qint32 m_width;
    qint32 m_height;
    QString m_rtfText;
    qint32 m_color = 0xFFFFFF;
    bool m_visible = false;
};

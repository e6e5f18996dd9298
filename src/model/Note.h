#pragma once

#include <QObject>
#include <QString>

// The note of a slide. Every setter announces its change before it returns.
class Note : public QObject {
    Q_OBJECT
  public:
    // Everything the author sets on a note, as one value.
    struct State {
        qint32 x = 200;
        qint32 y = 50;
        qint32 width = 100;
        qint32 height = 80;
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
    qint32 noteWidth() const { return m_width; }
    qint32 noteHeight() const { return m_height; }
    const QString& rtfText() const { return m_rtfText; }
    qint32 color() const { return m_color; }
    bool visible() const { return m_visible; }

    void setX(qint32 v);
    void setY(qint32 v);
    void setNoteWidth(qint32 v);
    void setNoteHeight(qint32 v);
    void setRtfText(const QString& v);
    void setColor(qint32 v);
    void setVisible(bool v);

  signals:
    void VisibilityChanged(bool v);
    void PositionChanged(qint32 x, qint32 y);
    void SizeChanged(qint32 w, qint32 h);
    void ColorChanged(qint32 c);
    void RTFTextChanged(const QString& strRTF);

  private:
    qint32 m_x = 200;
    qint32 m_y = 50;
    qint32 m_width = 100;
    qint32 m_height = 80;
    QString m_rtfText;
    qint32 m_color = 0xFFFFFF;
    bool m_visible = false;
};

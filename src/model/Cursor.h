#pragma once

#include <QObject>
#include <QString>

#include "model/RecordOwner.h"

class ReplaceCursorCommand;
class SlideEdits;
class TourBuilder;

// The mouse cursor drawn on a slide. (x, y) is the hot spot's place on the slide; the
// image is drawn with its top-left corner at (x - xHot, y - yHot). Only the tour's
// commands and the builder of a new tour change it.
class Cursor : public QObject {
    Q_OBJECT
  public:
    // A cursor as one value: what a copy to another slide carries and an undo puts back.
    struct State {
        QString key;
        qint32 x = 0;
        qint32 y = 0;
        qint32 xHot = 0;
        qint32 yHot = 0;
        bool visible = true;
        bool operator==(const State&) const = default;
    };

    Cursor() = default;
    // A cursor not on any slide yet.
    explicit Cursor(const State& state) { setState(state); }

    State state() const { return {m_cursorKey, m_x, m_y, m_xHot, m_yHot, m_visible}; }

    qint32 x() const { return m_x; }
    qint32 y() const { return m_y; }
    qint32 xHot() const { return m_xHot; }
    qint32 yHot() const { return m_yHot; }
    bool visible() const { return m_visible; }
    const QString& cursorKey() const { return m_cursorKey; }

  signals:
    void VisibilityChanged(bool v);
    void PositionChanged(qint32 x, qint32 y);

  private:
    friend class ReplaceCursorCommand;
    friend class SlideEdits;
    friend class TourBuilder;
    friend class Slide;

    void setState(const State& state);
    void setX(qint32 v);
    void setY(qint32 v);
    void setVisible(bool v);
    // The hot spot and the image key change nothing that is shown on their own.
    void setXHot(qint32 v) { m_xHot = v; }
    void setYHot(qint32 v) { m_yHot = v; }
    void setCursorKey(const QString& v) { m_cursorKey = v; }

    void tellOwner() const {
        if (m_owner) m_owner->recordChanged(false);
    }

    RecordOwner* m_owner = nullptr;  // the slide holding the cursor, which outlives it
    qint32 m_x = 0;
    qint32 m_y = 0;
    qint32 m_xHot = 0;
    qint32 m_yHot = 0;
    bool m_visible = false;
    QString m_cursorKey;
};

#include "model/Cursor.h"

void Cursor::setX(qint32 v) {
    m_x = v;
    emit PositionChanged(m_x, m_y);
    tellOwner();
}
void Cursor::setY(qint32 v) {
    m_y = v;
    emit PositionChanged(m_x, m_y);
    tellOwner();
}
void Cursor::setVisible(bool v) {
    m_visible = v;
    emit VisibilityChanged(v);
    tellOwner();
}

void Cursor::setState(const State& state) {
    m_cursorKey = state.key;
    m_xHot = state.xHot;
    m_yHot = state.yHot;
    setVisible(state.visible);
    setX(state.x);
    setY(state.y);
}

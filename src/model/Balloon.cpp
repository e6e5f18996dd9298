#include "model/Balloon.h"

void Balloon::setX(qint32 v) {
    m_x = v;
    emit PositionChanged(m_x, m_y);
}
void Balloon::setY(qint32 v) {
    m_y = v;
    emit PositionChanged(m_x, m_y);
}
void Balloon::setBalWidth(qint32 v) {
    m_width = v;
    emit SizeChanged(m_width, m_height);
}
void Balloon::setBalHeight(qint32 v) {
    m_height = v;
    emit SizeChanged(m_width, m_height);
}
void Balloon::setArrowPos(qint32 v) {
    m_arrowPos = v;
    emit ArrowPosChanged(v);
}
void Balloon::setArrowSize(qint32 v) {
    m_arrowSize = v;
    emit ArrowSizeChanged(v);
}
void Balloon::setRtfText(const QString& v) {
    m_rtfText = v;
    emit RTFTextChanged(v);
}
void Balloon::setColor(qint32 v) {
    m_color = v;
    emit ColorChanged(v);
}
void Balloon::setVisible(bool v) {
    m_visible = v;
    emit VisibilityChanged(v);
}

Balloon::State Balloon::state() const {
    return {m_x, m_y, m_width, m_height, m_arrowPos, m_arrowSize, m_rtfText, m_color, m_visible};
}

void Balloon::setState(const State& state) {
    setArrowPos(state.arrowPos);
    setArrowSize(state.arrowSize);
    setBalHeight(state.height);
    setBalWidth(state.width);
    setColor(state.color);
    setRtfText(state.rtfText);
    setVisible(state.visible);
    setX(state.x);
    setY(state.y);
}

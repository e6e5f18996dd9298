#include "model/Note.h"

void Note::setX(qint32 v) {
    m_x = v;
    emit PositionChanged(m_x, m_y);
}
void Note::setY(qint32 v) {
    m_y = v;
    emit PositionChanged(m_x, m_y);
}
void Note::setNoteWidth(qint32 v) {
    m_width = v;
    emit SizeChanged(m_width, m_height);
}
void Note::setNoteHeight(qint32 v) {
    m_height = v;
    emit SizeChanged(m_width, m_height);
}
void Note::setRtfText(const QString& v) {
    m_rtfText = v;
    emit RTFTextChanged(v);
}
void Note::setColor(qint32 v) {
    m_color = v;
    emit ColorChanged(v);
}
void Note::setVisible(bool v) {
    m_visible = v;
    emit VisibilityChanged(v);
}

Note::State Note::state() const {
    return {m_x, m_y, m_width, m_height, m_rtfText, m_color, m_visible};
}

void Note::setState(const State& state) {
    setNoteHeight(state.height);
    setNoteWidth(state.width);
    setColor(state.color);
    setRtfText(state.rtfText);
    setVisible(state.visible);
    setX(state.x);
    setY(state.y);
}

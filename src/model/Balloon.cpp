#include "model/Balloon.h"

Balloon::Balloon() : TextAnnotation(0, 0, 100, 80) {}

Balloon::Balloon(const State& state) : Balloon() {
    setState(state);
}

void Balloon::setArrowPos(qint32 v) {
    m_arrowPos = v;
    emit ArrowPosChanged(v);
    tellOwner(false);
}

void Balloon::setArrowSize(qint32 v) {
    m_arrowSize = v;
    emit ArrowSizeChanged(v);
    tellOwner(false);
}

Balloon::State Balloon::state() const {
    return {x(), y(), width(), height(), m_arrowPos, m_arrowSize, rtfText(), color(), visible()};
}

void Balloon::setState(const State& state) {
    setArrowPos(state.arrowPos);
    setArrowSize(state.arrowSize);
    setHeight(state.height);
    setWidth(state.width);
    setColor(state.color);
    setRtfText(state.rtfText);
    setVisible(state.visible);
    setX(state.x);
    setY(state.y);
}

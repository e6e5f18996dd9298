#include "model/Note.h"

Note::Note() : TextAnnotation(200, 50, 100, 80) {}

Note::Note(const State& state) : Note() {
    setState(state);
}

Note::State Note::state() const {
    return {x(), y(), width(), height(), rtfText(), color(), visible()};
}

void Note::setState(const State& state) {
    setHeight(state.height);
    setWidth(state.width);
    setColor(state.color);
    setRtfText(state.rtfText);
    setVisible(state.visible);
    setX(state.x);
    setY(state.y);
}

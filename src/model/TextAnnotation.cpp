#include "model/TextAnnotation.h"

TextAnnotation::TextAnnotation(qint32 x, qint32 y, qint32 width, qint32 height)
    : m_x(x), m_y(y), m_width(width), m_height(height) {}

void TextAnnotation::setX(qint32 v) {
    m_x = v;
    emit PositionChanged(m_x, m_y);
    tellOwner(false);
}

void TextAnnotation::setY(qint32 v) {
    m_y = v;
    emit PositionChanged(m_x, m_y);
    tellOwner(false);
}

void TextAnnotation::setWidth(qint32 v) {
    m_width = v;
    emit SizeChanged(m_width, m_height);
    tellOwner(false);
}

void TextAnnotation::setHeight(qint32 v) {
    m_height = v;
    emit SizeChanged(m_width, m_height);
    tellOwner(false);
}

void TextAnnotation::setRtfText(const QString& v) {
    m_rtfText = v;
    emit RTFTextChanged(v);
    tellOwner(true);
}

void TextAnnotation::setColor(qint32 v) {
    m_color = v;
    emit ColorChanged(v);
    tellOwner(false);
}

void TextAnnotation::setVisible(bool v) {
    m_visible = v;
    emit VisibilityChanged(v);
    tellOwner(false);
}

#include "export/PlaybackFrameRenderer.h"

#include <QPainter>

#include "export/SlideAnnotationRenderer.h"
#include "export/SlideImageWriter.h"
#include "model/Tour.h"

PlaybackFrameRenderer::PlaybackFrameRenderer(const Tour& tour, const PlaybackTimeline& timeline,
                                             SlideAnnotationRenderer& renderer)
    : m_tour(tour), m_timeline(timeline), m_renderer(renderer) {}

void PlaybackFrameRenderer::paintClickRing(QPainter& painter, QPoint at) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xe8, 0x41, 0x2c), 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(at), ClickRingRadius, ClickRingRadius);
    painter.restore();
}

void PlaybackFrameRenderer::loadScene(int index) {
    if (index == m_scene) return;
    m_scene = -1;
    m_note = m_balloon = m_cursor = QImage();
    const Slide& s = *m_timeline.scenes()[std::size_t(index)].slide;
    m_background =
        SlideImageWriter::markedBackground(m_tour, s).convertToFormat(QImage::Format_RGB32);
    m_cursor = SlideImageWriter::shownCursorImage(m_tour, s);
    m_scene = index;
}

QImage PlaybackFrameRenderer::render(const PlaybackMoment& moment) {
    if (moment.scene < 0) {
        QImage empty(m_tour.SizeX(), m_tour.SizeY(), QImage::Format_RGB32);
        empty.fill(Qt::black);
        return empty;
    }
    loadScene(moment.scene);
    const PlaybackTimeline::Scene& scene = m_timeline.scenes()[std::size_t(moment.scene)];
    const Slide& s = *scene.slide;
    QImage frame = m_background;
    {
        QPainter painter(&frame);
        if (moment.cursorShown && !m_cursor.isNull()) painter.drawImage(moment.cursorAt, m_cursor);
        if (moment.clickRing && scene.click) paintClickRing(painter, *scene.click);
    }
    if (moment.text == PlaybackMoment::Text::None) return frame;
    // The controls lie above the slide's surface, cursor and ring included; a text shows
    // before the glide, so the cursor beneath it stands where it started.
    const bool note = moment.text == PlaybackMoment::Text::Note;
    QImage& drawn = note ? m_note : m_balloon;
    if (drawn.isNull())
        drawn = note ? m_renderer.renderNote(s, frame) : m_renderer.renderBalloon(s, frame);
    const QPoint at = note ? QPoint(s.myNote()->x(), s.myNote()->y())
                           : QPoint(s.myBalloon()->x(), s.myBalloon()->y());
    QPainter(&frame).drawImage(at, drawn);
    return frame;
}

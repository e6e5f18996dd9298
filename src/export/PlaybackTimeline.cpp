#include "export/PlaybackTimeline.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "export/ExportRefused.h"
#include "model/Slide.h"
#include "model/Slides.h"
#include "model/Tour.h"
#include "richtext/RtfReader.h"

qint64 PlaybackTiming::glideSteps(qint32 x1, qint32 y1, qint32 x2, qint32 y2) {
    const qint64 dx = std::llabs(qint64(x2) - x1);
    const qint64 dy = std::llabs(qint64(y2) - y1);
    // The longer axis sets the number of steps; a tie takes the vertical distance.
    return (dy < dx ? dx : dy) / GlideStepPixels;
}

QPoint PlaybackTiming::glidePosition(QPoint from, QPoint to, qint64 step, qint64 steps) {
    if (steps <= 0 || step >= steps) return to;
    const double dx = double(to.x()) - from.x();
    const double dy = double(to.y()) - from.y();
    return QPoint(qint32(std::floor(from.x() + double(step) * dx / double(steps))),
                  qint32(std::floor(from.y() + double(step) * dy / double(steps))));
}

PlaybackTimeline::Scene PlaybackTimeline::sceneOf(const Slide& s) {
    Scene scene;
    scene.slide = &s;
    qint64 t = 0;
    bool revealed = false;
    if (const auto& click = s.extras().click()) {
        scene.click = click->at;
        t = scene.ringEnd = PlaybackTiming::ClickRingMs;
    }
    const auto shownFor = [&](const TextAnnotation& text, qint64& start, qint64& end) {
        start = end = t;
        if (!text.visible()) return;
        revealed = true;
        t = end = t + PlaybackTiming::textMs(RtfReader::plainText(text.rtfText()).size());
    };
    shownFor(*s.myNote(), scene.noteStart, scene.noteEnd);
    shownFor(*s.myBalloon(), scene.balloonStart, scene.balloonEnd);

    const Cursor* cursor = s.hasCursor() ? s.myCursor() : nullptr;
    if (cursor && cursor->visible()) {
        scene.cursorShown = true;
        scene.cursorFrom = scene.cursorTo =
            QPoint(cursor->x() - cursor->xHot(), cursor->y() - cursor->yHot());
        // The next slide counts even when masked: the glide ends where its cursor is. This
        // slide's image glides, so its hot spot is used at both ends.
        const Slide* next = s.nextSlide();
        const Cursor* target = next && next->hasCursor() ? next->myCursor() : nullptr;
        if (target && (target->x() != cursor->x() || target->y() != cursor->y())) {
            scene.glides = true;
            scene.cursorTo = QPoint(target->x() - cursor->xHot(), target->y() - cursor->yHot());
            scene.glideStart = t;
            scene.glideSteps = PlaybackTiming::glideSteps(
                scene.cursorFrom.x(), scene.cursorFrom.y(), scene.cursorTo.x(), scene.cursorTo.y());
            t += scene.glideSteps * PlaybackTiming::GlideStepMs;
            // A cursor that moves less than a step shows nothing in time.
            if (scene.glideSteps > 0) revealed = true;
        }
    }
    const auto& fixed = s.extras().displayTime();
    if (fixed)
        t = *fixed;
    else if (!revealed)  // without a text or a move the slide would flash by unseen
        t += PlaybackTiming::BaseDisplayMs;
    scene.duration = t;
    return scene;
}

void PlaybackTimeline::requireScenes() const {
    if (!m_scenes.empty()) return;
    throw ExportRefused(ExportRefused::Kind::Folder,
                        QStringLiteral("Le tour n'a aucune diapositive à montrer : toutes sont "
                                       "masquées"));
}

PlaybackTimeline::PlaybackTimeline(const Tour& tour) {
    for (const auto& entry : *tour.slides()) {
        const Slide& s = *entry.value;
        if (s.Masked()) continue;
        Scene scene = sceneOf(s);
        scene.start = m_duration;
        m_duration += scene.duration;
        m_scenes.push_back(scene);
    }
}

PlaybackMoment PlaybackTimeline::within(const Scene& scene, int index, qint64 ms) {
    PlaybackMoment moment;
    moment.scene = index;
    ms = std::clamp<qint64>(ms, 0, std::max<qint64>(scene.duration - 1, 0));
    moment.clickRing = scene.click && ms < scene.ringEnd;
    if (ms >= scene.noteStart && ms < scene.noteEnd)
        moment.text = PlaybackMoment::Text::Note;
    else if (ms >= scene.balloonStart && ms < scene.balloonEnd)
        moment.text = PlaybackMoment::Text::Balloon;
    moment.cursorShown = scene.cursorShown;
    if (scene.cursorShown) {
        moment.cursorAt = scene.cursorFrom;
        if (scene.glides && ms >= scene.glideStart) {
            // The first step is taken as the glide starts, the next one a step later.
            const qint64 step = (ms - scene.glideStart) / PlaybackTiming::GlideStepMs + 1;
            moment.cursorAt = PlaybackTiming::glidePosition(scene.cursorFrom, scene.cursorTo, step,
                                                            scene.glideSteps);
        }
    }
    return moment;
}

PlaybackMoment PlaybackTimeline::at(qint64 ms) const {
    if (m_scenes.empty()) return {};
    // The last scene starting at or before ms; scenes of no duration are passed over.
    auto it = std::upper_bound(m_scenes.begin(), m_scenes.end(), ms,
                               [](qint64 t, const Scene& s) { return t < s.start; });
    if (it != m_scenes.begin()) --it;
    while (it != m_scenes.begin() && it->duration == 0) --it;
    const int index = int(it - m_scenes.begin());
    return within(*it, index, ms - it->start);
}

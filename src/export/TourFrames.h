#pragma once

#include <QtGlobal>

#include "export/PlaybackTimeline.h"

// A timeline cut into frames at a constant rate: frame i shows the moment i / fps seconds
// after the start, and the frames together last the timeline's duration, give or take
// one frame.
class TourFrames {
  public:
    TourFrames(const PlaybackTimeline& timeline, int fps);

    int fps() const { return m_fps; }
    // At least one, even for an empty tour.
    qint64 count() const { return m_count; }
    qint64 timeOf(qint64 frame) const { return frame * 1000 / m_fps; }
    PlaybackMoment momentOf(qint64 frame) const { return m_timeline.at(timeOf(frame)); }

  private:
    const PlaybackTimeline& m_timeline;
    int m_fps;
    qint64 m_count;
};

#include "export/TourFrames.h"

#include <algorithm>

TourFrames::TourFrames(const PlaybackTimeline& timeline, int fps)
    : m_timeline(timeline),
      m_fps(std::max(fps, 1)),
      // Rounded to the nearest frame, so the frames' total is within half a frame.
      m_count(std::max<qint64>(1, (timeline.duration() * m_fps + 500) / 1000)) {}

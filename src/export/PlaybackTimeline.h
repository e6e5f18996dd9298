#pragma once

#include <QPoint>
#include <QtGlobal>
#include <optional>
#include <vector>

class Slide;
class Tour;

// How long playback shows each thing, shared by the editor's playback and every linear
// output (video, animated picture).
struct PlaybackTiming {
    static constexpr qint64 BaseDisplayMs = 800;
    static constexpr qint64 PerCharacterMs = 50;
    static constexpr qint64 GlideStepMs = 10;
    static constexpr qint64 GlideStepPixels = 2;
    // A slide made by a click first rings where it was made, this long.
    static constexpr qint64 ClickRingMs = 450;

    // How long a note or a balloon of `textLength` characters stays.
    static constexpr qint64 textMs(qint64 textLength) {
        return textLength * PerCharacterMs + BaseDisplayMs;
    }
    // How many steps a glide from (x1, y1) to (x2, y2) takes.
    static qint64 glideSteps(qint32 x1, qint32 y1, qint32 x2, qint32 y2);
    // Where the cursor image stands after `step` of `steps` steps from `from` to `to`.
    static QPoint glidePosition(QPoint from, QPoint to, qint64 step, qint64 steps);
};

// What playback shows at one moment of a slide.
struct PlaybackMoment {
    enum class Text { None, Note, Balloon };
    int scene = -1;  // index in PlaybackTimeline::scenes()
    Text text = Text::None;
    bool clickRing = false;
    bool cursorShown = false;
    QPoint cursorAt;  // the cursor image's top-left corner
    friend bool operator==(const PlaybackMoment&, const PlaybackMoment&) = default;
};

// The tour as playback shows it from its first slide to its end, without anyone clicking:
// every unmasked slide in turn, its click ring, then its note, then its balloon, then its
// cursor's glide to where the next slide's cursor stands; a slide that shows no text and no
// move (a ring alone, a cursor that stays put) stays BaseDisplayMs more. A slide with a fixed
// display time lasts exactly that, cut short or held; a slide waiting for a link's click lasts its
// fixed or automatic time.
class PlaybackTimeline {
  public:
    struct Scene {
        const Slide* slide = nullptr;
        qint64 start = 0;     // in the tour, ms
        qint64 duration = 0;  // ms
        // Times below count from the scene's start.
        std::optional<QPoint> click;
        qint64 ringEnd = 0;
        qint64 noteStart = 0, noteEnd = 0;        // equal: no note
        qint64 balloonStart = 0, balloonEnd = 0;  // equal: no balloon
        bool cursorShown = false;
        QPoint cursorFrom;  // the cursor image's top-left corner before the glide
        QPoint cursorTo;    // and after it
        bool glides = false;
        qint64 glideStart = 0;
        qint64 glideSteps = 0;
    };

    // Reads the slides' texts: to be built on the thread that owns the tour.
    explicit PlaybackTimeline(const Tour& tour);

    // Throws ExportRefused when there is no slide to play (all masked, or none): a video
    // or a picture of nothing is no use to anyone.
    void requireScenes() const;

    const std::vector<Scene>& scenes() const { return m_scenes; }
    // The whole tour, ms.
    qint64 duration() const { return m_duration; }
    // What shows `ms` after the start; the last moment for a time past the end. An empty
    // tour shows nothing (scene -1).
    PlaybackMoment at(qint64 ms) const;
    // The same moment within one scene, `ms` after its start.
    static PlaybackMoment within(const Scene& scene, int index, qint64 ms);

    // The scene of one slide; what the timeline computes for each.
    static Scene sceneOf(const Slide& s);

  private:
    std::vector<Scene> m_scenes;
    qint64 m_duration = 0;
};

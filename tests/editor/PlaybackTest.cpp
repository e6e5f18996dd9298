#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <functional>

#include "editor/BalloonCtrl.h"
#include "editor/NoteCtrl.h"
#include "editor/OffscreenAnnotationRenderer.h"
#include "editor/PlaybackFakeClock.h"
#include "editor/SlideMarksLayer.h"
#include "editor/SlideViewerFixture.h"
#include "editor/TourPlayer.h"
#include "export/PlaybackFrameRenderer.h"
#include "export/PlaybackTimeline.h"
#include "model/TourBuilder.h"

namespace {

const QString TwentyCharacters = QStringLiteral("{\\rtf1\\ansi abcdefghijklmnopqrst}");

// What the screen showed after each step of the playback.
struct Frame {
    qint64 time;
    Slide* slide;
    bool note;
    bool balloon;
    QPoint cursor;
};

// The moment each slide first came up, from the start.
QList<std::pair<Slide*, qint64>> arrivals(const QList<Frame>& frames, qint64 start) {
    QList<std::pair<Slide*, qint64>> out;
    for (const Frame& f : frames)
        if (out.isEmpty() || out.last().first != f.slide) out.append({f.slide, f.time - start});
    return out;
}

class PlaybackTest : public SlideViewerFixture {
  protected:
    void SetUp() override {
        SlideViewerFixture::SetUp();
        QObject::connect(&player, &TourPlayer::stepped, &viewer, [this] {
            frames.append({clock.now(), viewer.CurrentSlide(), !viewer.note()->isHidden(),
                           !viewer.balloon()->isHidden(), viewer.cursorRect().topLeft()});
        });
    }

    // Plays from s to the end of the tour, as the author would from the slide shown.
    void play(Slide* s) {
        viewer.ShowSlide(s);
        start = clock.now();
        player.Play();
        clock.run();
    }

    // The frames of one slide only.
    QList<Frame> framesOf(const Slide* s) const {
        QList<Frame> of;
        for (const Frame& f : frames)
            if (f.slide == s) of.append(f);
        return of;
    }

    // The top-left corner of this fixture's cursor image for a hot spot at p.
    static QPoint corner(QPoint p) { return p - HotSpot; }

    PlaybackFakeClock clock;
    QList<bool> modeChanges;
    int returnedTo = 0;
    QStringList opened;
    TourPlayer player{viewer,
                      {[this](bool on) { modeChanges.append(on); },
                       [this](int position) { returnedTo = position; },
                       [this](const QString& url) { opened << url; }},
                      &clock};
    QList<Frame> frames;
    qint64 start = 0;
};

// Without a text or a move a slide stays the base time: a bare slide, a hidden cursor, a
// click ring alone (after it), a cursor that moves less than a step, the last slide's
// cursor. Such slides are seen, not flashed, as in the exported player.
TEST_F(PlaybackTest, ASlideWithNothingToRevealStaysTheBaseTime) {
    Slide* bare = addSlide(std::nullopt);
    Slide* hiddenCursor = addSlide(QPoint(10, 10));
    build.cursor(hiddenCursor).setVisible(false);
    Slide* ringOnly = addSlide(std::nullopt);
    SlideExtras click;
    click.setClick(SlideExtras::Click{QPoint(20, 20), SlideExtras::Button::Left});
    build.slide(ringOnly).setExtras(click);
    Slide* still = addSlide(QPoint(30, 30));
    Slide* nudged = addSlide(QPoint(30, 30));
    Slide* last = addSlide(QPoint(31, 30));
    build.markBuilt();
    play(bare);
    const qint64 base = TourPlayer::BaseDisplayMs;
    const QList<std::pair<Slide*, qint64>> expected{
        {bare, 0},
        {hiddenCursor, base},
        {ringOnly, 2 * base},
        {still, 3 * base + TourPlayer::ClickRingMs},
        {nudged, 4 * base + TourPlayer::ClickRingMs},
        {last, 5 * base + TourPlayer::ClickRingMs}};
    EXPECT_EQ(arrivals(frames, start), expected);
    EXPECT_EQ(clock.now() - start, 6 * base + TourPlayer::ClickRingMs);
    EXPECT_EQ(PlaybackTimeline(tour).duration(), 6 * base + TourPlayer::ClickRingMs);
}

TEST_F(PlaybackTest, NoteThenBalloonThenGlideEachForItsTime) {
    Slide* s = addSlide(QPoint(50, 40));
    build.slide(addSlide(QPoint(60, 40))).setMasked(true);  // gives the glide's end, is not played
    build.note(s).setRtfText(TwentyCharacters);
    build.note(s).setVisible(true);
    build.balloon(s).setRtfText(QString());
    build.balloon(s).setVisible(true);
    build.markBuilt();

    play(s);
    // Phases follow each other and never overlap.
    int phase = 0;  // 0 note, 1 balloon, 2 cursor
    qint64 balloonStart = -1, glideStart = -1;
    const QList<Frame> shown = framesOf(s).mid(1);  // after the slide itself came up
    for (const Frame& f : shown) {
        ASSERT_FALSE(f.note && f.balloon) << "at " << f.time - start;
        const int now = f.note ? 0 : f.balloon ? 1 : 2;
        ASSERT_GE(now, phase) << "at " << f.time - start;
        if (now == 1 && balloonStart < 0) balloonStart = f.time;
        if (now == 2 && glideStart < 0) glideStart = f.time;
        if (now < 2) {
            EXPECT_EQ(f.cursor, corner({50, 40})) << "the cursor waits its turn";
        }
        phase = now;
    }
    EXPECT_EQ(shown.first().time, start);
    EXPECT_TRUE(shown.first().note);
    EXPECT_EQ(balloonStart - start, 1800) << "800 ms + 20 characters x 50 ms";
    EXPECT_EQ(glideStart - balloonStart, 800) << "empty balloon";
    // 10 pixels: 5 steps, then the cursor is put at the glide's end.
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [](const Frame& f) { return !f.note && !f.balloon; }),
              6);
    EXPECT_EQ(shown.last().cursor, corner({60, 40}));
    EXPECT_EQ(shown.last().time - glideStart, 5 * TourPlayer::GlideStepMs);
    EXPECT_FALSE(tour.dirty());
}

struct GlideCase {
    const char* name;
    QPoint from, to;  // hot spot positions on this slide and the next
    int steps;
    QList<QPoint> firstSpots;  // hot spot positions of the first steps
};

class PlaybackGlideTest : public PlaybackTest, public ::testing::WithParamInterface<GlideCase> {};

TEST_P(PlaybackGlideTest, StepsTwoPixelsAlongTheLongerAxis) {
    const GlideCase& c = GetParam();
    Slide* s = addSlide(c.from);
    build.slide(addSlide(c.to)).setMasked(true);
    play(s);

    // The slide comes up, then one frame per step, then the glide's end.
    const QList<Frame> steps = framesOf(s).mid(1);
    ASSERT_EQ(steps.size(), c.steps + 1);
    for (int i = 0; i < c.firstSpots.size(); ++i)
        EXPECT_EQ(steps[i].cursor, corner({0, 0}) + c.firstSpots[i]) << "step " << i + 1;
    for (int i = 1; i < c.steps; ++i)
        EXPECT_EQ(steps[i].time - steps[i - 1].time, TourPlayer::GlideStepMs);
    EXPECT_EQ(steps.last().cursor, corner(c.to));
}

// Positions are of the hot spot; the fixture's hot spot is (2, 3), so the corners
// (400, 200) -> (100, 100) are reached from hot spots (402, 203) -> (102, 103).
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaybackGlideTest,
    ::testing::Values(
        GlideCase{"OnePixelJumps", {50, 40}, {51, 41}, 0, {}},
        GlideCase{"ThreePixelsOneStep", {50, 40}, {53, 40}, 1, {{53, 40}}},
        GlideCase{"Diagonal", {50, 40}, {46, 44}, 2, {{48, 42}, {46, 44}}},
        GlideCase{"Backwards", {402, 203}, {102, 103}, 150, {{400, 202}, {398, 201}, {396, 201}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A slide made by a click rings there first, then plays as any other; a stop takes the
// ring away with the rest.
TEST_F(PlaybackTest, ASlideMadeByAClickRingsThereBeforeItsNote) {
    Slide* clicked = addSlide(QPoint(50, 40));
    Slide* keyed = addSlide(QPoint(60, 40));
    for (Slide* s : {clicked, keyed}) {
        build.note(s).setRtfText(QString());
        build.note(s).setVisible(true);
    }
    SlideExtras extras;
    extras.setClick(SlideExtras::Click{QPoint(50, 40), SlideExtras::Button::Left});
    build.slide(clicked).setExtras(extras);
    build.markBuilt();

    QList<std::pair<qint64, QColor>> rings;  // when, and the pixel under the ring's edge
    QObject::connect(&player, &TourPlayer::stepped, &viewer, [&] {
        const QPoint edge(50 + SlideViewer::ClickRingRadius, 40);
        rings.append(
            {clock.now() - start, viewer.slideSurface()->grab().toImage().pixelColor(edge)});
    });
    play(clicked);
    const QList<Frame> first = framesOf(clicked);
    ASSERT_GE(first.size(), 3);
    EXPECT_FALSE(first[1].note) << "the ring comes before the note";
    EXPECT_EQ(rings[1].second, QColor(0xe8, 0x41, 0x2c));
    EXPECT_TRUE(first[2].note);
    EXPECT_EQ(first[2].time - start, TourPlayer::ClickRingMs);
    EXPECT_NE(rings[2].second, QColor(0xe8, 0x41, 0x2c)) << "the ring is gone with the note";
    const QList<Frame> second = framesOf(keyed);
    ASSERT_GE(second.size(), 2);
    EXPECT_TRUE(second[1].note) << "a slide made by the key has no ring";
}

TEST_F(PlaybackTest, ExampleGlideMatchesTheListedCorners) {
    // Corners (100, 100) -> (400, 200): 150 steps of 2 pixels along x.
    Slide* s = addSlide(QPoint(100, 100) + HotSpot);
    build.slide(addSlide(QPoint(400, 200) + HotSpot)).setMasked(true);
    play(s);
    const QList<Frame> steps = framesOf(s).mid(1);
    ASSERT_EQ(steps.size(), 151);
    const QList<QPoint> expected{{102, 100}, {104, 101}, {106, 102}, {108, 102}};
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(steps[i].cursor, expected[i]);
    EXPECT_EQ(steps[149].cursor, QPoint(400, 200));
    EXPECT_EQ(steps[149].time - steps[0].time, 149 * TourPlayer::GlideStepMs);
}

struct StillCase {
    const char* name;
    bool hasNext;
    std::optional<QPoint> nextCursor;
};

class PlaybackStillTest : public PlaybackTest, public ::testing::WithParamInterface<StillCase> {};

TEST_P(PlaybackStillTest, TheCursorStaysWhereItIs) {
    Slide* s = addSlide(QPoint(50, 40));
    build.balloon(s).setVisible(true);
    if (GetParam().hasNext) build.slide(addSlide(GetParam().nextCursor)).setMasked(true);
    play(s);
    const QList<Frame> shown = framesOf(s);
    ASSERT_FALSE(shown.isEmpty());
    for (const Frame& f : shown) EXPECT_EQ(f.cursor, corner({50, 40}));
    EXPECT_EQ(clock.now() - start, TourPlayer::BaseDisplayMs) << "the balloon's time only";
}

INSTANTIATE_TEST_SUITE_P(Cases, PlaybackStillTest,
                         ::testing::Values(StillCase{"LastSlide", false, std::nullopt},
                                           StillCase{"NextWithoutCursor", true, std::nullopt},
                                           StillCase{"NextAtSamePlace", true, QPoint(50, 40)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaybackTest, MaskedNextSlideStillGivesTheGlideTarget) {
    Slide* s = addSlide(QPoint(50, 40));
    Slide* next = addSlide(QPoint(70, 40));
    build.slide(next).setMasked(true);
    build.cursor(next).setVisible(false);  // its visibility is not consulted either
    play(s);
    const QList<Frame> shown = framesOf(s);
    EXPECT_EQ(shown.size(), 1 + 10 + 1);
    EXPECT_EQ(shown.last().cursor, corner({70, 40}));
    EXPECT_TRUE(framesOf(next).isEmpty());
}

TEST_F(PlaybackTest, StopDuringTheNoteSkipsTheRestAndComesBack) {
    Slide* s = addSlide(QPoint(50, 40));
    addSlide(QPoint(150, 100));
    build.note(s).setRtfText(TwentyCharacters);
    build.note(s).setVisible(true);
    build.balloon(s).setVisible(true);
    viewer.ShowSlide(s);
    player.Play();
    EXPECT_TRUE(viewer.note()->isVisible());
    EXPECT_FALSE(viewer.balloon()->isVisible());
    EXPECT_TRUE(player.isPlaying());
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_FALSE(clock.pending());
    EXPECT_EQ(modeChanges, (QList<bool>{false, true}));
    EXPECT_TRUE(viewer.DesignMode());
    EXPECT_EQ(viewer.CurrentSlide(), s);
    EXPECT_EQ(viewer.cursorRect().topLeft(), corner({50, 40})) << "no glide";
}

TEST_F(PlaybackTest, StopDuringTheGlideEndsIt) {
    Slide* s = addSlide(QPoint(100, 100) + HotSpot);
    addSlide(QPoint(400, 200) + HotSpot);
    viewer.ShowSlide(s);
    player.Play();
    clock.run(5);
    EXPECT_EQ(viewer.cursorRect().topLeft(), QPoint(112, 104));
    player.stop();
    EXPECT_FALSE(clock.pending());
    EXPECT_EQ(viewer.CurrentSlide(), s);
}

// --- The loop over the tour ---------------------------------------------------------------

TEST_F(PlaybackTest, PlaysOnFromTheCurrentSlideSkippingMaskedOnesAndComesBack) {
    QList<Slide*> slides;
    for (int i = 0; i < 4; ++i) slides.append(addSlide(std::nullopt));
    build.slide(slides[2]).setMasked(true);
    QSignalSpy finished(&player, &TourPlayer::finished);
    play(slides[1]);
    QList<Slide*> played;
    for (const Frame& f : frames)
        if (!played.contains(f.slide)) played.append(f.slide);
    EXPECT_EQ(played, (QList<Slide*>{slides[1], slides[3]}));
    EXPECT_EQ(modeChanges, (QList<bool>{false, true}));
    EXPECT_TRUE(viewer.DesignMode());
    EXPECT_EQ(viewer.CurrentSlide(), slides[1]);
    EXPECT_EQ(returnedTo, 2);
    EXPECT_EQ(finished.size(), 1);
}

TEST_F(PlaybackTest, FromTheLastSlideOrOverMaskedSlidesOnly) {
    QList<Slide*> slides;
    for (int i = 0; i < 4; ++i) slides.append(addSlide(std::nullopt));
    play(slides[3]);
    EXPECT_EQ(framesOf(slides[3]).size(), frames.size());
    EXPECT_EQ(viewer.CurrentSlide(), slides[3]);

    frames.clear();
    build.slide(slides[2]).setMasked(true);
    build.slide(slides[3]).setMasked(true);
    play(slides[2]);
    EXPECT_TRUE(frames.isEmpty());
    EXPECT_EQ(viewer.CurrentSlide(), slides[2]);
    EXPECT_TRUE(viewer.DesignMode());
    EXPECT_FALSE(player.isPlaying());
}

using Link = SlideExtras::Link;

Link linkTo(Link::Target target, const QString& where = QString(), bool wait = false) {
    Link link;
    link.area = QRect(10, 10, 60, 20);
    link.target = target;
    (target == Link::Target::Web ? link.url : link.slideKey) = where;
    link.waitForClick = wait;
    return link;
}

// A fixed time is the slide's whole stay: a long note is cut short, a bare slide stays
// longer than the base time.
TEST_F(PlaybackTest, AFixedTimeIsTheSlidesWholeStay) {
    Slide* talking = addSlide(std::nullopt);
    build.note(talking).setRtfText(TwentyCharacters);
    build.note(talking).setVisible(true);
    SlideExtras shortStay;
    shortStay.setDisplayTime(1000);
    build.slide(talking).setExtras(shortStay);
    Slide* bare = addSlide(std::nullopt);
    SlideExtras longStay;
    longStay.setDisplayTime(3000);
    build.slide(bare).setExtras(longStay);
    Slide* last = addSlide(std::nullopt);
    build.markBuilt();

    play(talking);
    EXPECT_EQ(arrivals(frames, start),
              (QList<std::pair<Slide*, qint64>>{{talking, 0}, {bare, 1000}, {last, 4000}}));
    ASSERT_FALSE(framesOf(bare).isEmpty());
    EXPECT_FALSE(framesOf(bare)[0].note) << "the note cut short is gone";
    EXPECT_EQ(clock.now() - start, 4000 + TourPlayer::BaseDisplayMs);
}

// A slide whose link waits for its click holds after showing everything; after 5 s it
// says so; the link's click goes to its slide and playback goes on from there.
TEST_F(PlaybackTest, AWaitingSlideHoldsUntilItsLinkIsFollowed) {
    Slide* first = addSlide(std::nullopt);
    Slide* skipped = addSlide(std::nullopt);
    Slide* target = addSlide(std::nullopt);
    Slide* after = addSlide(std::nullopt);
    SlideExtras waiting;
    waiting.setLinks({linkTo(Link::Target::Slide, target->key(), true)});
    build.slide(first).setExtras(waiting);
    build.markBuilt();

    viewer.ShowSlide(first);
    start = clock.now();
    player.Play();
    clock.run(1);  // the base time passes
    EXPECT_TRUE(player.isWaiting());
    EXPECT_FALSE(viewer.marks()->continueHintShown());
    clock.run(1);
    EXPECT_EQ(clock.now() - start, TourPlayer::BaseDisplayMs + TourPlayer::ContinueHintMs);
    EXPECT_TRUE(viewer.marks()->continueHintShown());
    EXPECT_FALSE(clock.pending()) << "nothing moves on by itself";
    EXPECT_EQ(viewer.CurrentSlide(), first);

    // The link is a hot spot: Tab reaches it, Enter follows it.
    const QList<SlideMarkCtrl*> links = viewer.marks()->controls();
    ASSERT_EQ(links.size(), 1);
    EXPECT_TRUE(links[0]->isVisibleTo(&viewer));
    EXPECT_EQ(links[0]->accessibleName(), "Vue 3");
    EXPECT_EQ(viewer.slideSurface()->nextInFocusChain(), links[0]);
    links[0]->setFocus();
    QTest::keyClick(links[0], Qt::Key_Return);
    EXPECT_EQ(viewer.CurrentSlide(), target);
    EXPECT_FALSE(viewer.marks()->continueHintShown());
    clock.run();
    const auto came = arrivals(frames, start);
    ASSERT_GE(came.size(), 3);
    EXPECT_EQ(came[1].first, target);
    EXPECT_EQ(came[2].first, after);
    for (const auto& [s, at] : came) EXPECT_NE(s, skipped);
    EXPECT_FALSE(player.isPlaying());
}

// A web link opens its address and leaves the show as it is; a link to a slide deleted
// or masked since goes on to the next slide; an address no longer allowed is not opened.
TEST_F(PlaybackTest, LinksOpenTheWebOrGoOn) {
    Slide* first = addSlide(std::nullopt);
    Slide* second = addSlide(std::nullopt);
    Slide* masked = addSlide(std::nullopt);
    build.slide(masked).setMasked(true);
    build.markBuilt();
    viewer.ShowSlide(first);
    player.Play();
    player.follow(linkTo(Link::Target::Web, "https://exemple.fr/aide"));
    player.follow(linkTo(Link::Target::Web, "javascript:alert(1)"));
    EXPECT_EQ(opened, QStringList{"https://exemple.fr/aide"});
    EXPECT_EQ(viewer.CurrentSlide(), first);
    player.follow(linkTo(Link::Target::Slide, masked->key()));
    EXPECT_EQ(viewer.CurrentSlide(), second);
    player.stop();
    EXPECT_EQ(viewer.CurrentSlide(), first);
}

// The video and the animated picture follow the timeline: at every step of the playback
// it must say what the viewer shows, and its frames must hold the viewer's pixels.
TEST_F(PlaybackTest, TheLinearTimelineShowsWhatPlaybackShows) {
    Slide* clicked = addSlide(QPoint(50, 40));
    Slide* talking = addSlide(QPoint(80, 60), Qt::darkYellow);
    Slide* hidden = addSlide(QPoint(20, 20));
    Slide* cut = addSlide(QPoint(30, 90), Qt::darkMagenta);
    addSlide(std::nullopt);  // nothing to reveal: the base time
    Slide* held = addSlide(QPoint(100, 100));
    build.slide(hidden).setMasked(true);
    SlideExtras click;
    click.setClick(SlideExtras::Click{QPoint(50, 40), SlideExtras::Button::Left});
    build.slide(clicked).setExtras(click);
    build.note(talking).setRtfText(TwentyCharacters);
    build.note(talking).setVisible(true);
    build.balloon(talking).setRtfText(QStringLiteral("{\\rtf1\\ansi Bulle}"));
    build.balloon(talking).setVisible(true);
    build.balloon(cut).setRtfText(TwentyCharacters);
    build.balloon(cut).setVisible(true);
    SlideExtras shortStay;
    shortStay.setDisplayTime(1000);
    SlideExtras highlighted;
    highlighted.setHighlights({{QRect(10, 10, 40, 30), 0x0000FF, 3, true}});
    highlighted.setDisplayTime(2500);
    build.slide(cut).setExtras(shortStay);
    build.slide(held).setExtras(highlighted);
    build.markBuilt();

    OffscreenAnnotationRenderer controls;
    const PlaybackTimeline timeline(tour);
    PlaybackFrameRenderer renderer(tour, timeline, controls);
    struct Seen {
        qint64 at;
        Slide* slide;
        PlaybackMoment::Text text;
        bool ring;
        bool cursorShown;
        QPoint cursor;
        QImage pixels;
    };
    QList<Seen> seen;
    QObject::connect(&player, &TourPlayer::stepped, &viewer, [&] {
        const auto text = !viewer.note()->isHidden()      ? PlaybackMoment::Text::Note
                          : !viewer.balloon()->isHidden() ? PlaybackMoment::Text::Balloon
                                                          : PlaybackMoment::Text::None;
        Seen now{clock.now() - start,
                 viewer.CurrentSlide(),
                 text,
                 bool(viewer.clickRing()),
                 viewer.isCursorShown(),
                 viewer.cursorRect().topLeft(),
                 viewer.slideSurface()->grab().toImage().convertToFormat(QImage::Format_RGB32)};
        // Several steps at one instant: the screen shows the last.
        if (!seen.isEmpty() && seen.last().at == now.at) seen.removeLast();
        seen.append(now);
    });
    play(clicked);
    EXPECT_EQ(clock.now() - start, timeline.duration());
    ASSERT_GT(seen.size(), 20);
    for (const Seen& s : seen) {
        if (s.at == timeline.duration()) continue;  // back to design mode
        const PlaybackMoment moment = timeline.at(s.at);
        ASSERT_GE(moment.scene, 0);
        SCOPED_TRACE(testing::Message() << "at " << s.at << " ms");
        EXPECT_EQ(timeline.scenes()[std::size_t(moment.scene)].slide, s.slide);
        EXPECT_EQ(moment.text, s.text);
        EXPECT_EQ(moment.clickRing, s.ring);
        EXPECT_EQ(moment.cursorShown, s.cursorShown);
        if (s.cursorShown) {
            EXPECT_EQ(moment.cursorAt, s.cursor);
        }
        EXPECT_EQ(renderer.render(moment), s.pixels);
    }
}

}  // namespace

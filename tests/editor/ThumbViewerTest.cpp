#include <gtest/gtest.h>

#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>

#include "common/LogWatch.h"
#include "common/TestMessageBoxes.h"
#include "editor/SlideDragData.h"
#include "editor/Thumb.h"
#include "editor/ThumbViewer.h"
#include "imaging/CompressedImage.h"
#include "model/SlideEdits.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"

namespace {

using Answer = MessageBoxes::Answer;

// A strip shown off screen on a tour of slides keyed "k1", "k2", ..., with its main
// window's answer to MustRefresh played by `refreshAllowed`.
class ThumbViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const Thumb probe;
        cw = probe.CellWidth();
        ch = probe.CellHeight();
        QObject::connect(&strip, &ThumbViewer::MustRefresh,
                         [this](bool& doIt) { doIt = refreshAllowed; });
    }

    void addSlides(int n) {
        for (int i = 1; i <= n; ++i)
            build.slide(build.addSlide(key(tour.slides()->Count() + 1))).Init();
    }
    static QString key(int i) { return QStringLiteral("k%1").arg(i); }
    Slide* slide(const QString& k) const { return tour.slides()->Item(k); }

    // A strip wide enough for `columns` cells (and half one more) and `rows` rows high.
    void show(int columns, double rows) {
        strip.resize(columns * cw + cw / 2 + strip.scrollBar()->sizeHint().width(), int(rows * ch));
        strip.show();
        strip.Init(&tour);
    }

    QStringList stripOrder() const {
        QStringList keys;
        for (int p = 1; p <= strip.count(); ++p) keys << strip.thumbAt(p)->slide()->key();
        return keys;
    }
    QStringList tourOrder() const {
        QStringList keys;
        for (const auto& e : *tour.slides()) keys << e.value->key();
        return keys;
    }
    QList<int> shownPositions() const {
        QList<int> shown;
        for (int p = 1; p <= strip.count(); ++p)
            if (!strip.thumbAt(p)->isHidden()) shown << p;
        return shown;
    }
    QList<int> selectedLook() const {
        QList<int> selected;
        for (int p = 1; p <= strip.count(); ++p)
            if (strip.thumbAt(p)->Selected()) selected << p;
        return selected;
    }
    // Every cell in view stands at its place with its number.
    void expectLaidOut(int columns) const {
        const int scroll = strip.scrollBar()->value();
        for (int p : shownPositions()) {
            const Thumb* t = strip.thumbAt(p);
            EXPECT_EQ(t->pos(), QPoint((p - 1) % columns * cw, (p - 1) / columns * ch - scroll))
                << p;
            EXPECT_EQ(t->Caption(), QStringLiteral(" %1").arg(p));
        }
    }

    void dropOn(int position, const QString& draggedKey, Qt::KeyboardModifiers modifiers) {
        const std::unique_ptr<QMimeData> data = SlideDragData::toMimeData(draggedKey);
        Thumb* target = strip.thumbAt(position);
        target->drop(data.get(), modifiers, target->pictureArea().center());
    }

    TourBuilder build;

    Tour& tour = build.tour();
    ThumbViewer strip;
    bool refreshAllowed = true;
    int cw = 0;
    int ch = 0;
};

TEST_F(ThumbViewerTest, NumbersCellsInSlideOrderAcrossTheColumnsThatFit) {
    addSlides(5);
    show(2, 3.5);
    EXPECT_EQ(stripOrder(), tourOrder());
    EXPECT_EQ(shownPositions(), (QList<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(strip.thumbAt(2)->pos(), QPoint(cw, 0));
    EXPECT_EQ(strip.thumbAt(3)->pos(), QPoint(0, ch));
    expectLaidOut(2);
    EXPECT_FALSE(strip.scrollBar()->isEnabled());

    strip.resize(cw * 3 + strip.scrollBar()->width(), strip.height());  // three columns now
    EXPECT_EQ(strip.thumbAt(3)->pos(), QPoint(2 * cw, 0));
    expectLaidOut(3);
    strip.resize(cw / 2, strip.height());  // narrower than a cell: still one column
    EXPECT_EQ(strip.thumbAt(3)->pos(), QPoint(0, 2 * ch));
}

TEST_F(ThumbViewerTest, ScrollBarCoversTheRowsAndAnEmptyStripCountsOneRow) {
    const struct {
        int slides;
        double rows;  // visible rows
        bool enabled;
    } cases[] = {{0, 1.5, false}, {0, 0.5, true}, {3, 3.5, false}, {10, 2.5, true}};
    for (const auto& c : cases) {
        TourBuilder fresh;
        for (int i = 1; i <= c.slides; ++i) fresh.slide(fresh.addSlide(key(i))).Init();
        strip.resize(cw + strip.scrollBar()->sizeHint().width(), int(c.rows * ch));
        strip.show();
        strip.Init(&fresh.tour());
        const QScrollBar* bar = strip.scrollBar();
        EXPECT_EQ(bar->isEnabled(), c.enabled) << c.slides;
        const int rows = std::max(c.slides, 1);
        EXPECT_EQ(bar->maximum(), c.enabled ? rows * ch + ch / 4 - strip.height() : 0) << c.slides;
        EXPECT_EQ(bar->value(), 0);
        strip.Init(nullptr);
    }
}

TEST_F(ThumbViewerTest, OnlyCellsInViewAreShownAndOthersParkedAtTheOrigin) {
    addSlides(10);
    show(1, 2.5);
    EXPECT_EQ(shownPositions(), (QList<int>{1, 2, 3}));
    strip.scrollBar()->setValue(3 * ch);
    EXPECT_EQ(shownPositions(), (QList<int>{4, 5, 6}));
    expectLaidOut(1);
    EXPECT_EQ(strip.thumbAt(1)->pos(), QPoint(0, 0));
    strip.scrollBar()->setValue(3 * ch + 3 * ch / 4);  // rows partly in view count
    EXPECT_EQ(shownPositions(), (QList<int>{4, 5, 6, 7}));
}

TEST_F(ThumbViewerTest, EnsureThumbVisibleScrollsJustEnough) {
    addSlides(10);
    show(1, 2.5);
    const int h = strip.thumbArea()->height();
    const struct {
        int start;
        int n;
        int expected;
    } cases[] = {
        {0, 0, 0},            // nothing asked
        {0, 2, 0},            // already in view
        {0, 6, 6 * ch - h},   // below: shown at the bottom
        {5 * ch, 2, ch},      // above: shown at the top
        {5 * ch, 6, 5 * ch},  // in view
    };
    for (const auto& c : cases) {
        strip.scrollBar()->setValue(c.start);
        strip.EnsureThumbVisible(c.n);
        EXPECT_EQ(strip.scrollBar()->value(), c.expected) << c.n << " from " << c.start;
    }
    EXPECT_TRUE(strip.thumbAt(6)->isVisible());
}

TEST_F(ThumbViewerTest, NothingMovesWhileTheMainWindowSaysNo) {
    addSlides(10);
    show(1, 2.5);
    refreshAllowed = false;
    strip.EnsureThumbVisible(8);
    EXPECT_EQ(strip.scrollBar()->value(), 0);
    strip.resize(strip.width(), 5 * ch);
    EXPECT_EQ(shownPositions(), (QList<int>{1, 2, 3}));
    refreshAllowed = true;
    strip.Refresh();
    EXPECT_EQ(shownPositions(), (QList<int>{1, 2, 3, 4, 5}));
}

TEST_F(ThumbViewerTest, ClickSelectsTheCellAndTellsTheMainWindow) {
    addSlides(4);
    show(2, 3);
    QSignalSpy clicks(&strip, &ThumbViewer::Click);
    auto click = [&](int p) {
        Thumb* t = strip.thumbAt(p);
        const QPoint at = t->pictureArea().center();
        QMouseEvent press(QEvent::MouseButtonPress, at, t->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, at, t->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(t, &press);
        QCoreApplication::sendEvent(t, &release);
    };
    click(3);
    EXPECT_EQ(strip.SelectedThumb(), 3);
    EXPECT_EQ(selectedLook(), QList<int>{3});
    click(1);
    click(1);
    EXPECT_EQ(strip.SelectedThumb(), 1);
    EXPECT_EQ(selectedLook(), QList<int>{1});
    EXPECT_EQ(clicks.size(), 3);

    strip.SelectThumbForSlide(slide("k4"));
    EXPECT_EQ(strip.SelectedThumb(), 4);
    EXPECT_EQ(selectedLook(), QList<int>{4});
    strip.setSelectedThumb(0);
    EXPECT_TRUE(selectedLook().isEmpty());
}

TEST_F(ThumbViewerTest, SelectingAPositionThatDoesNotExistIsAnError) {
    addSlides(3);
    show(1, 4);
    strip.setSelectedThumb(2);
    EXPECT_THROW(strip.setSelectedThumb(4), PeloramaError);
    EXPECT_EQ(strip.SelectedThumb(), 2);
    EXPECT_EQ(selectedLook(), QList<int>{2});
}

TEST_F(ThumbViewerTest, AddingKeepsTheSelectionOnTheSameSlide) {
    addSlides(4);
    show(2, 4);
    strip.setSelectedThumb(3);
    const struct {
        const char* before;
        int selected;
    } cases[] = {{"k3", 4}, {"k1", 5}, {"k4", 5}, {"", 5}};
    for (const auto& c : cases) {
        const QString newKey = QStringLiteral("new%1").arg(tour.slides()->Count());
        Slide* s = build.addSlide(newKey, c.before);
        build.slide(s).Init();
        strip.AddThumb(s, c.before);
        EXPECT_EQ(strip.SelectedThumb(), c.selected) << "before " << c.before;
        EXPECT_EQ(strip.thumbAt(c.selected)->slide(), slide("k3"));
        EXPECT_EQ(selectedLook(), QList<int>{c.selected});
        EXPECT_EQ(stripOrder(), tourOrder());
        expectLaidOut(2);
    }
}

TEST_F(ThumbViewerTest, AddThumbBeforeAnyInitTakesTheWholeTour) {
    addSlides(3);
    strip.resize(cw + 40, 4 * ch);
    strip.show();
    strip.AddThumb(slide("k2"));
    EXPECT_EQ(stripOrder(), tourOrder());
    EXPECT_EQ(shownPositions(), (QList<int>{1, 2, 3}));
}

TEST_F(ThumbViewerTest, RemovingASlideClearsTheSelectionAndRenumbers) {
    addSlides(5);
    show(2, 4);
    strip.setSelectedThumb(4);
    QSignalSpy clicks(&strip, &ThumbViewer::Click);
    tour.run(SlideEdits::deleteSlide(tour, QStringLiteral("k2")));
    EXPECT_EQ(strip.SelectedThumb(), 0);
    EXPECT_TRUE(selectedLook().isEmpty());
    EXPECT_EQ(stripOrder(), tourOrder());
    EXPECT_EQ(shownPositions(), (QList<int>{1, 2, 3, 4}));
    expectLaidOut(2);
    EXPECT_TRUE(clicks.isEmpty());
}

TEST_F(ThumbViewerTest, DropMovesTheDraggedSlideInFrontOfTheTarget) {
    addSlides(4);
    show(2, 3);
    strip.setSelectedThumb(1);  // drags start from the selected cell
    QSignalSpy clicks(&strip, &ThumbViewer::Click);
    QSignalSpy copies(&strip, &ThumbViewer::SlideCopied);
    dropOn(3, "k1", Qt::NoModifier);
    EXPECT_EQ(tourOrder(), (QStringList{"k2", "k1", "k3", "k4"}));
    EXPECT_EQ(stripOrder(), tourOrder());
    EXPECT_EQ(strip.SelectedThumb(), 2);
    EXPECT_EQ(selectedLook(), QList<int>{2});
    expectLaidOut(2);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_TRUE(copies.isEmpty());
    EXPECT_TRUE(tour.dirty());
}

TEST_F(ThumbViewerTest, DropWithCtrlCopiesTheSlideInFrontOfTheTarget) {
    addSlides(4);
    show(2, 3);
    strip.setSelectedThumb(4);
    QStringList events;
    QObject::connect(&strip, &ThumbViewer::SlideCopied, [&](Slide* s) {
        events << "copied";
        EXPECT_EQ(strip.SelectedThumb(), tour.slides()->SlidePos(s));
    });
    QObject::connect(&strip, &ThumbViewer::Click, [&] { events << "click"; });
    dropOn(2, "k4", Qt::ControlModifier);
    ASSERT_EQ(tour.slides()->Count(), 5);
    const QStringList order = tourOrder();
    EXPECT_EQ(order.mid(0, 1), QStringList{"k1"});
    EXPECT_EQ(order.mid(2), (QStringList{"k2", "k3", "k4"}));
    EXPECT_EQ(tour.slides()->Item(2)->bkColor(), slide("k4")->bkColor());
    EXPECT_EQ(stripOrder(), order);
    EXPECT_EQ(strip.SelectedThumb(), 2);
    EXPECT_EQ(selectedLook(), QList<int>{2});
    expectLaidOut(2);
    EXPECT_EQ(events, (QStringList{"copied", "click"}));
}

TEST_F(ThumbViewerTest, DropOnItselfDoesNothing) {
    addSlides(3);
    show(1, 4);
    strip.setSelectedThumb(2);
    QSignalSpy clicks(&strip, &ThumbViewer::Click);
    for (const auto modifiers : {Qt::NoModifier, Qt::ControlModifier}) dropOn(2, "k2", modifiers);
    EXPECT_EQ(tourOrder(), (QStringList{"k1", "k2", "k3"}));
    EXPECT_EQ(strip.count(), 3);
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_FALSE(tour.dirty());
}

TEST_F(ThumbViewerTest, DroppedKeyFromElsewhereMovesNothing) {
    addSlides(3);
    show(1, 4);
    dropOn(1, "not in this tour", Qt::NoModifier);
    EXPECT_EQ(tourOrder(), (QStringList{"k1", "k2", "k3"}));
    EXPECT_EQ(stripOrder(), tourOrder());
}

TEST_F(ThumbViewerTest, MoveThatKeepsTheSelectedNumberStillRelaysTheStrip) {
    addSlides(4);
    show(2, 3);
    strip.setSelectedThumb(2);
    // Another command moves k1 in front of k3: k1 lands at 2, the selected number.
    tour.run(SlideEdits::moveSlide(tour, QStringLiteral("k1"), QStringLiteral("k3")));
    EXPECT_EQ(stripOrder(), (QStringList{"k2", "k1", "k3", "k4"}));
    EXPECT_EQ(strip.SelectedThumb(), 2);
    EXPECT_EQ(selectedLook(), QList<int>{2}) << "one cell looks selected, the moved one";
    expectLaidOut(2);
}

TEST_F(ThumbViewerTest, LayoutWithUnchangedInputsDoesNothing) {
    addSlides(6);
    show(2, 2.5);
    Thumb* first = strip.thumbAt(1);
    first->move(50, 50);  // stands for whatever a layout would redo
    strip.Refresh();
    strip.Refresh(false);
    strip.setSelectedThumb(0);  // unchanged
    EXPECT_EQ(first->pos(), QPoint(50, 50));

    strip.resize(strip.width(), strip.height() + 1);
    EXPECT_EQ(first->pos(), QPoint(0, 0));
    first->move(50, 50);
    strip.setSelectedThumb(5);
    EXPECT_EQ(first->pos(), QPoint(0, 0));
}

TEST_F(ThumbViewerTest, AnotherTourWithAsManySlidesReplacesEveryCell) {
    addSlides(3);
    show(1, 4);
    TourBuilder other;
    for (const char* k : {"x1", "x2", "x3"}) other.slide(other.addSlide(k)).Init();
    strip.Init(&other.tour());
    EXPECT_EQ(strip.count(), 3);
    EXPECT_EQ(strip.thumbAt(1)->slide(), other.tour().slides()->Item(1));
    EXPECT_EQ(shownPositions(), (QList<int>{1, 2, 3}));
    expectLaidOut(1);
}

TEST_F(ThumbViewerTest, DraggingOverAMarginScrollsOneRow) {
    addSlides(10);
    const std::unique_ptr<QMimeData> data = SlideDragData::toMimeData("k9");
    auto dragOver = [&](int p, bool bottom) {
        Thumb* t = strip.thumbAt(p);
        t->dragOver(data.get(), Qt::NoModifier, {t->width() / 2, bottom ? t->height() - 1 : 1});
        return strip.scrollBar()->value();
    };

    show(1, 2.5);
    const int h = strip.thumbArea()->height();
    EXPECT_EQ(dragOver(1, true), 0) << "the next row is in view";
    EXPECT_EQ(dragOver(2, true), 3 * ch - h);
    EXPECT_EQ(dragOver(3, false), 3 * ch - h) << "the row above is in view";
    EXPECT_EQ(dragOver(2, false), 0);
    strip.scrollBar()->setValue(strip.scrollBar()->maximum());
    EXPECT_EQ(dragOver(10, true), 10 * ch - h) << "past the last row: the end in view";

    show(1, 11);  // every row fits
    EXPECT_EQ(dragOver(10, true), 0);
}

TEST_F(ThumbViewerTest, CellsOutOfViewReadTheirPicturesOnlyWhenScrolledTo) {
    QImage image(80, 60, QImage::Format_RGB32);
    image.fill(Qt::green);
    const CompressedImage good = CompressedImage::fromPicture(Picture::bitmap(image));
    build.addBackground("good", {}, good, 19);
    build.addBackground("bad", {}, {"damaged", 7, 1000}, 1);
    addSlides(20);
    for (int i = 1; i <= 20; ++i)
        build.slide(tour.slides()->Item(i)).setBkImageRef(i == 20 ? "bad" : "good");

    LogWatch log;
    show(1, 2.5);  // nothing read: the damaged one is out of view
    EXPECT_TRUE(log.added().isEmpty());
    strip.EnsureThumbVisible(20);
    EXPECT_TRUE(log.added().contains("Erreur ")) << "logged, without a dialog";
}

}  // namespace

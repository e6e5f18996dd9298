#include <gtest/gtest.h>

#include <QApplication>
#include <QGraphicsView>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>

#include "editor/BalloonCtrl.h"
#include "editor/NoteCtrl.h"
#include "editor/RtfCtrl.h"
#include "editor/SlideViewerFixture.h"
#include "editor/SlideViewport.h"

namespace {

void send(QWidget* target, QEvent::Type type, QPointF at, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// The part of the slide in view, in slide pixels.
QRect visiblePart(const SlideViewer& viewer) {
    const SlideViewport& port = *viewer.viewport();
    return QRect(QPoint(port.horizontalScrollBar()->value(), port.verticalScrollBar()->value()),
                 port.scrollArea()->viewport()->size());
}

// --- Real size: scroll bars ------------------------------------------------------------

struct ScrollCase {
    const char* name;
    QSize viewer;
    bool scrollX, scrollY;
};

class SlideViewerScrollTest : public SlideViewerFixture,
                              public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(SlideViewerScrollTest, CentresWhereLargerAndScrollsOverTheWholeSlideWhereSmaller) {
    const ScrollCase& c = GetParam();
    viewer.ShowSlide(addSlide());
    viewer.resize(c.viewer);
    const SlideViewport& port = *viewer.viewport();
    QScrollBar* h = port.horizontalScrollBar();
    QScrollBar* v = port.verticalScrollBar();
    const QSize view = port.scrollArea()->viewport()->size();

    EXPECT_EQ(h->isVisible(), c.scrollX);
    EXPECT_EQ(v->isVisible(), c.scrollY);
    // Every pixel of the slide can be brought into view, and no more.
    EXPECT_EQ(h->maximum(), std::max(0, SizeX - view.width()));
    EXPECT_EQ(v->maximum(), std::max(0, SizeY - view.height()));
    // Drawn at its real size, centred (rounded down) in a direction with room to spare.
    const QPoint centred(view.width() > SizeX ? (view.width() - SizeX) / 2 : 0,
                         view.height() > SizeY ? (view.height() - SizeY) / 2 : 0);
    EXPECT_EQ(viewer.slideArea(), QRect(centred, QSize(SizeX, SizeY)));
    EXPECT_EQ(viewer.viewScale(), 1.0);

    // At the far end of both bars the slide's lower right corner is in the view's.
    h->setValue(h->maximum());
    v->setValue(v->maximum());
    const QRect area = viewer.slideArea();
    if (c.scrollX) {
        EXPECT_EQ(area.right(), view.width() - 1);
    }
    if (c.scrollY) {
        EXPECT_EQ(area.bottom(), view.height() - 1);
    }
}

// The slide is 160 x 120.
INSTANTIATE_TEST_SUITE_P(Sizes, SlideViewerScrollTest,
                         ::testing::Values(ScrollCase{"Larger", {300, 200}, false, false},
                                           ScrollCase{"OddDifference", {301, 201}, false, false},
                                           ScrollCase{"ExactFit", {160, 120}, false, false},
                                           ScrollCase{"Smaller", {100, 80}, true, true},
                                           ScrollCase{"WiderButLower", {300, 100}, false, true},
                                           ScrollCase{"NarrowerButHigher", {100, 300}, true, false},
                                           // The vertical bar takes width the slide then lacks.
                                           ScrollCase{
                                               "OneBarBringsTheOther", {165, 100}, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlideViewerFixture, OffsetsOfALargerViewerAreRoundedDown) {
    viewer.resize(301, 201);
    EXPECT_EQ(viewer.slideArea().topLeft(), QPoint(70, 40));
}

TEST_F(SlideViewerFixture, TheNextSlideKeepsTheScrollAndAnotherTourStartsAtTheTop) {
    Slide* first = addSlide();
    Slide* second = addSlide();
    viewer.resize(100, 80);
    viewer.ShowSlide(first);
    QScrollBar* h = viewer.viewport()->horizontalScrollBar();
    QScrollBar* v = viewer.viewport()->verticalScrollBar();
    h->setValue(30);
    v->setValue(20);
    viewer.ShowSlide(second);
    EXPECT_EQ(QPoint(h->value(), v->value()), QPoint(30, 20));

    TourBuilder other;
    other.setSizeX(SizeX);
    other.setSizeY(SizeY);
    viewer.setTour(&other.tour());
    EXPECT_EQ(QPoint(h->value(), v->value()), QPoint(0, 0));
    viewer.setTour(&tour);
}

TEST_F(SlideViewerFixture, TheWheelOverTheSlideScrollsIt) {
    viewer.resize(100, 80);
    viewer.ShowSlide(addSlide());
    QScrollBar* v = viewer.viewport()->verticalScrollBar();
    ASSERT_EQ(v->value(), 0);
    // To the surface under the pointer, which leaves it to the scroll area.
    QWidget* surface = viewer.slideSurface();
    const QPointF at(20, 20);
    QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(surface, &wheel);
    EXPECT_GT(v->value(), 0);
}

// --- Dragging out of view ----------------------------------------------------------------

// A drag by the pointer, in steps of `step` on screen, of whatever `target` reports.
struct DragCase {
    const char* name;
    // The widget under the pointer and the point of it grabbed, once the slide is shown.
    std::function<QWidget*(SlideViewer&)> target;
    std::function<QPoint(SlideViewer&)> grab;
    // The dragged element on screen, in slide pixels, and what the model holds of it.
    std::function<QRect(SlideViewer&)> element;
    std::function<QRect(Slide&)> stored;
    QRect expected;
};

class SlideViewerDragTest : public SlideViewerFixture,
                            public ::testing::WithParamInterface<DragCase> {};

TEST_P(SlideViewerDragTest, ScrollsToKeepTheElementInViewWhileItFollowsThePointer) {
    const DragCase& c = GetParam();
    Slide* s = addSlide(QPoint(20, 20));
    addSlide(QPoint(60, 50));
    auto balloon = build.balloon(s);
    balloon.setX(10);
    balloon.setY(10);
    balloon.setBalWidth(50);
    balloon.setBalHeight(40);
    balloon.setVisible(true);
    auto note = build.note(s);
    note.setX(10);
    note.setY(60);
    note.setNoteWidth(50);
    note.setNoteHeight(40);
    note.setVisible(true);
    build.markBuilt();
    viewer.resize(110, 90);
    viewer.ShowSlide(s);
    const QSize view = viewer.viewport()->scrollArea()->viewport()->size();
    ASSERT_LT(view.width(), SizeX);
    ASSERT_LT(view.height(), SizeY);

    const int steps = tour.undoStack()->count();
    QWidget* target = c.target(viewer);
    QPoint pointer = target->mapToGlobal(c.grab(viewer));
    send(target, QEvent::MouseButtonPress, target->mapFromGlobal(pointer), Qt::LeftButton,
         Qt::LeftButton);
    for (int i = 0; i < 4; ++i) {
        pointer += QPoint(15, 12);
        send(target, QEvent::MouseMove, target->mapFromGlobal(pointer), Qt::NoButton,
             Qt::LeftButton);
        EXPECT_TRUE(visiblePart(viewer).contains(c.element(viewer)))
            << "step " << i << ": in view " << visiblePart(viewer).x() << ","
            << visiblePart(viewer).y();
    }
    send(target, QEvent::MouseButtonRelease, target->mapFromGlobal(pointer), Qt::LeftButton,
         Qt::NoButton);
    EXPECT_GT(visiblePart(viewer).topLeft().manhattanLength(), 0) << "the view scrolled";
    // Exactly as far as the pointer went: the scrolling adds nothing to the drag.
    EXPECT_EQ(c.stored(*s), c.expected);
    EXPECT_EQ(tour.undoStack()->count(), steps + 1) << "one drag, one step";
}

QWidget* balloonArea(SlideViewer& v) {
    return v.balloon()->findChild<QWidget*>(QStringLiteral("ImgDragBalloon"));
}

QWidget* noteGrip(SlideViewer& v) {
    return v.note()->findChild<QWidget*>(QStringLiteral("imgHandle"));
}

// The pointer travels 60 x 48 in four steps.
INSTANTIATE_TEST_SUITE_P(
    Elements, SlideViewerDragTest,
    ::testing::Values(
        DragCase{"BalloonMoved", balloonArea, [](SlideViewer&) { return QPoint(25, 20); },
                 [](SlideViewer& v) { return v.balloon()->geometry(); },
                 [](Slide& s) {
                     const Balloon& b = *s.myBalloon();
                     return QRect(b.x(), b.y(), b.BalWidth(), b.BalHeight());
                 },
                 QRect(70, 58, 50, 40)},
        DragCase{"NoteResized", noteGrip, [](SlideViewer&) { return QPoint(4, 4); },
                 // The corner the pointer holds.
                 [](SlideViewer& v) {
                     const QRect note = v.note()->geometry();
                     return QRect(note.bottomRight() - QPoint(8, 8), QSize(9, 9));
                 },
                 [](Slide& s) {
                     const Note& n = *s.myNote();
                     return QRect(n.x(), n.y(), n.noteWidth(), n.noteHeight());
                 },
                 // Stopped at the slide's lower edge.
                 QRect(10, 60, 110, 60)},
        DragCase{"Cursor", [](SlideViewer& v) { return v.slideSurface(); },
                 [](SlideViewer& v) { return v.cursorRect().topLeft() + QPoint(3, 3); },
                 [](SlideViewer& v) { return v.cursorRect(); },
                 [](Slide& s) { return QRect(s.myCursor()->x(), s.myCursor()->y(), 1, 1); },
                 QRect(80, 68, 1, 1)},
        DragCase{
            "Destination", [](SlideViewer& v) { return v.slideSurface(); },
            [](SlideViewer& v) { return v.cursorGuide().destination().topLeft() + QPoint(3, 3); },
            [](SlideViewer& v) { return v.cursorGuide().destination(); },
            [](Slide& s) {
                const Cursor& next = *s.nextSlide()->myCursor();
                return QRect(next.x(), next.y(), 1, 1);
            },
            QRect(120, 98, 1, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Fit view --------------------------------------------------------------------------

struct FitCase {
    const char* name;
    QSize viewer;
    qreal scale;
    QRect area;
};

class SlideViewerFitToWindowTest : public SlideViewerFixture,
                                   public ::testing::WithParamInterface<FitCase> {};

TEST_P(SlideViewerFitToWindowTest, ScalesDownNeverUpKeepsTheAspectAndCentres) {
    const FitCase& c = GetParam();
    viewer.ShowSlide(addSlide());
    viewer.resize(c.viewer);
    viewer.setFitToWindow(true);
    EXPECT_DOUBLE_EQ(viewer.viewScale(), c.scale);
    EXPECT_EQ(viewer.slideArea(), c.area);
    EXPECT_FALSE(viewer.viewport()->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(viewer.viewport()->verticalScrollBar()->isVisible());
    // The surface itself keeps slide pixels.
    EXPECT_EQ(viewer.slideSurface()->size(), QSize(SizeX, SizeY));
}

// The slide is 160 x 120.
INSTANTIATE_TEST_SUITE_P(
    Sizes, SlideViewerFitToWindowTest,
    ::testing::Values(FitCase{"Half", {80, 60}, 0.5, {0, 0, 80, 60}},
                      FitCase{"WidthDecides", {100, 100}, 0.625, {0, 12, 100, 75}},
                      FitCase{"HeightDecides", {200, 90}, 0.75, {40, 0, 120, 90}},
                      FitCase{"NeverUp", {400, 300}, 1.0, {120, 90, 160, 120}}),
    [](const auto& info) { return std::string(info.param.name); });

class SlideViewerFitToWindowEditTest : public SlideViewerFixture {
  protected:
    // The slide at half size: the view shows slide point p at p / 2.
    void SetUp() override {
        SlideViewerFixture::SetUp();
        s = addSlide(QPoint(130, 100));
        auto b = build.balloon(s);
        b.setX(10);
        b.setY(10);
        b.setBalWidth(100);
        b.setBalHeight(60);
        b.setVisible(true);
        build.markBuilt();
        viewer.resize(80, 60);
        viewer.setFitToWindow(true);
        viewer.ShowSlide(s);
        ASSERT_DOUBLE_EQ(viewer.viewScale(), 0.5);
        screen = viewer.viewport()->fitView()->viewport();
        steps = tour.undoStack()->count();
    }

    Slide* s = nullptr;
    QWidget* screen = nullptr;
    int steps = 0;  // on the undo stack before the test's edits
};

TEST_F(SlideViewerFitToWindowEditTest, DragsOnScreenMoveBySlidePixels) {
    // The cursor, grabbed by its hot spot, lands where the pointer leaves it.
    send(screen, QEvent::MouseButtonPress, QPointF(65, 50), Qt::LeftButton, Qt::LeftButton);
    send(screen, QEvent::MouseMove, QPointF(70, 55), Qt::NoButton, Qt::LeftButton);
    send(screen, QEvent::MouseButtonRelease, QPointF(70, 55), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(QPoint(s->myCursor()->x(), s->myCursor()->y()), QPoint(140, 110));

    // The balloon, grabbed on its border at slide (30, 50), travels 20 x 15 on screen.
    send(screen, QEvent::MouseButtonPress, QPointF(15, 25), Qt::LeftButton, Qt::LeftButton);
    send(screen, QEvent::MouseMove, QPointF(25, 32), Qt::NoButton, Qt::LeftButton);
    send(screen, QEvent::MouseMove, QPointF(35, 40), Qt::NoButton, Qt::LeftButton);
    send(screen, QEvent::MouseButtonRelease, QPointF(35, 40), Qt::LeftButton, Qt::NoButton);
    const Balloon& b = *s->myBalloon();
    EXPECT_EQ(QRect(b.x(), b.y(), b.BalWidth(), b.BalHeight()), QRect(50, 40, 100, 60))
        << "twice the screen's travel";
    EXPECT_EQ(viewer.balloon()->geometry(), QRect(50, 40, 100, 60));
    EXPECT_EQ(tour.undoStack()->count(), steps + 2);
}

TEST_F(SlideViewerFitToWindowEditTest, FilesDroppedOnTheSlideGoToTheViewerInBothViews) {
    // A drop goes to the nearest widget under the pointer that accepts drops.
    viewer.setAcceptDrops(true);
    for (bool fit : {true, false}) {
        viewer.setFitToWindow(fit);
        QWidget* target = viewer.childAt(viewer.slideArea().center());
        ASSERT_NE(target, nullptr);
        while (!target->acceptDrops()) target = target->parentWidget();
        EXPECT_EQ(target, &viewer) << (fit ? "fitted" : "real size");
    }
}

TEST_F(SlideViewerFitToWindowEditTest, TypingInTheScaledBalloonReachesTheModel) {
    viewer.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&viewer));
    // A click in the middle of the balloon's text, then keys as the window receives them.
    QTest::mouseClick(screen, Qt::LeftButton, Qt::NoModifier, QPoint(30, 20));
    ASSERT_TRUE(viewer.balloon()->editor()->hasFocus());
    QTest::keyClicks(screen, QStringLiteral("Bonjour"));
    EXPECT_TRUE(viewer.balloon()->editor()->Text().contains(QStringLiteral("Bonjour")));
    EXPECT_TRUE(s->myBalloon()->rtfText().contains(QStringLiteral("Bonjour")));
    EXPECT_TRUE(tour.dirty());
}

TEST_F(SlideViewerFitToWindowEditTest, SwitchingViewsKeepsTheSlideTheControlsAndTheDocument) {
    const QImage scaled = viewer.grab(viewer.slideArea()).toImage();
    EXPECT_EQ(scaled.size(), QSize(80, 60));
    EXPECT_EQ(scaled.pixelColor(75, 55), QColor(Qt::darkCyan)) << "the background, scaled";

    viewer.setFitToWindow(false);
    EXPECT_EQ(viewer.viewScale(), 1.0);
    EXPECT_EQ(viewer.slideArea().size(), QSize(SizeX, SizeY));
    EXPECT_TRUE(viewer.viewport()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(viewer.balloon()->isVisible());
    EXPECT_EQ(viewer.balloon()->geometry(), QRect(10, 10, 100, 60));
    viewer.setFitToWindow(true);
    viewer.setFitToWindow(false);
    EXPECT_TRUE(viewer.slideSurface()->isVisible());
    EXPECT_EQ(viewer.slideSurface()->parentWidget(), viewer.viewport()->scrollArea()->viewport());
    EXPECT_FALSE(tour.dirty());
    EXPECT_EQ(tour.undoStack()->count(), steps);
}

}  // namespace

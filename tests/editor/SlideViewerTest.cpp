#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QUndoStack>
#include <memory>

#include "common/TestDialogs.h"
#include "common/TestMessageBoxes.h"
#include "editor/BalloonCtrl.h"
#include "editor/NoteCtrl.h"
#include "editor/SlideViewerFixture.h"
#include "frame/ErrorEdge.h"
#include "model/SlideEdits.h"
#include "model/TourBuilder.h"

namespace {

QAction* action(QMenu* menu, const char* name) {
    QAction* found = menu->findChild<QAction*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void send(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// --- Layout (scrolling and fit view: SlideViewportTest) ---------------------------------

TEST_F(SlideViewerFixture, ShowSlideCentresOnRequestAfterTheTourSizeChanged) {
    Slide* s = addSlide();
    viewer.resize(300, 200);
    build.setSizeX(100);
    build.setSizeY(100);
    viewer.ShowSlide(s);
    EXPECT_EQ(viewer.slideSurface()->pos(), QPoint(70, 40)) << "no layout without CenterSlide";
    viewer.ShowSlide(s, true);
    EXPECT_EQ(viewer.slideSurface()->geometry(), QRect(100, 50, 100, 100));
}

// --- Showing a slide -----------------------------------------------------------------

class SlideViewerDirtyTest : public SlideViewerFixture,
                             public ::testing::WithParamInterface<bool> {};

TEST_P(SlideViewerDirtyTest, ShowingAndSwitchingModesLeaveTheDocumentAlone) {
    Slide* s = addSlide();
    // Texts in a dialect other than the editor's own: showing them must not rewrite them.
    const QString balloon = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\deflang1036 Bonjour}");
    const QString note = QStringLiteral("{\\rtf1\\ansi Note\\par}");
    build.balloon(s).setRtfText(balloon);
    build.balloon(s).setVisible(true);
    build.note(s).setRtfText(note);
    build.markBuilt();
    if (GetParam()) tour.run(SlideEdits::setMasked(tour, s->key(), false));
    const int commands = tour.undoStack()->count();

    viewer.ShowSlide(s);
    EXPECT_EQ(tour.dirty(), GetParam()) << "ShowSlide";
    viewer.setDesignMode(false);
    EXPECT_EQ(tour.dirty(), GetParam()) << "to execution mode";
    viewer.setDesignMode(true);
    EXPECT_EQ(tour.dirty(), GetParam()) << "back to design mode";
    EXPECT_EQ(tour.undoStack()->count(), commands);
    EXPECT_EQ(s->myBalloon()->rtfText(), balloon);
    EXPECT_EQ(s->myNote()->rtfText(), note);
}

INSTANTIATE_TEST_SUITE_P(CleanAndModified, SlideViewerDirtyTest, ::testing::Bool());

TEST_F(SlideViewerFixture, SlideStateReportsWhatTheSlideShows) {
    Slide* withCursor = addSlide();
    Slide* plain = addColourSlide(0x00FF00);
    build.balloon(withCursor).setVisible(true);
    build.cursor(withCursor).setVisible(false);
    build.note(plain).setVisible(true);

    struct State {
        bool balloon, note, hasCursor, cursor;
    };
    QList<State> states;
    QObject::connect(&viewer, &SlideViewer::SlideState, &viewer,
                     [&](bool& b, bool& n, bool& h, bool& c) {
                         states.append({b, n, h, c});
                     });
    viewer.ShowSlide(withCursor);
    viewer.ShowSlide(plain);
    ASSERT_EQ(states.size(), 2);
    EXPECT_TRUE(states[0].balloon && !states[0].note && states[0].hasCursor && !states[0].cursor);
    EXPECT_TRUE(!states[1].balloon && states[1].note && !states[1].hasCursor && !states[1].cursor);
    EXPECT_FALSE(viewer.isCursorShown());
    EXPECT_FALSE(viewer.cursorGuide().originShown());
}

TEST_F(SlideViewerFixture, ControlsTakeTheRecordsAndShowOnlyInDesignMode) {
    Slide* s = addSlide();
    auto b = build.balloon(s);
    b.setX(10);
    b.setY(12);
    b.setBalWidth(90);
    b.setBalHeight(50);
    b.setArrowPos(Balloon::NorthEast);
    b.setArrowSize(Balloon::Large);
    b.setColor(0x123456);
    b.setVisible(true);
    build.note(s).setVisible(true);

    viewer.ShowSlide(s);
    EXPECT_EQ(viewer.balloon()->geometry(), QRect(10, 12, 90, 50));
    EXPECT_EQ(viewer.balloon()->ArrowPosition(), Balloon::NorthEast);
    EXPECT_EQ(viewer.balloon()->ArrowSize(), Balloon::Large);
    EXPECT_EQ(viewer.balloon()->BackColor(), 0x123456);
    EXPECT_TRUE(viewer.balloon()->isVisible());
    EXPECT_TRUE(viewer.note()->isVisible());

    viewer.setDesignMode(false);
    viewer.ShowSlide(s);
    EXPECT_FALSE(viewer.balloon()->isVisible());
    EXPECT_FALSE(viewer.note()->isVisible());
    EXPECT_TRUE(viewer.isCursorShown());
    EXPECT_FALSE(viewer.cursorGuide().originShown()) << "no guide marks in execution mode";
    EXPECT_FALSE(viewer.cursorGuide().destinationShown());
}

TEST_F(SlideViewerFixture, PaintsTheStoredBackgroundOrTheSlideColour) {
    Slide* captured = addSlide(std::nullopt, QColor(10, 200, 30));
    Slide* plain = addColourSlide(0x00FF0000);  // blue, as 0x00BBGGRR
    viewer.ShowSlide(captured);
    EXPECT_EQ(viewer.slideSurface()->grab().toImage().pixelColor(5, 5), QColor(10, 200, 30));
    viewer.ShowSlide(plain);
    EXPECT_TRUE(viewer.BackgroundPicture().isNull());
    EXPECT_EQ(viewer.slideSurface()->grab().toImage().pixelColor(5, 5), QColor(0, 0, 255));
}

// A picture at hand (a capture's screen) is shown instead of the stored image, once, and
// only on a slide with that background.
TEST_F(SlideViewerFixture, TakesAnOfferedBackgroundOnceForItsOwnImage) {
    Slide* captured = addSlide(std::nullopt, QColor(10, 200, 30));
    Slide* other = addSlide(std::nullopt, QColor(200, 10, 30));
    const Picture offered = screen(QColor(1, 2, 3));
    const auto shownColour = [&] { return viewer.BackgroundPicture().image().pixelColor(5, 5); };

    viewer.offerBackground(captured->bkImageRef(), offered);
    viewer.ShowSlide(captured);
    EXPECT_EQ(shownColour(), QColor(1, 2, 3));
    viewer.ShowSlide(other);
    viewer.ShowSlide(captured);
    EXPECT_EQ(shownColour(), QColor(10, 200, 30)) << "the offer serves one showing";

    viewer.offerBackground(captured->bkImageRef(), offered);
    viewer.ShowSlide(other);
    EXPECT_EQ(shownColour(), QColor(200, 10, 30)) << "another image is decoded as stored";
    viewer.ShowSlide(captured);
    EXPECT_EQ(shownColour(), QColor(10, 200, 30)) << "an offer not taken is dropped";
}

// A background the author has looked at is one a capture of the same screen shares.
TEST_F(SlideViewerFixture, AShownBackgroundIsOneACaptureCanShare) {
    Slide* shown = addSlide(std::nullopt, QColor(10, 200, 30));
    tour.pictureTwins().clear();  // as for a tour just read from its file
    viewer.ShowSlide(shown);
    EXPECT_TRUE(tour.pictureTwins().knows(shown->bkImageRef()));
    Slide* again = addSlide(std::nullopt, QColor(10, 200, 30));
    EXPECT_EQ(again->bkImageRef(), shown->bkImageRef());
}

TEST_F(SlideViewerFixture, FollowsChangesOfTheShownSlideOnly) {
    Slide* a = addSlide();
    Slide* b = addSlide();
    viewer.ShowSlide(a);

    build.balloon(b).setVisible(true);
    EXPECT_FALSE(viewer.balloon()->isVisible()) << "changes of another slide are not shown";

    build.balloon(a).setVisible(true);
    EXPECT_TRUE(viewer.balloon()->isVisible());
    build.cursor(a).setX(90);
    EXPECT_EQ(viewer.cursorRect().topLeft(), QPoint(90 - HotSpot.x(), 40 - HotSpot.y()));
    EXPECT_FALSE(tour.dirty()) << "the viewer only shows what changed";
}

TEST_F(SlideViewerFixture, ARemovedSlideLeavesTheViewerSafe) {
    Slide* a = addSlide();
    addSlide();
    viewer.ShowSlide(a);
    tour.run(SlideEdits::deleteSlide(tour, a->key()));
    viewer.setDesignMode(false);
    viewer.setDesignMode(true);
    viewer.Refresh();
    EXPECT_EQ(viewer.CurrentSlide(), nullptr);
    EXPECT_FALSE(viewer.isCursorShown());
}

// --- Cursor and guide marks ------------------------------------------------------------

struct GuideCase {
    const char* name;
    bool hasNext;
    std::optional<QPoint> nextCursor;
    bool nextMasked;
    bool cursorVisible;
    bool destinationShown;
};

class SlideViewerGuideTest : public SlideViewerFixture,
                             public ::testing::WithParamInterface<GuideCase> {};

TEST_P(SlideViewerGuideTest, DestinationFollowsTheNextSlidesCursor) {
    const GuideCase& c = GetParam();
    Slide* s = addSlide(QPoint(50, 40));
    build.cursor(s).setVisible(c.cursorVisible);
    if (c.hasNext) {
        Slide* next = addSlide(c.nextCursor);
        build.slide(next).setMasked(c.nextMasked);
    }
    viewer.ShowSlide(s);

    const CursorGuide& guide = viewer.cursorGuide();
    const QRect cursorAt(50 - HotSpot.x(), 40 - HotSpot.y(), CursorSide, CursorSide);
    EXPECT_EQ(viewer.isCursorShown(), c.cursorVisible);
    EXPECT_EQ(guide.originShown(), c.cursorVisible);
    EXPECT_EQ(viewer.cursorRect(), cursorAt);
    EXPECT_EQ(guide.destinationShown(), c.destinationShown);
    if (c.destinationShown) {
        // This slide's image and hot spot, at the next slide's cursor position.
        const QRect expected(c.nextCursor->x() - HotSpot.x(), c.nextCursor->y() - HotSpot.y(),
                             CursorSide, CursorSide);
        EXPECT_EQ(guide.destination(), expected);
        EXPECT_EQ(guide.line(), QLine(cursorAt.topLeft(), expected.topLeft()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SlideViewerGuideTest,
    ::testing::Values(GuideCase{"LastSlide", false, std::nullopt, false, true, false},
                      GuideCase{"NextWithoutCursor", true, std::nullopt, false, true, false},
                      GuideCase{"NextAtSamePlace", true, QPoint(50, 40), false, true, false},
                      GuideCase{"NextElsewhere", true, QPoint(120, 90), false, true, true},
                      GuideCase{"NextMaskedElsewhere", true, QPoint(120, 90), true, true, true},
                      GuideCase{"CursorHidden", true, QPoint(120, 90), false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlideViewerFixture, DraggingTheCursorAndItsDestinationWritesTheModel) {
    Slide* s = addSlide(QPoint(50, 40));
    Slide* next = addSlide(QPoint(120, 90));
    viewer.ShowSlide(s);
    QWidget* surface = viewer.slideSurface();

    // Press inside the cursor image, move twice: each move carries the whole way so far.
    const QPoint grab = viewer.cursorRect().topLeft() + QPoint(5, 5);
    send(surface, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    send(surface, QEvent::MouseMove, grab + QPoint(4, 2), Qt::NoButton, Qt::LeftButton);
    send(surface, QEvent::MouseMove, grab + QPoint(10, -7), Qt::NoButton, Qt::LeftButton);
    send(surface, QEvent::MouseButtonRelease, grab + QPoint(10, -7), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(s->myCursor()->x(), 60);
    EXPECT_EQ(s->myCursor()->y(), 33);
    EXPECT_EQ(viewer.cursorRect().topLeft(), QPoint(60 - HotSpot.x(), 33 - HotSpot.y()));
    EXPECT_TRUE(tour.dirty());

    // The destination drag writes the next slide's cursor, with this slide's hot spot. The
    // state after the first drag is the saved one, as a save leaves the undo stack.
    tour.undoStack()->setClean();
    const QPoint grabEnd = viewer.cursorGuide().destination().topLeft() + QPoint(3, 3);
    send(surface, QEvent::MouseButtonPress, grabEnd, Qt::LeftButton, Qt::LeftButton);
    send(surface, QEvent::MouseMove, grabEnd + QPoint(-20, -30), Qt::NoButton, Qt::LeftButton);
    send(surface, QEvent::MouseButtonRelease, grabEnd, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(next->myCursor()->x(), 100);
    EXPECT_EQ(next->myCursor()->y(), 60);
    EXPECT_EQ(viewer.cursorGuide().destination().topLeft(),
              QPoint(100 - HotSpot.x(), 60 - HotSpot.y()));
    EXPECT_TRUE(tour.dirty());

    // A move with the right button held, or without a press on an image, moves nothing.
    send(surface, QEvent::MouseMove, QPoint(1, 1), Qt::NoButton, Qt::RightButton);
    send(surface, QEvent::MouseButtonPress, QPoint(150, 5), Qt::LeftButton, Qt::LeftButton);
    send(surface, QEvent::MouseMove, QPoint(140, 15), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(s->myCursor()->x(), 60);
    EXPECT_EQ(next->myCursor()->x(), 100);

    // One drag, one step of undo; the guide follows.
    tour.undoStack()->undo();
    EXPECT_EQ(next->myCursor()->x(), 120);
    EXPECT_EQ(viewer.cursorGuide().destination().topLeft(),
              QPoint(120 - HotSpot.x(), 90 - HotSpot.y()));
    tour.undoStack()->undo();
    EXPECT_EQ(s->myCursor()->x(), 50);
    EXPECT_EQ(viewer.cursorRect().topLeft(), QPoint(50 - HotSpot.x(), 40 - HotSpot.y()));
    EXPECT_TRUE(tour.dirty()) << "the state marked clean had the first drag";
}

TEST_F(SlideViewerFixture, NothingIsDraggedInExecutionMode) {
    Slide* s = addSlide(QPoint(50, 40));
    viewer.setDesignMode(false);
    viewer.ShowSlide(s);
    const QPoint grab = viewer.cursorRect().topLeft() + QPoint(5, 5);
    QWidget* surface = viewer.slideSurface();
    send(surface, QEvent::MouseButtonPress, grab, Qt::LeftButton, Qt::LeftButton);
    send(surface, QEvent::MouseMove, grab + QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(s->myCursor()->x(), 50);
    EXPECT_FALSE(tour.dirty());
}

// --- Balloon and note moves --------------------------------------------------------------

struct ClampCase {
    const char* name;
    QPoint move;
    QSize grow;
    QRect expected;
};

class SlideViewerClampTest : public SlideViewerFixture,
                             public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SlideViewerClampTest, BalloonAndNoteStayOnTheSlide) {
    const ClampCase& c = GetParam();
    Slide* s = addSlide();
    for (bool balloon : {true, false}) {
        if (balloon) {
            build.balloon(s).setX(40);
            build.balloon(s).setY(30);
            build.balloon(s).setBalWidth(60);
            build.balloon(s).setBalHeight(50);
        } else {
            build.note(s).setX(40);
            build.note(s).setY(30);
            build.note(s).setNoteWidth(60);
            build.note(s).setNoteHeight(50);
        }
        viewer.ShowSlide(s);
        build.markBuilt();
        QWidget* control = balloon ? static_cast<QWidget*>(viewer.balloon()) : viewer.note();
        if (balloon) {
            emit viewer.balloon()->MoveBy(c.move.x(), c.move.y());
            emit viewer.balloon()->SizeBy(c.grow.width(), c.grow.height());
        } else {
            emit viewer.note()->MoveBy(c.move.x(), c.move.y());
            emit viewer.note()->SizeBy(c.grow.width(), c.grow.height());
        }
        const QRect stored = balloon
                                 ? QRect(s->myBalloon()->x(), s->myBalloon()->y(),
                                         s->myBalloon()->BalWidth(), s->myBalloon()->BalHeight())
                                 : QRect(s->myNote()->x(), s->myNote()->y(),
                                         s->myNote()->noteWidth(), s->myNote()->noteHeight());
        EXPECT_EQ(control->geometry(), c.expected) << (balloon ? "balloon" : "note");
        EXPECT_EQ(stored, c.expected) << (balloon ? "balloon" : "note");
        EXPECT_TRUE(tour.dirty());
    }
}

// The slide is 160 x 120; the control starts at (40, 30), 60 x 50.
INSTANTIATE_TEST_SUITE_P(
    Edges, SlideViewerClampTest,
    ::testing::Values(ClampCase{"Inside", {5, -6}, {10, 4}, {45, 24, 70, 54}},
                      ClampCase{"PastLeftAndTop", {-50, -31}, {0, 0}, {0, 0, 60, 50}},
                      ClampCase{"PastRightAndBottom", {70, 80}, {0, 0}, {100, 70, 60, 50}},
                      ClampCase{"GrowPastRightAndBottom", {0, 0}, {100, 60}, {40, 30, 120, 90}},
                      ClampCase{"MoveToEdgeThenGrow", {60, 40}, {5, 5}, {100, 70, 60, 50}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlideViewerFixture, BalloonEditsGoIntoTheCurrentSlide) {
    Slide* s = addSlide();
    viewer.ShowSlide(s);
    emit viewer.balloon()->ArrowChanged(Balloon::SouthWest, Balloon::Small);
    emit viewer.balloon()->ColorChanged(0x00ABCDEF);
    emit viewer.note()->ColorChanged(0x00010203);
    EXPECT_EQ(s->myBalloon()->ArrowPos(), Balloon::SouthWest);
    EXPECT_EQ(s->myBalloon()->ArrowSize(), Balloon::Small);
    EXPECT_EQ(s->myBalloon()->color(), 0x00ABCDEF);
    EXPECT_EQ(s->myNote()->color(), 0x00010203);
    EXPECT_TRUE(tour.dirty());
}

struct FitCase {
    const char* name;
    bool balloon;
    int lines;
    int top;
    bool clamped;  // the slide's lower edge stops it
};

class SlideViewerFitTest : public SlideViewerFixture,
                           public ::testing::WithParamInterface<FitCase> {};

TEST_P(SlideViewerFitTest, FittingToTheTextGrowsTheHeightOnTheSlideInOneStep) {
    const FitCase& c = GetParam();
    Slide* s = addSlide();
    const QString text = QStringLiteral("{\\rtf1\\ansi ") +
                         QStringLiteral("ligne\\par ").repeated(c.lines - 1) +
                         QStringLiteral("ligne}");
    if (c.balloon) {
        auto b = build.balloon(s);
        b.setX(30);
        b.setY(c.top);
        b.setBalWidth(100);
        b.setBalHeight(45);
        b.setRtfText(text);
        b.setVisible(true);
    } else {
        auto n = build.note(s);
        n.setX(30);
        n.setY(c.top);
        n.setNoteWidth(100);
        n.setNoteHeight(45);
        n.setRtfText(text);
        n.setVisible(true);
    }
    build.markBuilt();
    viewer.ShowSlide(s);
    const auto stored = [&] {
        return c.balloon ? QRect(s->myBalloon()->x(), s->myBalloon()->y(),
                                 s->myBalloon()->BalWidth(), s->myBalloon()->BalHeight())
                         : QRect(s->myNote()->x(), s->myNote()->y(), s->myNote()->noteWidth(),
                                 s->myNote()->noteHeight());
    };
    QWidget* control = c.balloon ? static_cast<QWidget*>(viewer.balloon()) : viewer.note();
    const auto menu = [&] {
        return std::unique_ptr<QMenu>(c.balloon ? viewer.balloon()->buildContextMenu()
                                                : viewer.note()->buildContextMenu());
    };
    const int needed =
        c.balloon ? viewer.balloon()->heightForText() : viewer.note()->heightForText();
    ASSERT_EQ(needed + c.top > SizeY, c.clamped) << "fixture: " << needed;

    // A drag of the grip first: fitting is a step of its own.
    if (c.balloon) {
        emit viewer.balloon()->DragStarted();
        emit viewer.balloon()->SizeBy(0, 5);
    } else {
        emit viewer.note()->DragStarted();
        emit viewer.note()->SizeBy(0, 5);
    }
    const QRect dragged = stored();
    const int steps = tour.undoStack()->count();
    action(menu().get(), "mnuFitText")->trigger();

    const QRect grown(30, c.top, 100, c.clamped ? SizeY - c.top : needed);
    EXPECT_EQ(stored(), grown);
    EXPECT_EQ(control->geometry(), grown);
    EXPECT_EQ(tour.undoStack()->count(), steps + 1);
    EXPECT_EQ(tour.undoStack()->undoText(),
              c.balloon ? QStringLiteral("le redimensionnement de la bulle")
                        : QStringLiteral("le redimensionnement de la note"));
    if (!c.clamped) {
        EXPECT_FALSE(action(menu().get(), "mnuFitText")->isEnabled()) << "it all fits now";
    }
    tour.undoStack()->undo();
    EXPECT_EQ(stored(), dragged);
    EXPECT_EQ(control->geometry(), dragged);
}

INSTANTIATE_TEST_SUITE_P(Controls, SlideViewerFitTest,
                         ::testing::Values(FitCase{"BalloonWithRoomBelow", true, 3, 0, false},
                                           FitCase{"BalloonAtTheSlidesFoot", true, 12, 30, true},
                                           FitCase{"NoteWithRoomBelow", false, 2, 0, false},
                                           FitCase{"NoteAtTheSlidesFoot", false, 12, 30, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Menus and their commands -----------------------------------------------------------

TEST_F(SlideViewerFixture, BackgroundMenuFollowsTheSlideAndTheClipboard) {
    Slide* captured = addSlide();
    Slide* plain = addColourSlide(0x00FF00);
    QClipboard* clipboard = QGuiApplication::clipboard();

    struct Case {
        Slide* slide;
        bool bitmapOnClipboard;
        bool color, copy, paste;
    };
    for (const Case& c :
         {Case{captured, false, false, true, false}, Case{captured, true, false, true, true},
          Case{plain, false, true, false, false}, Case{plain, true, true, false, true}}) {
        if (c.bitmapOnClipboard)
            clipboard->setImage(QImage(4, 4, QImage::Format_RGB32));
        else
            clipboard->setText(QStringLiteral("pas une image"));
        viewer.ShowSlide(c.slide);
        std::unique_ptr<QMenu> menu(viewer.buildBackgroundMenu());
        const QString where = c.slide->key() + (c.bitmapOnClipboard ? " bitmap" : " text");
        EXPECT_EQ(action(menu.get(), "mnu_bkg0")->isEnabled(), c.color) << where.toStdString();
        EXPECT_EQ(action(menu.get(), "mnu_bkg1")->isEnabled(), c.copy) << where.toStdString();
        EXPECT_EQ(action(menu.get(), "mnu_bkg2")->isEnabled(), c.paste) << where.toStdString();
        EXPECT_EQ(action(menu.get(), "mnu_bkg1")->text(), QStringLiteral("Copier l'arrière-plan"));
    }
}

TEST_F(SlideViewerFixture, CursorMenuFollowsTheNeighbours) {
    Slide* first = addSlide(QPoint(10, 10));
    Slide* middle = addSlide(QPoint(20, 20));
    Slide* last = addSlide(QPoint(30, 30));
    Slide* afterBare = addSlide(QPoint(40, 40));
    build.slide(last).setHasCursor(false);  // a neighbour without cursor does not count

    struct Case {
        Slide* slide;
        bool previous, next;
    };
    for (const Case& c :
         {Case{first, false, true}, Case{middle, true, false}, Case{afterBare, false, false}}) {
        viewer.ShowSlide(c.slide);
        std::unique_ptr<QMenu> menu(viewer.buildCursorMenu());
        const int at = tour.slides()->SlidePos(c.slide);
        EXPECT_EQ(action(menu.get(), "mnu_cursor0")->isEnabled(), c.previous) << at;
        EXPECT_EQ(action(menu.get(), "mnu_cursor1")->isEnabled(), c.next) << at;
        EXPECT_TRUE(action(menu.get(), "mnu_cursor2")->isEnabled()) << at;
    }
}

TEST_F(SlideViewerFixture, CursorCopyIsDisabledInATourOfOneSlide) {
    viewer.ShowSlide(addSlide());
    std::unique_ptr<QMenu> menu(viewer.buildCursorMenu());
    EXPECT_FALSE(action(menu.get(), "mnu_cursor0")->isEnabled());
    EXPECT_FALSE(action(menu.get(), "mnu_cursor1")->isEnabled());
    EXPECT_FALSE(action(menu.get(), "mnu_cursor2")->isEnabled());
}

TEST_F(SlideViewerFixture, AlignCommandsTakeTheNeighboursPosition) {
    Slide* first = addSlide(QPoint(10, 11));
    Slide* middle = addSlide(QPoint(50, 40));
    addSlide(QPoint(130, 100));
    viewer.ShowSlide(middle);
    std::unique_ptr<QMenu> menu(viewer.buildCursorMenu());

    action(menu.get(), "mnu_cursor1")->trigger();
    EXPECT_EQ(QPoint(middle->myCursor()->x(), middle->myCursor()->y()), QPoint(130, 100));
    EXPECT_FALSE(viewer.cursorGuide().destinationShown()) << "now at the next one's place";
    EXPECT_TRUE(tour.dirty());

    action(menu.get(), "mnu_cursor0")->trigger();
    EXPECT_EQ(QPoint(middle->myCursor()->x(), middle->myCursor()->y()), QPoint(10, 11));
    EXPECT_EQ(viewer.cursorRect().topLeft(), QPoint(10 - HotSpot.x(), 11 - HotSpot.y()));
    EXPECT_EQ(first->myCursor()->x(), 10);
}

TEST_F(SlideViewerFixture, ColourDialogSetsTheSlideColourUnlessCancelled) {
    Slide* s = addColourSlide(0x00FF00);
    viewer.ShowSlide(s);
    TestDialogs dialogs;
    dialogs.cancel();
    dialogs.chooseColor(0x00332211);

    viewer.SetBkgColorDialog();
    EXPECT_EQ(s->bkColor(), 0x00FF00);
    EXPECT_FALSE(tour.dirty());

    viewer.SetBkgColorDialog();
    EXPECT_EQ(s->bkColor(), 0x00332211);
    EXPECT_TRUE(tour.dirty());
    EXPECT_EQ(viewer.slideSurface()->grab().toImage().pixelColor(3, 3), QColor(0x11, 0x22, 0x33));
    ASSERT_EQ(dialogs.asked().size(), 2);
    EXPECT_EQ(dialogs.asked()[1].kind, ScriptedDialogs::Kind::Color);
}

TEST_F(SlideViewerFixture, CopiesTheBackgroundToTheClipboard) {
    viewer.ShowSlide(addSlide(std::nullopt, QColor(1, 2, 3)));
    viewer.copyBackground();
    const QImage copied = QGuiApplication::clipboard()->image();
    EXPECT_EQ(copied.size(), QSize(SizeX, SizeY));
    EXPECT_EQ(copied.pixelColor(7, 7), QColor(1, 2, 3));
}

TEST_F(SlideViewerFixture, PastesABackgroundOfTheToursSizeOnly) {
    Slide* s = addSlide(std::nullopt, Qt::white);
    tour.run(SlideEdits::duplicateSlide(tour, s->key()));
    Slide* twin = s->nextSlide();
    const QString shared = s->bkImageRef();
    viewer.ShowSlide(s);
    build.markBuilt();

    QImage wrong(SizeX + 1, SizeY, QImage::Format_RGB32);
    wrong.fill(Qt::black);
    QGuiApplication::clipboard()->setImage(wrong);
    {
        ScriptedMessageBoxes boxes{MessageBoxes::Answer::Ok};
        viewer.pasteBackground();
        ASSERT_EQ(boxes.shown().size(), 1);
        EXPECT_EQ(boxes.shown()[0].text,
                  QStringLiteral("Copie d'image impossible : taille différente de celle du tour"));
    }
    EXPECT_EQ(s->bkImageRef(), shared);
    EXPECT_FALSE(tour.dirty());

    QImage right(SizeX, SizeY, QImage::Format_RGB32);
    right.fill(QColor(200, 100, 50));
    QGuiApplication::clipboard()->setImage(right);
    viewer.pasteBackground();
    EXPECT_NE(s->bkImageRef(), shared);
    EXPECT_EQ(twin->bkImageRef(), shared) << "the duplicate keeps its background";
    EXPECT_EQ(tour.Bkgds()->Item(shared).refCount(), 1);
    EXPECT_EQ(tour.Bkgds()->Item(s->bkImageRef()).refCount(), 1);
    EXPECT_TRUE(tour.dirty());
    EXPECT_EQ(viewer.slideSurface()->grab().toImage().pixelColor(9, 9), QColor(200, 100, 50));
}

TEST_F(SlideViewerFixture, BorderStyleFramesTheViewer) {
    viewer.setBorderStyle(1);
    EXPECT_EQ(viewer.BorderStyle(), 1);
    EXPECT_EQ(viewer.contentsRect(), viewer.rect().adjusted(1, 1, -1, -1));
    viewer.setBorderStyle(0);
    EXPECT_EQ(viewer.contentsRect(), viewer.rect());
}

}  // namespace

namespace {

TEST_F(SlideViewerFixture, DamagedImagesAreReportedAndTheSlideStillShows) {
    // The pictures as a damaged file holds them: stored, but not zlib.
    const BkgdImage& background =
        build.addBackground(QStringLiteral("abimee"), {"not zlib", 8, 4096}, {}, 1);
    const cursorImage& cursor =
        build.addCursorImage(QStringLiteral("65539"), {"not zlib either", 15, 1024}, 1);
    Slide* s = build.addSlide(background.key());
    build.slide(s).Init();
    build.slide(s).CreateFromCapture(background.key(), std::make_unique<Cursor>(Cursor::State{
                                                           cursor.key(), 50, 40, 2, 3, true}));

    bool reported = false;
    QObject::connect(&viewer, &SlideViewer::SlideState, &viewer,
                     [&](bool&, bool&, bool&, bool&) { reported = true; });
    // Everything that can be shown is, then the first failure is told once: damage in the
    // file, in one line with OK, not a fault to retry.
    ScriptedMessageBoxes boxes{MessageBoxes::Answer::Ok};
    EXPECT_FALSE(ErrorEdge::run([&] { viewer.ShowSlide(s); }));
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              "L'image de cette diapositive est endommagée dans le fichier du tour : elle ne "
              "peut pas être montrée.");
    EXPECT_EQ(boxes.shown()[0].buttons, MessageBoxes::Buttons::Ok);
    EXPECT_TRUE(reported);
    EXPECT_EQ(viewer.CurrentSlide(), s);
    EXPECT_TRUE(viewer.BackgroundPicture().isNull());
    EXPECT_TRUE(viewer.CursorPicture().isNull());
    viewer.slideSurface()->grab();  // paints without the pictures
}

}  // namespace

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>

#include "common/TestMessageBoxes.h"
#include "frame/ErrorEdge.h"
#include "model/CaptureRecorder.h"
#include "model/CommandGroup.h"
#include "model/Cursor.h"
#include "model/SlideEdits.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "model/TourOptionsCommand.h"
#include "storage/Storage.h"
#include "storage/TourFormat.h"
#include "storage/mdlStorage.h"

namespace {

Picture screen(QRgb color) {
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(color);
    return Picture::bitmap(image);
}

CapturedCursor arrow(const QString& key, QPoint at) {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(0xFF204060);
    return {key, image, {1, 2}, at};
}

// A small tour: slide 1 and 2 share a background and a cursor image, slide 3 has its own
// background and no cursor, slide 4 is a plain colour. The tour is then as saved.
class TourCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        build.setSizeX(32);
        build.setSizeY(24);
        CaptureRecorder recorder(tour);
        Slide* first = recorder.RecordCapture(screen(0xFF112233), arrow("11", {5, 6}));
        tour.run(SlideEdits::copySlide(tour, first->key(), QString()));
        build.cursor(tour.slides()->Item(2)).setX(20);
        recorder.RecordCapture(screen(0xFF445566), std::nullopt);
        tour.run(SlideEdits::newSlide(tour, QString()));
        build.balloon(first).setRtfText(QStringLiteral("{\\rtf1\\ansi Bonjour}"));
        build.markBuilt();
    }

  public:
    Slide* slide(int position) const { return tour.slides()->Item(position); }
    QString key(int position) const { return slide(position)->key(); }

    // The tour as a file would hold it.
    QByteArray bytes() {
        const QString file = dir.filePath(QStringLiteral("t%1.plr").arg(++m_saves));
        Storage root = mdlStorage::CreateFileStorage(file, true, true, true);
        TourFormat::SaveTo(tour, root);
        root.Commit(0);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    int bkRefs(const Slide* s) const {
        const BkgdImage* image = tour.Bkgds()->find(s->bkImageRef());
        return image ? image->refCount() : 0;
    }

    TourBuilder build;
    Tour& tour = build.tour();

  protected:
    QTemporaryDir dir;
    int m_saves = 0;
};

struct CommandCase {
    const char* name;
    std::function<SlideEdits::Command(TourCommandsTest&, Tour&)> make;
    // What the command must have done.
    std::function<void(TourCommandsTest&, Tour&)> check;
    // The tour as saved before the command, when it differs from the fixture's.
    std::function<void(TourCommandsTest&, Tour&)> prepare = {};
};

class TourCommandCaseTest : public TourCommandsTest,
                            public ::testing::WithParamInterface<CommandCase> {};

TEST_P(TourCommandCaseTest, DoneUndoneAndRedone) {
    const CommandCase& c = GetParam();
    if (c.prepare) {
        c.prepare(*this, tour);
        build.markBuilt();
    }
    const QByteArray before = bytes();
    ASSERT_FALSE(tour.dirty());

    tour.run(c.make(*this, tour));
    EXPECT_TRUE(tour.dirty());
    c.check(*this, tour);
    const QByteArray after = bytes();
    EXPECT_NE(after, before) << "the command changed nothing a file holds";

    tour.undoStack()->undo();
    EXPECT_FALSE(tour.dirty()) << "back at the saved state";
    EXPECT_EQ(bytes(), before);

    tour.undoStack()->redo();
    EXPECT_TRUE(tour.dirty());
    c.check(*this, tour);
    EXPECT_EQ(bytes(), after);
}

using T = TourCommandsTest;

INSTANTIATE_TEST_SUITE_P(
    Commands, TourCommandCaseTest,
    ::testing::Values(
        CommandCase{"NewSlide",
                    [](T& t, Tour& tour) { return SlideEdits::newSlide(tour, t.key(2)); },
                    [](T& t, Tour& tour) {
                        EXPECT_EQ(tour.slides()->Count(), 5);
                        EXPECT_TRUE(t.slide(2)->bkImageRef().isEmpty());
                        EXPECT_EQ(t.slide(2)->bkColor(), tour.bkColor());
                    }},
        CommandCase{"DuplicateTakesAReference",
                    [](T& t, Tour& tour) { return SlideEdits::duplicateSlide(tour, t.key(1)); },
                    [](T& t, Tour& tour) {
                        EXPECT_EQ(tour.slides()->Count(), 5);
                        EXPECT_EQ(t.slide(2)->bkImageRef(), t.slide(1)->bkImageRef());
                        EXPECT_EQ(t.bkRefs(t.slide(1)), 3);
                        EXPECT_EQ(tour.CursorImages()->Item(QString("11"))->refCount(), 3);
                    }},
        CommandCase{"DeleteLastUserDropsTheImage",
                    [](T& t, Tour& tour) { return SlideEdits::deleteSlide(tour, t.key(3)); },
                    [](T&, Tour& tour) {
                        EXPECT_EQ(tour.slides()->Count(), 3);
                        EXPECT_EQ(tour.Bkgds()->Count(), 1);
                    }},
        CommandCase{"DeleteASharer",
                    [](T& t, Tour& tour) { return SlideEdits::deleteSlide(tour, t.key(1)); },
                    [](T& t, Tour& tour) {
                        EXPECT_EQ(tour.slides()->Count(), 3);
                        EXPECT_EQ(t.bkRefs(t.slide(1)), 1);
                        EXPECT_EQ(tour.CursorImages()->Item(QString("11"))->refCount(), 1);
                    }},
        CommandCase{
            "Move",
            [](T& t, Tour& tour) { return SlideEdits::moveSlide(tour, t.key(1), QString()); },
            [](T& t, Tour&) {
                EXPECT_TRUE(t.slide(4)->myBalloon()->rtfText().contains("Bonjour"));
            }},
        CommandCase{
            "Copy",
            [](T& t, Tour& tour) { return SlideEdits::copySlide(tour, t.key(3), t.key(1)); },
            [](T& t, Tour& tour) {
                EXPECT_EQ(tour.slides()->Count(), 5);
                EXPECT_EQ(t.bkRefs(t.slide(1)), 2);
            }},
        CommandCase{"Mask",
                    [](T& t, Tour& tour) { return SlideEdits::setMasked(tour, t.key(2), true); },
                    [](T& t, Tour&) { EXPECT_TRUE(t.slide(2)->Masked()); }},
        CommandCase{
            "ShowBalloon",
            [](T& t, Tour& tour) { return SlideEdits::setBalloonVisible(tour, t.key(1), true); },
            [](T& t, Tour&) { EXPECT_TRUE(t.slide(1)->myBalloon()->visible()); }},
        CommandCase{
            "ShowNote",
            [](T& t, Tour& tour) { return SlideEdits::setNoteVisible(tour, t.key(1), true); },
            [](T& t, Tour&) { EXPECT_TRUE(t.slide(1)->myNote()->visible()); }},
        CommandCase{
            "HideCursor",
            [](T& t, Tour& tour) { return SlideEdits::setCursorVisible(tour, t.key(1), false); },
            [](T& t, Tour&) { EXPECT_FALSE(t.slide(1)->myCursor()->visible()); }},
        CommandCase{
            "BalloonPlace",
            [](T& t, Tour& tour) {
                return SlideEdits::setBalloonGeometry(tour, t.key(1), {3, 4, 50, 60}, 7, false);
            },
            [](T& t, Tour&) { EXPECT_EQ(t.slide(1)->myBalloon()->BalHeight(), 60); }},
        CommandCase{"NotePlace",
                    [](T& t, Tour& tour) {
                        return SlideEdits::setNoteGeometry(tour, t.key(1), {3, 4, 50, 60}, 7, true);
                    },
                    [](T& t, Tour&) { EXPECT_EQ(t.slide(1)->myNote()->x(), 3); }},
        CommandCase{"Arrow",
                    [](T& t, Tour& tour) {
                        return SlideEdits::setBalloonArrow(tour, t.key(1), Balloon::NorthWest, 36);
                    },
                    [](T& t, Tour&) { EXPECT_EQ(t.slide(1)->myBalloon()->ArrowSize(), 36); }},
        CommandCase{"Colours",
                    [](T& t, Tour& tour) {
                        return SlideEdits::setBackgroundColor(tour, t.key(4), 0x123456);
                    },
                    [](T& t, Tour&) { EXPECT_EQ(t.slide(4)->bkColor(), 0x123456); }},
        CommandCase{
            "Text",
            [](T& t, Tour& tour) {
                return SlideEdits::setNoteText(tour, t.key(2), "{\\rtf1\\ansi Salut}", 3);
            },
            [](T& t, Tour&) { EXPECT_TRUE(t.slide(2)->myNote()->rtfText().contains("Salut")); }},
        CommandCase{"Cursor",
                    [](T& t, Tour& tour) {
                        return SlideEdits::moveCursor(tour, t.key(1), {9, 9}, 5);
                    },
                    [](T& t, Tour&) { EXPECT_EQ(t.slide(1)->myCursor()->x(), 9); }},
        CommandCase{"Destination",
                    [](T& t, Tour& tour) {
                        return SlideEdits::moveDestination(tour, t.key(1), {7, 8}, 5);
                    },
                    [](T& t, Tour&) { EXPECT_EQ(t.slide(2)->myCursor()->y(), 8); }},
        CommandCase{
            "CopyBalloon",
            [](T& t, Tour& tour) { return SlideEdits::copyBalloon(tour, t.key(1), t.key(3)); },
            [](T& t, Tour&) {
                EXPECT_EQ(t.slide(3)->myBalloon()->rtfText(), t.slide(1)->myBalloon()->rtfText());
            }},
        CommandCase{
            "CopyCursorToASlideWithout",
            [](T& t, Tour& tour) { return SlideEdits::copyCursor(tour, t.key(1), t.key(3)); },
            [](T& t, Tour& tour) {
                EXPECT_TRUE(t.slide(3)->hasCursor());
                EXPECT_EQ(tour.CursorImages()->Item(QString("11"))->refCount(), 3);
            }},
        // A cursor record the slide keeps without showing it comes back whole on undo.
        CommandCase{
            "CopyCursorOverAHiddenRecord",
            [](T& t, Tour& tour) { return SlideEdits::copyCursor(tour, t.key(1), t.key(3)); },
            [](T& t, Tour& tour) {
                EXPECT_TRUE(t.slide(3)->hasCursor());
                EXPECT_EQ(t.slide(3)->myCursor()->cursorKey(), "11");
                EXPECT_EQ(tour.CursorImages()->Item(QString("11"))->refCount(), 3);
            },
            [](T& t, Tour&) {
                t.build.slide(t.slide(3))
                    .setMyCursor(std::make_unique<Cursor>(
                        Cursor::State{QStringLiteral("77"), 3, 4, 1, 1, true}));
                t.build.slide(t.slide(3)).setHasCursor(false);
            }},
        CommandCase{"AlignCursor",
                    [](T& t, Tour& tour) {
                        return SlideEdits::alignCursor(tour, t.key(2), {12, 13});
                    },
                    [](T& t, Tour&) {
                        EXPECT_EQ(t.slide(2)->myCursor()->x(), 12);
                        EXPECT_EQ(t.slide(2)->myCursor()->y(), 13);
                    }},
        CommandCase{"CopyNote",
                    [](T& t, Tour& tour) { return SlideEdits::copyNote(tour, t.key(1), t.key(3)); },
                    [](T& t, Tour&) {
                        EXPECT_EQ(t.slide(3)->myNote()->state(), t.slide(1)->myNote()->state());
                    },
                    [](T& t, Tour&) {
                        t.build.note(t.slide(1)).setRtfText(QStringLiteral("{\\rtf1\\ansi Note}"));
                        t.build.note(t.slide(1)).setVisible(true);
                    }},
        CommandCase{"PasteReplacesALastReference",
                    [](T& t, Tour& tour) {
                        return CaptureRecorder(tour).pasteCommand(*t.slide(3), screen(0xFF778899));
                    },
                    [](T& t, Tour& tour) {
                        EXPECT_EQ(tour.Bkgds()->Count(), 2);
                        EXPECT_EQ(t.bkRefs(t.slide(3)), 1);
                    }},
        CommandCase{"CaptureWithASharedCursor",
                    [](T&, Tour& tour) {
                        return CaptureRecorder(tour).captureCommand(screen(0xFFABCDEF),
                                                                    arrow("11", {1, 1}));
                    },
                    [](T&, Tour& tour) {
                        EXPECT_EQ(tour.slides()->Count(), 5);
                        EXPECT_EQ(tour.Bkgds()->Count(), 3);
                        EXPECT_EQ(tour.CursorImages()->Item(QString("11"))->refCount(), 3);
                    }},
        CommandCase{"CaptureWithANewCursor",
                    [](T&, Tour& tour) {
                        return CaptureRecorder(tour).captureCommand(screen(0xFFABCDEF),
                                                                    arrow("12", {1, 1}));
                    },
                    [](T&, Tour& tour) { EXPECT_EQ(tour.CursorImages()->Count(), 2); }},
        CommandCase{"Options",
                    [](T&, Tour& tour) {
                        Tour::Options options = tour.options();
                        options.myName = QStringLiteral("Autre nom");
                        return std::make_unique<TourOptionsCommand>(tour, QStringLiteral("o"),
                                                                    options);
                    },
                    [](T&, Tour& tour) { EXPECT_EQ(tour.myName(), QStringLiteral("Autre nom")); }}),
    [](const ::testing::TestParamInfo<CommandCase>& info) { return info.param.name; });

TEST_F(TourCommandsTest, UndoTextsNameTheCommand) {
    tour.run(SlideEdits::deleteSlide(tour, key(2)));
    EXPECT_EQ(tour.undoStack()->undoText(), QStringLiteral("la suppression de la vue"));
    tour.run(SlideEdits::setMasked(tour, key(1), true));
    EXPECT_EQ(tour.undoStack()->undoText(), QStringLiteral("le masquage de la vue"));
}

TEST_F(TourCommandsTest, ADragAndARunOfTypingFoldIntoOneStep) {
    const int start = tour.undoStack()->count();
    for (int x = 0; x < 5; ++x)
        tour.run(SlideEdits::setBalloonGeometry(tour, key(1), {x, 0, 50, 50}, 42, false));
    tour.run(SlideEdits::setBalloonGeometry(tour, key(1), {9, 0, 50, 50}, 43, false));
    for (const char* text : {"a", "ab", "abc"})
        tour.run(SlideEdits::setNoteText(tour, key(1), QString::fromLatin1(text), 8));
    EXPECT_EQ(tour.undoStack()->count(), start + 3);
    tour.undoStack()->undo();
    EXPECT_TRUE(slide(1)->myNote()->rtfText().isEmpty() ||
                !slide(1)->myNote()->rtfText().startsWith(QLatin1Char('a')));
    tour.undoStack()->undo();
    EXPECT_EQ(slide(1)->myBalloon()->x(), 4);
    tour.undoStack()->undo();
    EXPECT_FALSE(tour.dirty());
}

TEST_F(TourCommandsTest, CommandsAppliedNameTheSlideToShow) {
    QSignalSpy applied(&tour, &Tour::CommandApplied);
    const QString second = key(2);
    const QString third = key(3);
    tour.run(SlideEdits::deleteSlide(tour, second));
    EXPECT_EQ(applied.last().at(0).toString(), third) << "the slide taking its place";
    tour.undoStack()->undo();
    EXPECT_EQ(applied.last().at(0).toString(), second) << "the slide brought back";
}

// A command that fails part-way, answered with Ignore, leaves the tour as it was.
TEST_F(TourCommandsTest, AFailedCommandLeavesTheTourByteForByte) {
    const QByteArray before = bytes();
    ScriptedMessageBoxes boxes{MessageBoxes::Answer::Ignore, MessageBoxes::Answer::Ignore};

    // Two new slides, then a part that fails: the group undoes what it had done.
    EXPECT_FALSE(ErrorEdge::run([&] {
        auto group = std::make_unique<CommandGroup>(tour, QStringLiteral("groupe"));
        group->add(SlideEdits::newSlide(tour, QString()));
        group->add(SlideEdits::newSlide(tour, key(1)));
        group->add(SlideEdits::setMasked(tour, QStringLiteral("absente"), true));
        tour.run(std::move(group));
    }));
    // A slide whose cursor image went missing: its background is let go, then given back.
    build.removeCursorImage(QStringLiteral("11"));
    const QByteArray damaged = bytes();
    EXPECT_FALSE(ErrorEdge::run([&] { tour.run(SlideEdits::deleteSlide(tour, key(1))); }));
    EXPECT_EQ(bytes(), damaged);
    EXPECT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(tour.undoStack()->count(), 0) << "nothing kept";
    EXPECT_FALSE(tour.dirty());
    EXPECT_EQ(tour.slides()->Count(), 4);
    EXPECT_NE(before, damaged);
}

}  // namespace

#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include "common/Checkerboard.h"
#include "common/ProgramRun.h"
#include "editor/PlaybackFakeClock.h"
#include "editor/SlideMarkCtrl.h"
#include "editor/SlideMarksLayer.h"
#include "editor/Thumb.h"
#include "editor/ThumbViewer.h"
#include "editor/TourPlayer.h"
#include "frmMainFixture.h"
#include "imaging/CompressedImage.h"
#include "model/CaptureRecorder.h"
#include "model/TourBuilder.h"
#include "storage/TourFile.h"

namespace {

class SlideMarksTest : public frmMainFixture {
  protected:
    QList<SlideMarkCtrl*> marks() const { return window->SlideViewer1()->marks()->controls(); }
    const SlideExtras& extras() const { return shown()->extras(); }
};

// The toolbar's two buttons and the menu put a highlight, a link and a hidden area on
// the slide shown, each one step of undo; in design mode each is a frame the author drags.
TEST_F(SlideMarksTest, TheButtonsAndTheMenuAddMarksTheAuthorDrags) {
    newTour(2);
    goTo(1);
    // The link's dialog, answered as it opens: to the next slide.
    window->setDialogRunner([](QDialog& dialog) { dialog.accept(); });
    window->tbrSlideTool(4)->trigger();  // Ajouter un cadre
    window->tbrSlideTool(5)->trigger();  // Ajouter un lien
    window->mnu_dia(24)->trigger();      // Masquer une zone
    EXPECT_EQ(window->tbrSlideTool(4)->toolTip(), "Ajouter un cadre");
    ASSERT_EQ(extras().highlights().size(), 1);
    ASSERT_EQ(extras().links().size(), 1);
    ASSERT_EQ(extras().hiddenAreas().size(), 1);
    // Each new mark steps aside from those already there.
    EXPECT_NE(extras().links()[0].area.center(), extras().highlights()[0].area.center());
    EXPECT_NE(extras().hiddenAreas()[0].area.center(), extras().highlights()[0].area.center());
    EXPECT_NE(extras().hiddenAreas()[0].area.center(), extras().links()[0].area.center());
    QUndoStack& undo = *CurrentTour->undoStack();
    EXPECT_EQ(undo.undoText(), "l'ajout de la zone masquée");
    ASSERT_EQ(marks().size(), 3);
    for (SlideMarkCtrl* mark : marks()) EXPECT_TRUE(mark->isVisible());

    // A drag of the link's frame by (30, 20) is one step.
    SlideMarkCtrl* link = marks()[0];
    ASSERT_EQ(link->kind(), SlideMarkCtrl::Kind::Link);
    const QRect before = extras().links()[0].area;
    QWidget* body = link->findChild<QWidget*>(QStringLiteral("mark0_0"));
    ASSERT_TRUE(body);
    const QPoint from = body->rect().center();
    QTest::mousePress(body, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(30, 21)),
                     body->mapToGlobal(QPointF(from + QPoint(30, 21))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(body, &move);
    QTest::mouseRelease(body, Qt::LeftButton, {}, from + QPoint(30, 21));
    EXPECT_EQ(extras().links()[0].area, before.translated(30, 21));
    EXPECT_EQ(undo.undoText(), "le déplacement du lien");
    undo.undo();
    EXPECT_EQ(extras().links()[0].area, before);

    // Outside design mode only the link stays, as a hot spot.
    window->SlideViewer1()->setDesignMode(false);
    EXPECT_TRUE(marks()[0]->isVisible());
    EXPECT_FALSE(marks()[1]->isVisible());
    EXPECT_FALSE(marks()[2]->isVisible());
    window->SlideViewer1()->setDesignMode(true);

    for (int i = 0; i < 4; ++i) undo.undo();
    EXPECT_TRUE(extras().isEmpty());
    EXPECT_TRUE(marks().isEmpty());
}

// Durée... and the link button go through their dialogs: what the author answers is what
// the slide holds, and Annuler changes nothing.
TEST_F(SlideMarksTest, TheDialogsSetTheTimeAndTheLink) {
    newTour(2);
    goTo(1);
    std::function<void(QDialog&)> answer;
    window->setDialogRunner([&answer](QDialog& dialog) { answer(dialog); });

    answer = [](QDialog& dialog) {
        dialog.findChild<QRadioButton*>("fixed")->setChecked(true);
        dialog.findChild<QDoubleSpinBox*>("seconds")->setValue(2.5);
        dialog.accept();
    };
    window->mnu_dia(21)->trigger();
    EXPECT_EQ(extras().displayTime(), 2500);
    EXPECT_EQ(CurrentTour->undoStack()->undoText(), "la durée de la vue");

    answer = [](QDialog& dialog) {
        dialog.findChild<QRadioButton*>("web")->setChecked(true);
        dialog.findChild<QLineEdit*>("url")->setText("javascript:alert(1)");
        dialog.accept();  // refused: the address may not be opened
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.findChild<QLabel*>("refusal")->text().isEmpty());
        dialog.findChild<QLineEdit*>("url")->setText("https://exemple.fr/aide");
        dialog.findChild<QCheckBox*>("waitForClick")->setChecked(true);
        dialog.accept();
    };
    window->tbrSlideTool(5)->trigger();
    ASSERT_EQ(extras().links().size(), 1);
    EXPECT_EQ(extras().links()[0].target, SlideExtras::Link::Target::Web);
    EXPECT_EQ(extras().links()[0].url, "https://exemple.fr/aide");
    EXPECT_TRUE(extras().links()[0].waitForClick);

    answer = [](QDialog& dialog) { dialog.reject(); };
    window->tbrSlideTool(5)->trigger();
    window->mnu_dia(21)->trigger();
    EXPECT_EQ(extras().links().size(), 1);
    EXPECT_EQ(extras().displayTime(), 2500);
}

// A tour whose two slides share a captured screen holding a checkerboard, each hiding the
// board (the second also framing it); notes and balloons shown so that their images carry
// the background too.
class HiddenAreaTest : public SlideMarksTest {
  protected:
    static constexpr QRect Board{40, 30, 61, 37};

    QString writeTour() {
        TourBuilder build;
        Tour& tour = build.tour();
        build.setSizeX(200);
        build.setSizeY(120);
        CaptureRecorder recorder(tour);
        const QImage screen = Checkerboard::on({200, 120}, Board, qRgb(200, 210, 220));
        QImage arrow(12, 12, QImage::Format_ARGB32);
        arrow.fill(Qt::black);
        const QString cursorKey = QStringLiteral("65539");
        recorder.RecordCapture(Picture::bitmap(screen),
                               CapturedCursor{cursorKey, arrow, {1, 1}, {150, 100}});
        recorder.RecordCapture(Picture::bitmap(screen),
                               CapturedCursor{cursorKey, arrow, {1, 1}, {20, 20}});
        build.markBuilt();
        for (int i = 1; i <= 2; ++i) {
            const QString key = tour.slides()->Item(i)->key();
            tour.run(SlideEdits::setNoteVisible(tour, key, true));
            tour.run(SlideEdits::setBalloonVisible(tour, key, true));
            tour.run(SlideEdits::addHiddenArea(tour, key, {Board, 12}));
        }
        tour.run(SlideEdits::addHighlight(tour, tour.slides()->Item(2)->key(),
                                          {Board.adjusted(-4, -4, 4, 4), 0xFF, 3, true}));
        const QString file = dir.filePath("secret.plr");
        EXPECT_TRUE(TourFile::write(tour, file));
        return file;
    }

    QTemporaryDir dir;
};

// Nothing of the board leaves the stored capture: not the exported images, not the
// thumbnails, not the slide on screen in design mode or in playback; the file keeps it.
TEST_F(HiddenAreaTest, NoOutputShowsWhatTheAreaHides) {
    const QString file = writeTour();
    {
        TourFile::ReadResult read = TourFile::read(file);
        ASSERT_TRUE(read.tour);
        const BkgdImage& stored = read.tour->Bkgds()->Item(1);
        const QImage capture =
            CompressedImage{stored.pictureData(), stored.CompressedSize(), stored.OriginalSize()}
                .toPicture()
                .image();
        EXPECT_NE(Checkerboard::leak(capture), QString()) << "the file keeps the pixels";
        EXPECT_EQ(read.tour->Bkgds()->Count(), 1) << "the slides share their capture";
    }

    const QString out = dir.filePath("export");
    const ProgramRun run =
        runProgram({"--export", file, "--out", out}, programEnvironment(dir.filePath("config")));
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    int images = 0;
    for (QDirIterator it(out, {"*.png", "*.gif"}, QDir::Files); it.hasNext();) {
        const QString path = it.next();
        ++images;
        EXPECT_EQ(Checkerboard::leak(QImage(path)).toStdString(), "") << path.toStdString();
    }
    // Both backgrounds, each note and balloon; the cursor.
    EXPECT_EQ(images, 2 + 4 + 1);

    window->ReadTourFile(file);
    ASSERT_EQ(CurrentTour->slides()->Count(), 2);
    for (int i = 1; i <= 2; ++i) {
        SCOPED_TRACE(i);
        goTo(i);
        QApplication::processEvents();
        EXPECT_EQ(Checkerboard::leak(window->ThumbViewer1()->thumbAt(i)->picture()), QString());
        EXPECT_EQ(Checkerboard::leak(window->SlideViewer1()->slideSurface()->grab().toImage()),
                  QString());
    }

    PlaybackFakeClock clock;
    window->setPlaybackClock(&clock);
    goTo(1);
    window->mnu_tour(1)->trigger();
    int frames = 0;
    while (clock.pending() && frames < 200) {
        EXPECT_EQ(Checkerboard::leak(window->SlideViewer1()->slideSurface()->grab().toImage()),
                  QString())
            << "frame " << frames;
        clock.run(1);
        ++frames;
    }
    EXPECT_GT(frames, 3);
    window->setPlaybackClock(nullptr);
}

}  // namespace

#include <QApplication>

#include "SlideViewerFixture.h"
#include "editor/BalloonCtrl.h"
#include "editor/NoteCtrl.h"
#include "editor/OffscreenAnnotationRenderer.h"
#include "export/SlidesScript.h"

namespace {

// The export must show exactly what the viewer shows during playback: the same slide in
// a shown viewer and in the off-screen renderer gives the same pixels.
class OffscreenAnnotationRendererTest : public SlideViewerFixture,
                                        public ::testing::WithParamInterface<int> {
  protected:
    // A busy background, so that any shift or any missing pixel of it shows.
    static Picture stripes() {
        QImage image(SizeX, SizeY, QImage::Format_RGB32);
        for (int y = 0; y < SizeY; ++y)
            for (int x = 0; x < SizeX; ++x)
                image.setPixel(x, y, qRgb((x * 9) % 256, (y * 13) % 256, ((x + y) * 5) % 256));
        return Picture::bitmap(image);
    }

    Slide* annotatedSlide(int arrowPosition) {
        Slide* s = recorder.RecordCapture(stripes(), std::nullopt);
        auto note = build.note(s);
        note.setRtfText(
            "{\\rtf1\\ansi{\\fonttbl{\\f0 Sans;}}\\f0\\fs20 Une {\\b note} ici\\par et l\\'e0}");
        note.setX(6);
        note.setY(8);
        note.setNoteWidth(70);
        note.setNoteHeight(60);
        note.setColor(0x00C0FFFF);
        note.setVisible(true);
        auto balloon = build.balloon(s);
        balloon.setRtfText("Une bulle assez longue pour passer à la ligne");
        balloon.setX(70);
        balloon.setY(30);
        balloon.setBalWidth(80);
        balloon.setBalHeight(70);
        balloon.setArrowPos(arrowPosition);
        balloon.setArrowSize(arrowPosition == 1 ? 36 : 18);
        balloon.setColor(0x0080FF80);
        balloon.setVisible(true);
        build.markBuilt();
        return s;
    }

    // What the viewer shows during playback when `control` comes up.
    QImage viewerShows(Slide* s, QWidget* control, QWidget* other) {
        viewer.setDesignMode(false);
        viewer.ShowSlide(s);
        other->hide();
        control->show();
        QApplication::processEvents();
        return viewer.slideSurface()
            ->grab(control->geometry())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    OffscreenAnnotationRenderer renderer;
};

TEST_P(OffscreenAnnotationRendererTest, NotesAndBalloonsAreThoseTheViewerShows) {
    Slide* s = annotatedSlide(GetParam());
    const QImage background = stripes().image();

    const QImage note = renderer.renderNote(*s, background).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(note.size(), QSize(70, 60));
    EXPECT_TRUE(note == viewerShows(s, viewer.note(), viewer.balloon())) << "note";

    const QImage balloon =
        renderer.renderBalloon(*s, background).convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(balloon.size(), QSize(80, 70));
    EXPECT_TRUE(balloon == viewerShows(s, viewer.balloon(), viewer.note())) << "balloon";
    // The slides script gives the lengths the viewer's editors report.
    EXPECT_EQ(SlidesScript::textLength(s->myNote()->rtfText()), viewer.NoteTextLen());
    EXPECT_EQ(SlidesScript::textLength(s->myBalloon()->rtfText()), viewer.BalloonTextLen());
    // Around the outline the slide shows through.
    const QPoint corner = GetParam() == 0 ? QPoint(79, 69) : QPoint(0, 0);
    EXPECT_EQ(balloon.pixel(corner), background.pixel(QPoint(70, 30) + corner));
}

INSTANTIATE_TEST_SUITE_P(ArrowPositions, OffscreenAnnotationRendererTest,
                         ::testing::Values(0, 1, 2, 3));

}  // namespace

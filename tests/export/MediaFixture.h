#pragma once

#include <QImage>

#include "export/ExportFixture.h"
#include "export/SlideAnnotationRenderer.h"

// Draws notes and balloons as solid blocks, so that a frame missing one shows plainly.
class BlockRenderer final : public SlideAnnotationRenderer {
  public:
    QImage renderNote(const Slide& s, const QImage&) override {
        return block(s.myNote()->noteWidth(), s.myNote()->noteHeight(), qRgb(250, 240, 20));
    }
    QImage renderBalloon(const Slide& s, const QImage&) override {
        return block(s.myBalloon()->BalWidth(), s.myBalloon()->BalHeight(), qRgb(20, 30, 200));
    }

  private:
    static QImage block(int w, int h, QRgb colour) {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
};

// A tour of three slides of an odd size: a click ring, a note and a glide; a balloon; a plain
// colour for a fixed time.
class MediaFixture : public ExportFixture {
  protected:
    void SetUp() override {
        ExportFixture::SetUp();
        Slide* first = capture(qRgb(235, 235, 235), QPoint(10, 30));
        SlideExtras click;
        click.setClick(SlideExtras::Click{QPoint(24, 20), SlideExtras::Button::Left});
        build.slide(first).setExtras(click);
        showNote(first, QRect(2, 2, 30, 12), "Une note");
        Slide* second = capture(qRgb(200, 220, 240), QPoint(50, 40));
        showBalloon(second, QRect(20, 10, 36, 20), "Bulle");
        Slide* last = colourSlide(0x00204060);
        SlideExtras fixed;
        fixed.setDisplayTime(600);
        build.slide(last).setExtras(fixed);
        build.setSizeX(SizeX - 1);
        build.setSizeY(SizeY - 1);
        build.markBuilt();
    }

    BlockRenderer blocks;
};

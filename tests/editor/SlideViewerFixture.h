#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <optional>

#include "editor/SlideViewer.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"

// A small tour whose slides are real captures (stored, compressed backgrounds and cursor
// images), shown in a viewer larger than the slides.
class SlideViewerFixture : public ::testing::Test {
  protected:
    static constexpr int SizeX = 160;
    static constexpr int SizeY = 120;
    static constexpr QPoint HotSpot{2, 3};
    static constexpr int CursorSide = 16;

    void SetUp() override {
        build.setSizeX(SizeX);
        build.setSizeY(SizeY);
        build.setSizeThumbX(16);
        build.setSizeThumbY(12);
        viewer.resize(SizeX + 40, SizeY + 20);
        viewer.setTour(&tour);
        viewer.show();
    }

    static Picture screen(QColor color) {
        QImage image(SizeX, SizeY, QImage::Format_RGB32);
        image.fill(color);
        return Picture::bitmap(image);
    }

    // A capture whose cursor hot spot lies at `cursorAt` (no cursor when empty).
    Slide* addSlide(std::optional<QPoint> cursorAt = QPoint(50, 40), QColor color = Qt::darkCyan) {
        std::optional<CapturedCursor> cursor;
        if (cursorAt) {
            QImage arrow(CursorSide, CursorSide, QImage::Format_ARGB32);
            arrow.fill(Qt::red);
            cursor = CapturedCursor{QStringLiteral("65539"), arrow, HotSpot, *cursorAt};
        }
        Slide* s = recorder.RecordCapture(screen(color), cursor);
        build.markBuilt();
        return s;
    }

    // A slide with a plain colour for background.
    Slide* addColourSlide(qint32 color) {
        Slide* s = build.addSlide(tour.MakeKey());
        build.slide(s).Init();
        build.slide(s).setBkColor(color);
        build.markBuilt();
        return s;
    }

    TourBuilder build;

    Tour& tour = build.tour();
    CaptureRecorder recorder{tour};
    SlideViewer viewer;
};

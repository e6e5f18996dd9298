#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <optional>

#include "common/FileBytes.h"
#include "export/SlideAnnotationRenderer.h"
#include "export/TourExporter.h"
#include "frame/PeloramaError.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"

// Stands in for the editor's controls: the note or balloon is the background under its
// rectangle, with a mark in its corner to tell it from the background image.
class CropRenderer final : public SlideAnnotationRenderer {
  public:
    QImage renderNote(const Slide& s, const QImage& background) override {
        if (failure) throw *failure;
        ++notes;
        const Note& n = *s.myNote();
        return marked(background.copy(n.x(), n.y(), n.noteWidth(), n.noteHeight()));
    }
    QImage renderBalloon(const Slide& s, const QImage& background) override {
        ++balloons;
        const Balloon& b = *s.myBalloon();
        return marked(background.copy(b.x(), b.y(), b.BalWidth(), b.BalHeight()));
    }
    static constexpr QRgb Mark = 0xFFFF00FF;
    int notes = 0;
    int balloons = 0;
    std::optional<PeloramaError> failure;  // thrown by the next note

  private:
    static QImage marked(QImage image) {
        image = image.convertToFormat(QImage::Format_RGB32);
        image.setPixel(0, 0, Mark);
        return image;
    }
};

// A small tour of real captures in a temporary folder, and its export.
class ExportFixture : public ::testing::Test {
  protected:
    static constexpr int SizeX = 64;
    static constexpr int SizeY = 48;

    void SetUp() override {
        build.setSizeX(SizeX);
        build.setSizeY(SizeY);
        build.setSizeThumbX(16);
        build.setSizeThumbY(12);
        build.setFileName(dir.filePath("demo.plr"));
        templatePath = dir.filePath("modele/script.txt");
        QDir(dir.path()).mkpath("modele");
        writeFile(templatePath, "<html><script>\r\n<%SLIDES%></script></html>\r\n");
    }

    // A screen-like capture: a distinct pixel in each corner so that any offset shows.
    static QImage screen(QRgb fill) {
        QImage image(SizeX, SizeY, QImage::Format_RGB32);
        image.fill(fill);
        for (int y = 0; y < SizeY; ++y)
            for (int x = 0; x < SizeX; x += 7)
                image.setPixel(x, y, qRgb(x * 3, y * 5, (x + y) % 256));
        return image;
    }

    // A cursor: opaque red and blue halves, a transparent column and a half-opaque one.
    static QImage cursorImage() {
        QImage arrow(12, 16, QImage::Format_ARGB32);
        arrow.fill(qRgba(255, 0, 0, 255));
        for (int y = 8; y < 16; ++y)
            for (int x = 0; x < 12; ++x) arrow.setPixel(x, y, qRgba(0, 0, 255, 255));
        for (int y = 0; y < 16; ++y) {
            arrow.setPixel(11, y, qRgba(0, 0, 0, 0));
            arrow.setPixel(10, y, qRgba(0, 255, 0, 127));
            arrow.setPixel(9, y, qRgba(0, 255, 0, 128));
        }
        return arrow;
    }

    Slide* capture(QRgb fill, std::optional<QPoint> cursorAt = std::nullopt,
                   const QString& cursorKey = "65539") {
        std::optional<CapturedCursor> cursor;
        if (cursorAt) cursor = CapturedCursor{cursorKey, cursorImage(), QPoint(1, 2), *cursorAt};
        return recorder.RecordCapture(Picture::bitmap(screen(fill)), cursor);
    }

    Slide* colourSlide(qint32 colour) {
        Slide* s = build.addSlide(tour.MakeKey());
        build.slide(s).Init();
        build.slide(s).setBkColor(colour);
        return s;
    }

    void showNote(Slide* s, QRect r, const QString& text = "Une note") {
        build.note(s).setRtfText(text);
        build.note(s).setX(r.x());
        build.note(s).setY(r.y());
        build.note(s).setNoteWidth(r.width());
        build.note(s).setNoteHeight(r.height());
        build.note(s).setVisible(true);
    }

    void showBalloon(Slide* s, QRect r, const QString& text = "Une bulle") {
        build.balloon(s).setRtfText(text);
        build.balloon(s).setX(r.x());
        build.balloon(s).setY(r.y());
        build.balloon(s).setBalWidth(r.width());
        build.balloon(s).setBalHeight(r.height());
        build.balloon(s).setVisible(true);
    }

    static void writeFile(const QString& path, const QByteArray& bytes) { writeBytes(path, bytes); }
    static QByteArray readFile(const QString& path) { return readBytes(path); }

    QString exportFolder() const { return dir.filePath("demo"); }
    QString exported(const QString& name) const { return exportFolder() + "/" + name; }

    TourExporter::Outcome runExport(const TourExporter::Progress& progress = {}, int threads = 0) {
        return TourExporter(tour, renderer)
            .run({exportFolder(), "demo", templatePath, dir.filePath("demo.plr"), threads},
                 progress);
    }

    // The names in a folder, hidden ones included.
    static QStringList entries(const QString& folder) {
        return QDir(folder).entryList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir dir;
    QString templatePath;
    TourBuilder build;
    Tour& tour = build.tour();
    CaptureRecorder recorder{tour};
    CropRenderer renderer;
};

#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "frame/ParallelJobs.h"
#include "imaging/CompressedImage.h"
#include "imaging/ImageFit.h"
#include "model/TourCommand.h"

class Tour;

// Picture files made into new slides of a tour, one slide per picture, in the order
// given. It runs in three steps so that the slow one can leave the interface thread:
//
//   1. inspect: the files' headers only; which can be read, and whether some picture's
//      size differs from the slides' (the author then says how to fit it);
//   2. prepare: decoding, fitting to the slide, compressing and the thumbnail, on
//      several threads, touching no tour; it can be told to stop;
//   3. command: on the tour's thread, one command that inserts every slide. Pictures
//      that come out identical share one stored background, also with the tour's own.
class ImageImport {
  public:
    // The file suffixes offered and accepted: those of PNG, JPEG, BMP, GIF and WebP that
    // Qt can read here.
    static QStringList suffixes();
    // Whether the file's name has one of those suffixes.
    static bool hasImageSuffix(const QString& path);
    // "Images (*.png *.jpg ...)" for a file dialog.
    static QString filter();

    struct Inspection {
        QStringList readable;
        QStringList unreadable;
        bool otherSize = false;  // some readable picture is not of the slides' size
    };
    static Inspection inspect(const QStringList& files, QSize slide);

    // What one picture becomes, ready to store.
    struct Prepared {
        QString file;
        CompressedImage picture;
        CompressedImage thumbnail;
        bool ok = false;
    };
    struct Settings {
        QSize slide;
        QSize thumbnail;
        QColor colour;  // the new slides' background colour
        ImageFit::Mode fit = ImageFit::Mode::Centre;
        int threads = 0;  // 0: every core
    };
    // Told after each picture: how many are done out of how many. Called from the worker
    // threads, one call at a time.
    using Progress = ParallelJobs::Progress;
    // Empty when stopped through `stop`; otherwise one entry per file, in order.
    static std::vector<Prepared> prepare(const QStringList& files, const Settings& settings,
                                         const Progress& progress = {},
                                         const std::atomic<bool>* stop = nullptr);
    // The settings for pictures added to this tour.
    static Settings settingsFor(const Tour& tour, ImageFit::Mode fit);

    struct Built {
        std::unique_ptr<TourCommand> command;  // none when no picture was ready
        QStringList unreadable;                // files that did not decode
    };
    // One command inserting a slide per ready picture before `beforeKey` (at the end when
    // empty). Undone, it takes them all out again.
    static Built command(Tour& tour, std::vector<Prepared> prepared, const QString& beforeKey);

    // The line that reports a file that could not be read.
    static QString unreadableLine(const QString& file);
};

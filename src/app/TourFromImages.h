#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "frame/ParallelJobs.h"

class Tour;

// A tour of one slide per picture file, in the order given: what `pelorama --from-images`
// saves. Pictures are decoded, compressed and given their thumbnails on several threads;
// identical pictures share one stored background.
class TourFromImages {
  public:
    // The sides a tour's pictures may have: from the smallest capture the options allow to
    // the largest picture the reader accepts.
    static constexpr int MinSide = 100;
    static constexpr int MaxSide = 16384;

    struct Result {
        std::unique_ptr<Tour> tour;  // none when a picture was refused
        QString error;               // why, in French, naming the file
    };

    // Told after each picture is ready: how many are, out of how many. Called from the
    // worker threads, one call at a time.
    using Progress = ParallelJobs::Progress;

    // `threads` 0 uses every core. The tour is named `name` and takes the size of the
    // first picture; every other picture must have that size.
    static Result build(const QStringList& files, const QString& name, int threads = 0,
                        const Progress& progress = {});
};

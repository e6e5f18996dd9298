#pragma once

#include <QString>
#include <memory>

class Tour;

// Whole tour files on disk: reading one into a new tour, and writing a tour so that a
// failure never costs the file that was there.
class TourFile {
  public:
    struct ReadResult {
        std::unique_ptr<Tour> tour;  // none when the file could not be read
        QString error;               // the message for the author, in French
    };

    // Opens and reads the file into a new tour named after it, not yet modified. A file
    // that cannot be read gives one French line naming it and what is wrong; the details
    // go to the error log, once per failed open.
    static ReadResult read(const QString& path);

    // Writes the tour beside `path` under a temporary name, then copies the previous
    // file to path + ".bak" and puts the new one in its place in one step. On failure
    // nothing is changed on disk and the tour keeps the version it had.
    static bool write(Tour& tour, const QString& path);
};

#pragma once

#include <QString>
#include <memory>

class Tour;

// Whole tour files on disk: reading one into a new tour, and writing a tour so that a
// failure never costs the file that was there, nor its backup.
class TourFile {
  public:
    struct ReadResult {
        std::unique_ptr<Tour> tour;  // none when the file could not be read
        QString error;               // the message for the author, in French
    };

    struct WriteResult {
        bool written = false;
        QString reason;  // why not, in French words ("disque plein"), when not written
        explicit operator bool() const { return written; }
    };

    // Opens and reads the file into a new tour named after it, not yet modified. A file
    // that cannot be read gives one French line naming it and what is wrong; the details
    // go to the error log, once per failed open. Reading changes nothing on disk.
    static ReadResult read(const QString& path);

    // Writes the tour beside `path` (the file a symbolic link points to, when it is one)
    // under a temporary name and flushes it to disk; makes the previous file the new
    // path + ".bak" (the old backup stays until then); and puts the new file in place in
    // one step. On failure nothing is changed on disk and the tour keeps the version and
    // the file it had. On success the tour is that file's, unmodified, and what killed saves left
    // in that folder goes (see FileReplacement::removeLeftovers). Keep writes the tour's own
    // version (an older tour stays readable by the program that made it); Update writes the
    // program's, which the tour takes once written.
    enum class VersionChoice { Keep, Update };
    static WriteResult write(Tour& tour, const QString& path,
                             VersionChoice version = VersionChoice::Keep);
};

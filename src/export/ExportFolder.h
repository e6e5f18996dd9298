#pragma once

#include <QString>

// What an export folder is on disk. Every folder the export writes carries a small
// hidden marker file, so that a later export replaces its own folders without asking but
// never takes an unrelated folder of the author's that happens to bear the tour's name.
class ExportFolder {
  public:
    static constexpr const char* MarkerName = ".pelorama-export";

    enum class State { Absent, Marked, Unmarked };

    // Unmarked covers anything else under that name: a folder without the marker, a
    // file, a symbolic link.
    static State state(const QString& folder);

    // The export folder of a tour file: its folder, then its base name
    // ("/home/jo/demo.plr" gives "/home/jo/demo").
    static QString forTour(const QString& tourFile);

    static void mark(const QString& folder);

    // Deletes a file, a link or a whole folder. Links met inside are removed themselves;
    // what they point to is never touched. False when something could not be removed.
    static bool removeTree(const QString& path);
};

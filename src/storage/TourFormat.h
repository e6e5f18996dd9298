#pragma once

#include <QString>
#include <QtGlobal>

class Tour;
class TourBuilder;
class Storage;

// The layout of a tour file below its root storage: the "general" stream, then the
// background store, the cursor store and the slides, each item in a storage named by
// its position (" 1", " 2", ...).
//
// Reading throws FileDamage on a damaged file, naming the part of the tour it hits
// ("image 3 illisible"); PeloramaError (StgError::InvalidHeader) when the file holds no
// tour at all, and the version error on a file newer than the program. The opener turns
// these into its messages. Counts and lengths are never trusted beyond what the file
// holds, and a picture's first bytes must agree with the sizes stored with it. Keys must
// be the digits the program makes, and the slide size one the program can handle;
// the places and sizes of balloons, notes and cursors are brought within bounds.
class TourFormat {
  public:
    // A file-format version: which optional fields a file carries.
    struct Version {
        qint16 major = 0;
        qint16 minor = 0;
    };

    // Writes the tour as a file of version `version` (the tour's own when not given);
    // the tour itself is not changed.
    static void SaveTo(const Tour& tour, Storage& root);
    static void SaveTo(const Tour& tour, Storage& root, Version version);
    static void ReadFrom(TourBuilder& build, const Storage& root);

    // The name of the item storage at a 1-based position: a space, then the digits.
    static QString itemName(int position);
};

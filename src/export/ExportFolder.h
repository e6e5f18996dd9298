#pragma once

#include <QString>
#include <QStringList>

// What an export folder is on disk, and what an export may do with it. Every folder the
// export writes carries a small hidden marker file listing the files it wrote, so that a
// later export replaces its own folder without asking, but never deletes or overwrites
// anything else: a file the author put into it afterwards, or an unrelated folder of the
// author's that happens to bear the tour's name.
class ExportFolder {
  public:
    static constexpr const char* MarkerName = ".pelorama-export";

    // What an export may do with the place it is asked to write to.
    enum class Verdict {
        Create,          // nothing there yet
        UseEmpty,        // an empty folder: used as it is
        ReplaceOwn,      // an earlier export holding only the files it wrote
        NotAFolder,      // a file, or anything else that is not a folder
        Link,            // a symbolic link: where it points is not ours to decide
        HoldsTour,       // the tour's own folder, or one of its parents
        HoldsTemplate,   // the template's folder, or one of its parents
        HoldsOtherFiles  // a folder holding files no export of ours wrote
    };

    // What export writes beside the target, to decide on it.
    struct Context {
        QString tourFile;
        QString templatePath;
        // The files this export would write, standing in for the list of an old marker
        // that had none.
        QStringList wouldWrite;
    };

    static Verdict check(const QString& folder, const Context& context);
    static bool allowed(Verdict verdict) {
        return verdict == Verdict::Create || verdict == Verdict::UseEmpty ||
               verdict == Verdict::ReplaceOwn;
    }
    // The author's reason for a refused verdict, in one French line naming the folder.
    static QString refusal(Verdict verdict, const QString& folder);

    // The export folder of a tour file: its folder, then its base name
    // ("/home/jo/demo.plr" gives "/home/jo/demo").
    static QString forTour(const QString& tourFile);
    // An absolute, clean path for a folder the author typed ("sortie/" gives
    // "/home/jo/sortie").
    static QString cleanPath(const QString& folder);

    // Writes the marker listing `files` (names inside the folder).
    static void mark(const QString& folder, const QStringList& files);
    // True when the folder carries a marker of ours.
    static bool isMarked(const QString& folder);
    // The files the marker lists; false when the marker is missing, or is one of the
    // first kind that listed nothing.
    static bool listedFiles(const QString& folder, QStringList& files);
    // The regular files, links and sub-folders directly in the folder, hidden ones too,
    // the marker excepted.
    static QStringList entries(const QString& folder);

    // Removes the listed files of an export (links themselves, never what they point
    // to), then its marker and the folder itself when nothing else is left in it.
    static void removeOwnFiles(const QString& folder, const QStringList& files);
};

#pragma once

#include <QString>
#include <functional>

// Whether an export may write its single file at a path: never onto the tour itself, a
// link or something that is not a file, and onto an existing file only when the author
// chose to replace it or the program wrote it.
class OutputFileCheck {
  public:
    struct Rules {
        QString tourFile;
        bool replaceExisting = false;
        // Whether a file at the path is one this program wrote.
        std::function<bool(const QString&)> isOwn;
        // What the program's own files of this kind are, for the refusal: "un guide de
        // Pelorama".
        QString ownKind;
    };

    // Throws ExportRefused, naming the path, when the export may not write there.
    static void check(const QString& output, const Rules& rules);
};

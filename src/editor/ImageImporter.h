#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QWidget;
class Slide;
class Tour;

// The author's import of picture files as new slides, from the file dialog or a drop:
// asks once how to fit pictures of another size than the slides (or to give up),
// decodes them on worker threads behind a progress dialog that can stop the import,
// runs the whole import as one command (one undo), then names the files that could not
// be read. Files that cannot be read do not stop the others.
class ImageImporter {
  public:
    // The multiple-file dialog, opened in `initialDir` (where it likes when empty);
    // nothing when the author cancels.
    static std::optional<QStringList> askFiles(const QString& initialDir = {});
    // The dialog's filter: every picture a drop takes, whatever the case of its suffix.
    static QString filter();

    // The question asked when some picture is not of the slides' size.
    static QString fitQuestion(int width, int height);

    // Imports `files` into `tour` right after `after` (at the end when none). Whether the
    // tour changed.
    static bool run(QWidget* parent, Tour& tour, const QStringList& files, const Slide* after);
};

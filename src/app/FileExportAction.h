#pragma once

#include <QString>
#include <functional>

#include "frame/Dialogs.h"

class QWidget;
class SlideAnnotationRenderer;
class Tour;

// What the editor's exports into one file share ("Exporter un guide...", "Exporter en
// vidéo...", "Exporter en GIF animé..."): the file the author picks in the save dialog,
// offered under the tour's name (else its title) in the tour's folder (else the last one
// used), which asks before an existing file is replaced; the work behind the export's
// progress dialog, whose "Annuler" stops it with nothing changed; a place the export must
// not touch, or a file the system refuses, told in one plain box; anything else through
// the error convention.
class FileExportAction {
  public:
    struct Texts {
        QString progress;    // "Écriture du guide…"
        QString notWritten;  // "Le guide n'a pas été écrit."
    };
    // Told as the work goes; false interrupts it.
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    // Writes the tour into `output`, drawing with `renderer`. An existing file there may be
    // replaced: the file dialog asked.
    using Write = std::function<void(const Tour& tour, const QString& output,
                                     SlideAnnotationRenderer& renderer, const Progress& progress)>;

    // Exports CurrentTour. `request` brings the dialog's title, filter and default suffix.
    // False when the command was given up after an error.
    static bool run(QWidget* parent, Dialogs::FileRequest request, const Texts& texts,
                    const Write& write);
};

#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "export/ExportFolder.h"
#include "export/ExportTemplate.h"

class SlideAnnotationRenderer;
class StagingFolder;
class Tour;

// Turns a tour into a folder that a browser plays: the page made from the template, the
// slides script (base name + ".txt"), the images of every unmasked slide and the
// template's companion files. The export never deletes or overwrites what it did not
// write: the target must be absent, an empty folder, or an earlier export holding only
// the files it wrote (ExportFolder). The new folder is built beside it and swapped in at
// the end, so that an interrupted or failed export leaves the previous one as it was.
class TourExporter {
  public:
    struct Request {
        QString folder;          // where the export goes
        QString baseName;        // of the page (".htm") and the slides script (".txt")
        QString templatePath;    // the template file
        QString tourFile;        // the tour's file: the export never goes where it lies
        int encoderThreads = 0;  // 0: one per core; 1: everything on the calling thread
    };

    enum class Outcome {
        Done,
        Interrupted,  // nothing changed
    };

    // Called after each slide with the count of slides done and their total; false
    // interrupts the export.
    using Progress = std::function<bool(int done, int total)>;

    TourExporter(const Tour& tour, SlideAnnotationRenderer& renderer);

    // Throws ExportRefused when the folder or the template forbids the export,
    // FileSystemError when the system refuses a file, PeloramaError on any other
    // failure; nothing is changed then either.
    Outcome run(const Request& request, const Progress& progress = {});

    // The template's companions that the last run left out: links and other special
    // files, and files that would take the name of one the export writes.
    const QStringList& skippedCompanions() const { return m_skipped; }

  private:
    Outcome build(StagingFolder& staging, const Request& request, const ExportTemplate& page,
                  const ExportTemplate::Companions& companions,
                  const ExportFolder::Context& context, const Progress& progress);

    const Tour& m_tour;
    SlideAnnotationRenderer& m_renderer;
    QStringList m_skipped;
};

#pragma once

#include <QString>
#include <functional>

class SlideAnnotationRenderer;
class Tour;

// Turns a tour into a folder that a browser plays: the page made from the template, the
// slides script (base name + ".txt"), the images of every unmasked slide and the
// template's companion files. The new folder is built beside the old one and swapped in
// at the end, so that an interrupted or failed export leaves the previous one as it was.
class TourExporter {
  public:
    struct Request {
        QString folder;          // where the export goes; replaced as a whole
        QString baseName;        // of the page (".htm") and the slides script (".txt")
        QString templatePath;    // may name a missing file: the export then has no page
        int encoderThreads = 0;  // 0: one per core; 1: everything on the calling thread
    };

    enum class Outcome {
        Done,
        TemplateMissing,    // script, images and companions written, no page
        Interrupted,        // nothing changed
        FolderNotReplaced,  // the old folder could not be moved away; nothing changed
    };

    // Called after each slide with the count of slides done and their total; false
    // interrupts the export.
    using Progress = std::function<bool(int done, int total)>;

    TourExporter(const Tour& tour, SlideAnnotationRenderer& renderer);

    // Throws PeloramaError on any other failure (unreadable template or one without the
    // placeholder, a file that cannot be written); nothing is changed then either.
    Outcome run(const Request& request, const Progress& progress = {});

  private:
    const Tour& m_tour;
    SlideAnnotationRenderer& m_renderer;
};

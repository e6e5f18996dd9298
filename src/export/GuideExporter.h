#pragma once

#include <QString>
#include <functional>
#include <optional>

class SlideAnnotationRenderer;
class Tour;

// Turns a tour into a printable step-by-step guide: one numbered step per unmasked slide,
// its picture as playback shows the slide at its end and its texts, after a title. As a
// PDF, or as a Markdown or HTML page whose pictures go into "NAME_fichiers" beside it.
//
// Nothing is changed until the guide is complete: the page is written under a hidden name
// and the pictures into a hidden folder, both put in place at the end. The pictures'
// folder carries the export's marker: a later guide replaces it, but never a folder it did
// not write.
class GuideExporter {
  public:
    enum class Format { Pdf, Markdown, Html };

    struct Request {
        QString output;    // the guide's file; its suffix gives the format
        QString tourFile;  // the tour's file, never overwritten
        // Whether an existing file at `output` may be replaced; when false, only a guide
        // that this program wrote is.
        bool replaceExisting = false;
    };

    enum class Outcome { Done, Interrupted };

    // Called after each step with the count of steps done and their total; false
    // interrupts the guide.
    using Progress = std::function<bool(int done, int total)>;

    GuideExporter(const Tour& tour, SlideAnnotationRenderer& renderer);

    // Throws ExportRefused when the guide may not be written there, FileSystemError when
    // the system refuses a file, PeloramaError on any other failure; nothing is changed
    // then.
    Outcome run(const Request& request, const Progress& progress = {});

    // The format a guide's file name asks for: ".pdf", ".md", ".html" or ".htm".
    static std::optional<Format> formatOf(const QString& output);
    // The folder of a Markdown or HTML guide's pictures: "/x/guide_fichiers" for
    // "/x/guide.md".
    static QString picturesFolder(const QString& output);
    // Whether the file is a guide this program wrote, in the format its name asks for.
    static bool isOwnGuide(const QString& output);
    // The guide's title: the tour's name, else its file's base name.
    static QString titleOf(const Tour& tour, const QString& tourFile);

  private:
    const Tour& m_tour;
    SlideAnnotationRenderer& m_renderer;
};

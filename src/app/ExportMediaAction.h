#pragma once

class QWidget;
class Tour;

// The editor's "Exporter en vidéo..." and "Exporter en GIF animé...": the current tour,
// played from its first slide to its last, becomes a video (MP4 or WebM) or an animated
// GIF under the name the author chooses; the file dialog asks before an existing file is
// replaced. The frames are drawn behind the export's progress dialog, whose "Annuler"
// stops with nothing changed. A place the export must not touch, or a file the system
// refuses, is told in one plain box; anything else goes through the error convention.
class ExportMediaAction {
  public:
    enum class Kind { Video, Gif };

    ExportMediaAction(QWidget* parent, Kind kind);

    // Writes the current tour's video or GIF. False when the command was given up after an
    // error.
    bool run();

  private:
    void write(const Tour& tour);

    QWidget* m_parent;
    Kind m_kind;
};

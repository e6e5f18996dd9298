#pragma once

class QWidget;

// The editor's "Exporter en vidéo..." and "Exporter en GIF animé...": the current tour,
// played from its first slide to its last, becomes a video (MP4 or WebM) or an animated
// GIF under the name the author chooses, as FileExportAction tells.
class ExportMediaAction {
  public:
    enum class Kind { Video, Gif };

    ExportMediaAction(QWidget* parent, Kind kind);

    // Writes the current tour's video or GIF. False when the command was given up after an
    // error.
    bool run();

  private:
    QWidget* m_parent;
    Kind m_kind;
};

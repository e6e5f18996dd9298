#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

#include "editor/SlideCopyActions.h"
#include "model/SlideEdits.h"

class Picture;
class SlideRectangle;
class SlideViewerHost;
class Tour;

// Turns what the author does in the slide viewer into commands on the shown slide's
// tour: dragging and resizing the balloon and the note, their arrow, colours and texts,
// fitting their height to their text, moving the cursor and where it glides to, the
// background's colour and paste, and the copies of the balloon, note and cursor to
// another slide. Each runs as one command
// under the error convention; a drag or a run of typing folds into one step of undo.
class SlideViewerEdits : public QObject {
    Q_OBJECT
  public:
    explicit SlideViewerEdits(SlideViewerHost& viewer);

    // A new drag begins: what follows, until the next one, folds into one step.
    void beginGesture();
    quint64 gesture() const { return m_gesture; }

    void moveBalloonBy(int dx, int dy);
    void sizeBalloonBy(int dw, int dh);
    void moveNoteBy(int dx, int dy);
    void sizeNoteBy(int dw, int dh);
    void setBalloonArrow(qint32 position, qint32 size);
    void setBalloonColor(qint32 color);
    void setNoteColor(qint32 color);
    void setBalloonText(const QString& rtf, quint64 session);
    void setNoteText(const QString& rtf, quint64 session);
    // Grows the balloon or the note to this height so that its text fits, as far as the
    // slide's lower edge allows; its place and width stay.
    void fitBalloonToText(int neededHeight);
    void fitNoteToText(int neededHeight);

    // The hot spot of the shown slide's cursor, and of the next slide's (the glide's end).
    void moveCursorTo(QPoint hotSpot);
    void moveDestinationTo(QPoint hotSpot);
    void alignCursorWithPrevious();
    void alignCursorWithNext();

    void chooseBackgroundColor();
    void pasteBackground(const Picture& pasted);

    void copyBalloon();
    void copyNote();
    void copyCursor();

    void setCopyDialogRunner(SlideCopyActions::DialogRunner run) { m_runDialog = std::move(run); }

  private:
    Tour* tour() const;
    QString currentKey() const;
    SlideCopyActions::SliderState sliderState() const;
    using GeometryCommand = SlideEdits::Command (*)(Tour&, const QString&, const QRect&,
                                                    quint64 gesture, bool resized);
    // Moves or resizes the balloon or note shown by `control` by a drag's report.
    void dragBy(GeometryCommand command, const SlideRectangle& control, int dx, int dy,
                bool resized);
    // Grows the stored geometry to neededHeight, as far as the slide allows.
    void growToText(GeometryCommand command, const QRect& stored, int neededHeight);
    // A drag's displacement as the control reports it, less the scrolling done since its
    // last report: the control moved on screen with the scroll, so its report counts the
    // scroll too, and the dragged element would run away from the pointer.
    QPoint dragged(int dx, int dy);
    // Scrolls the element dragged into view, and, for a resize, its lower right corner.
    void followDrag(const QRect& element, bool resized);

    SlideViewerHost& m_viewer;
    quint64 m_gesture = 1;
    QPoint m_scrolled;  // by followDrag, since the drag's last report
    SlideCopyActions::DialogRunner m_runDialog = SlideCopyActions::showModal;
};

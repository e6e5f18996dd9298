#pragma once

#include <QRect>
#include <QString>
#include <memory>

#include "model/Balloon.h"
#include "model/Note.h"
#include "model/TourCommand.h"

class Slide;
class Tour;

// The commands of the author's edits, each named as the undo menu item shows it
// ("Annuler la suppression de la vue"). Views build them here and run them on the tour:
//
//     tour.run(SlideEdits::deleteSlide(tour, key));
namespace SlideEdits {

// Commands of one kind and one gesture fold into one step of undo.
enum MergeId {
    BalloonGeometry = 1,
    NoteGeometry,
    BalloonText,
    NoteText,
    CursorPosition,
    DestinationPosition,
};

using Command = std::unique_ptr<TourCommand>;

// A new empty slide before beforeKey (at the end when empty).
Command newSlide(Tour& tour, const QString& beforeKey);
Command duplicateSlide(Tour& tour, const QString& key);
Command deleteSlide(Tour& tour, const QString& key);
// Copies or moves a slide before beforeKey (at the end when empty).
Command copySlide(Tour& tour, const QString& key, const QString& beforeKey);
Command moveSlide(Tour& tour, const QString& key, const QString& beforeKey);
Command setMasked(Tour& tour, const QString& key, bool masked);

Command setBalloonVisible(Tour& tour, const QString& key, bool visible);
Command setNoteVisible(Tour& tour, const QString& key, bool visible);
Command setCursorVisible(Tour& tour, const QString& key, bool visible);

// Places and sizes on the slide; a gesture number folds one drag into one step.
Command setBalloonGeometry(Tour& tour, const QString& key, const QRect& geometry, quint64 gesture,
                           bool resized);
Command setNoteGeometry(Tour& tour, const QString& key, const QRect& geometry, quint64 gesture,
                        bool resized);
Command setBalloonArrow(Tour& tour, const QString& key, qint32 position, qint32 size);
Command setBalloonColor(Tour& tour, const QString& key, qint32 color);
Command setNoteColor(Tour& tour, const QString& key, qint32 color);
Command setBackgroundColor(Tour& tour, const QString& key, qint32 color);
// The author's typing; one editing session folds into one step.
Command setBalloonText(Tour& tour, const QString& key, const QString& rtf, quint64 session);
Command setNoteText(Tour& tour, const QString& key, const QString& rtf, quint64 session);

// The cursor's hot spot on its slide, and on the next slide (where the glide ends).
Command moveCursor(Tour& tour, const QString& key, QPoint position, quint64 gesture);
Command moveDestination(Tour& tour, const QString& key, QPoint position, quint64 gesture);
Command alignCursor(Tour& tour, const QString& key, QPoint position);

Command copyBalloon(Tour& tour, const QString& fromKey, const QString& toKey);
Command copyNote(Tour& tour, const QString& fromKey, const QString& toKey);
Command copyCursor(Tour& tour, const QString& fromKey, const QString& toKey);

}  // namespace SlideEdits

#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <memory>

#include "model/Balloon.h"
#include "model/Note.h"
#include "model/SlideExtras.h"
#include "model/TourCommand.h"

class Cursor;
class Slide;
class Tour;

// The commands of the author's edits, each named as the undo menu item shows it
// ("Annuler la suppression de la vue"). Views build them here and run them on the tour:
//
//     tour.run(SlideEdits::deleteSlide(tour, key));
class SlideEdits {
  public:
    // Commands of one kind and one gesture fold into one step of undo.
    enum MergeId {
        BalloonGeometry = 1,
        NoteGeometry,
        BalloonText,
        NoteText,
        CursorPosition,
        DestinationPosition,
        LinkChange,
        HighlightChange,
        HiddenAreaChange,
    };

    using Command = std::unique_ptr<TourCommand>;

    // A new empty slide before beforeKey (at the end when empty).
    static Command newSlide(Tour& tour, const QString& beforeKey);
    static Command duplicateSlide(Tour& tour, const QString& key);
    static Command deleteSlide(Tour& tour, const QString& key);
    // Copies or moves a slide before beforeKey (at the end when empty).
    static Command copySlide(Tour& tour, const QString& key, const QString& beforeKey);
    static Command moveSlide(Tour& tour, const QString& key, const QString& beforeKey);
    static Command setMasked(Tour& tour, const QString& key, bool masked);

    static Command setBalloonVisible(Tour& tour, const QString& key, bool visible);
    static Command setNoteVisible(Tour& tour, const QString& key, bool visible);
    static Command setCursorVisible(Tour& tour, const QString& key, bool visible);

    // Places and sizes on the slide; a gesture number folds one drag into one step.
    static Command setBalloonGeometry(Tour& tour, const QString& key, const QRect& geometry,
                                      quint64 gesture, bool resized);
    static Command setNoteGeometry(Tour& tour, const QString& key, const QRect& geometry,
                                   quint64 gesture, bool resized);
    static Command setBalloonArrow(Tour& tour, const QString& key, qint32 position, qint32 size);
    static Command setBalloonColor(Tour& tour, const QString& key, qint32 color);
    static Command setNoteColor(Tour& tour, const QString& key, qint32 color);
    static Command setBackgroundColor(Tour& tour, const QString& key, qint32 color);
    // The author's typing; one editing session folds into one step.
    static Command setBalloonText(Tour& tour, const QString& key, const QString& rtf,
                                  quint64 session);
    static Command setNoteText(Tour& tour, const QString& key, const QString& rtf, quint64 session);

    // The cursor's hot spot on its slide, and on the next slide (where the glide ends).
    static Command moveCursor(Tour& tour, const QString& key, QPoint position, quint64 gesture);
    static Command moveDestination(Tour& tour, const QString& key, QPoint position,
                                   quint64 gesture);
    static Command alignCursor(Tour& tour, const QString& key, QPoint position);

    static Command copyBalloon(Tour& tour, const QString& fromKey, const QString& toKey);
    static Command copyNote(Tour& tour, const QString& fromKey, const QString& toKey);
    static Command copyCursor(Tour& tour, const QString& fromKey, const QString& toKey);

    // What the slide keeps beyond its records, all of it, or only the click that made it
    // (none: forget it). A slide holding data of a later version of the program keeps
    // it whole: its click cannot be set apart.
    static Command setExtras(Tour& tour, const QString& key, const SlideExtras& extras);
    static Command setClick(Tour& tour, const QString& key,
                            const std::optional<SlideExtras::Click>& click);

    // A fixed display time in milliseconds (MinDisplayTime to MaxDisplayTime), or none
    // for the automatic timing.
    static Command setDisplayTime(Tour& tour, const QString& key, std::optional<int> ms);

    // The slide's links, highlights and hidden areas, each by its place in its list. A
    // change whose gesture number is not zero folds with the next of the same gesture, so
    // that a drag is one step. Refused: an empty area, a place out of the list, a web
    // link to an address WebAddress refuses.
    static Command addLink(Tour& tour, const QString& key, const SlideExtras::Link& link);
    static Command changeLink(Tour& tour, const QString& key, int index,
                              const SlideExtras::Link& link, quint64 gesture = 0);
    static Command removeLink(Tour& tour, const QString& key, int index);
    static Command addHighlight(Tour& tour, const QString& key,
                                const SlideExtras::Highlight& highlight);
    static Command changeHighlight(Tour& tour, const QString& key, int index,
                                   const SlideExtras::Highlight& highlight, quint64 gesture = 0);
    static Command removeHighlight(Tour& tour, const QString& key, int index);
    static Command addHiddenArea(Tour& tour, const QString& key,
                                 const SlideExtras::HiddenArea& area);
    static Command changeHiddenArea(Tour& tour, const QString& key, int index,
                                    const SlideExtras::HiddenArea& area, quint64 gesture = 0);
    static Command removeHiddenArea(Tour& tour, const QString& key, int index);

  private:
    static const SlideExtras& editableExtras(Tour& tour, const QString& key);
    static void writeExtras(Slide& s, const SlideExtras& extras);
    static Cursor& cursorOf(Slide& s);
    static QPoint cursorPosition(const Slide& s);
    static void placeCursor(Slide& s, const QPoint& p);
    // A new slide like `source`: its background and cursor, under a new key.
    static std::shared_ptr<Slide> makeCopy(Tour& tour, const Slide& source);
    static std::shared_ptr<Slide> makeDuplicate(Tour& tour, const Slide& source);
};

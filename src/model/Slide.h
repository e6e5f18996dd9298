#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "model/Balloon.h"
#include "model/Cursor.h"
#include "model/Note.h"
#include "model/SlideExtras.h"

class ReplaceBackgroundCommand;
class ReplaceCursorCommand;
class SlideEdits;
class Slides;
class Tour;
class TourBuilder;

// One screen of a tour: a background (stored image or plain colour), a balloon, a note
// and at most one cursor. The slide relays every visible change of its records as
// SlideChanged(redraw background, redraw controls). Only the tour's commands and the
// builder of a new tour change it.
class Slide : public QObject, private RecordOwner {
    Q_OBJECT
  public:
    // What a new slide takes from its tour.
    struct Defaults {
        qint32 bkColor = 0;
        qint32 balloonColor = 0xFFFFFF;
        qint32 noteColor = 0xFFFFFF;
        QString emptyText;
    };

    // A slide in no list yet, with the records of a slide read from a file before they
    // are filled in.
    Slide(Tour* tour, const QString& key);
    // A slide in no list yet, with the tour's defaults, showing `background` (a stored
    // image's key; empty: the colour) and `cursor` when given.
    Slide(Tour* tour, const QString& key, const Defaults& defaults,
          const QString& background = QString(), std::unique_ptr<Cursor> cursor = nullptr);
    ~Slide() override;

    // The balloon and the note of a new slide.
    static Balloon::State newBalloon(const Defaults& defaults);
    static Note::State newNote(const Defaults& defaults);

    const QString& key() const { return m_key; }
    Tour* tour() const { return m_tour; }

    const QString& bkImageRef() const { return m_bkImageRef; }
    bool reserved() const { return m_reserved; }
    bool hasCursor() const { return m_hasCursor; }
    qint32 bkColor() const { return m_bkColor; }
    bool Masked() const { return m_masked; }

    Slide* PrevSlide() const { return m_prev; }
    Slide* nextSlide() const { return m_next; }

    const Balloon* myBalloon() const { return m_balloon.get(); }
    const Note* myNote() const { return m_note.get(); }
    const Cursor* myCursor() const { return m_cursor.get(); }
    // What the slide keeps beyond the records above: its click, display time, links,
    // highlights and hidden areas.
    const SlideExtras& extras() const { return m_extras; }

  signals:
    void SlideChanged(bool RedrawBkgrd, bool RedrawControls);

  private:
    friend class CaptureRecorder;
    friend class ReplaceBackgroundCommand;
    friend class ReplaceCursorCommand;
    friend class SlideEdits;
    friend class Slides;
    friend class TourBuilder;

    // The records as their writers see them.
    Balloon* balloonRecord() { return m_balloon.get(); }
    Note* noteRecord() { return m_note.get(); }
    Cursor* cursorRecord() { return m_cursor.get(); }

    void setBkImageRef(const QString& v);
    void setReserved(bool v) { m_reserved = v; }
    void setHasCursor(bool v) { m_hasCursor = v; }
    void setBkColor(qint32 v);
    void setMasked(bool v);
    void setPrevSlide(Slide* s) { m_prev = s; }
    void setNextSlide(Slide* s) { m_next = s; }
    // The slide takes the record and listens to it from then on.
    void setMyBalloon(std::unique_ptr<Balloon> balloon);
    void setMyNote(std::unique_ptr<Note> note);
    void setMyCursor(std::unique_ptr<Cursor> cursor);
    // Views hear of a change: highlights and hidden areas change the background drawn.
    void setExtras(const SlideExtras& v);

    void recordChanged(bool text) override { emit SlideChanged(false, !text); }

    QString m_key;
    Tour* m_tour;
    QString m_bkImageRef;
    bool m_reserved = false;
    bool m_hasCursor = false;
    qint32 m_bkColor = 0;
    bool m_masked = false;
    QPointer<Slide> m_prev;
    QPointer<Slide> m_next;
    std::unique_ptr<Balloon> m_balloon;
    std::unique_ptr<Note> m_note;
    std::unique_ptr<Cursor> m_cursor;
    SlideExtras m_extras;
};

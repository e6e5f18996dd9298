#pragma once

#include <QString>
#include <memory>
#include <optional>

#include "model/Tour.h"

// Makes a tour that nobody edits yet: what the file reader reads, what a new tour made
// from pictures starts as, what a test sets up. It holds the tour until finish() hands
// it over; from then on the tour changes only through the commands on its undo stack.
//
// The setters mirror the tour's own values; the drafts change a slide's records while
// the tour is being built, announcing each change as a command would.
class TourBuilder {
  public:
    // A new tour with the settings of a new tour.
    TourBuilder();
    ~TourBuilder();
    TourBuilder(const TourBuilder&) = delete;
    TourBuilder& operator=(const TourBuilder&) = delete;

    // The tour being built (commands may already run on it).
    Tour& tour() const { return *m_tour; }
    // Hands the tour over with nothing to undo and unmodified; the builder holds nothing
    // afterwards.
    std::unique_ptr<Tour> finish();
    // The tour as built so far is the one to start from: nothing to undo, unmodified.
    void markBuilt();

    void setVersion(qint16 major, qint16 minor);
    void setFileName(const QString& path);
    void setOptions(const Tour::Options& options);
    void setMyName(const QString& v);
    void setDescription(const QString& v);
    void setSizeX(qint16 v);
    void setSizeY(qint16 v);
    void setSizeThumbX(qint16 v);
    void setSizeThumbY(qint16 v);
    void setBkColor(qint32 v);
    void setBalloonColor(qint32 v);
    void setNoteColor(qint32 v);
    void setDefFont(const StdFont& v);
    void setRtfDefEmptyText(const QString& v);

    // Stores an image with the count of the slides that show it. Throws when the key is
    // taken.
    const BkgdImage& addBackground(const QString& key, const CompressedImage& picture = {},
                                   const CompressedImage& thumb = {}, qint16 refCount = 0);
    // An image made elsewhere (one whose bytes stay in the file).
    const BkgdImage& addBackground(std::shared_ptr<BkgdImage> image, qint16 refCount);
    const cursorImage& addCursorImage(const QString& key, const CompressedImage& picture = {},
                                      qint16 refCount = 0);
    // Counts one more (or one less) slide showing a stored image.
    void addReference(const BkgdImage& image);
    void addReference(const cursorImage& image);
    void setRefCount(const BkgdImage& image, qint16 count);
    void setRefCount(const cursorImage& image, qint16 count);

    // Takes an image out of its store, whoever shows it: what a damaged file may hold.
    void removeCursorImage(const QString& key);

    // A slide with the records of a slide read from a file, linked before `before` (at
    // the end when empty); SlideAdded is raised. No image reference is taken.
    Slide* addSlide(const QString& key, const QString& before = QString());
    // Appends a slide made in full (read from a file): linked, no event, no reference.
    void appendSlide(std::shared_ptr<Slide> slide);
    // Room for as many slides, or backgrounds, as a file announces.
    void reserveSlides(int count);
    void reserveBackgrounds(int count);

    class SlideDraft {
      public:
        void setBkImageRef(const QString& v) { m_s.setBkImageRef(v); }
        void setReserved(bool v) { m_s.setReserved(v); }
        void setHasCursor(bool v) { m_s.setHasCursor(v); }
        void setBkColor(qint32 v) { m_s.setBkColor(v); }
        void setMasked(bool v) { m_s.setMasked(v); }
        void setMyBalloon(std::unique_ptr<Balloon> b) { m_s.setMyBalloon(std::move(b)); }
        void setMyNote(std::unique_ptr<Note> n) { m_s.setMyNote(std::move(n)); }
        void setMyCursor(std::unique_ptr<Cursor> c) { m_s.setMyCursor(std::move(c)); }
        void setExtras(const SlideExtras& v) { m_s.setExtras(v); }
        // Shows a stored image and, when given, a cursor, as a capture does (no
        // reference is taken).
        void CreateFromCapture(const QString& imageKey, std::unique_ptr<Cursor> cursor);
        // Gives the slide the records of a new slide of its tour: the defaults, no cursor,
        // the tour's colour.
        void Init();

      private:
        friend class TourBuilder;
        explicit SlideDraft(Slide& s) : m_s(s) {}
        Slide& m_s;
    };

    template <typename Record>
    class TextDraft {
      public:
        void setX(qint32 v) { m_r.setX(v); }
        void setY(qint32 v) { m_r.setY(v); }
        void setWidth(qint32 v) { m_r.setWidth(v); }
        void setHeight(qint32 v) { m_r.setHeight(v); }
        void setRtfText(const QString& v) { m_r.setRtfText(v); }
        void setColor(qint32 v) { m_r.setColor(v); }
        void setVisible(bool v) { m_r.setVisible(v); }
        void setState(const typename Record::State& v) { m_r.setState(v); }

      protected:
        friend class TourBuilder;
        explicit TextDraft(Record& r) : m_r(r) {}
        Record& m_r;
    };

    class BalloonDraft : public TextDraft<Balloon> {
      public:
        void setBalWidth(qint32 v) { setWidth(v); }
        void setBalHeight(qint32 v) { setHeight(v); }
        void setArrowPos(qint32 v) { m_r.setArrowPos(v); }
        void setArrowSize(qint32 v) { m_r.setArrowSize(v); }

      private:
        friend class TourBuilder;
        using TextDraft::TextDraft;
    };

    class NoteDraft : public TextDraft<Note> {
      public:
        void setNoteWidth(qint32 v) { setWidth(v); }
        void setNoteHeight(qint32 v) { setHeight(v); }

      private:
        friend class TourBuilder;
        using TextDraft::TextDraft;
    };

    class CursorDraft {
      public:
        void setX(qint32 v) { m_c.setX(v); }
        void setY(qint32 v) { m_c.setY(v); }
        void setXHot(qint32 v) { m_c.setXHot(v); }
        void setYHot(qint32 v) { m_c.setYHot(v); }
        void setVisible(bool v) { m_c.setVisible(v); }
        void setCursorKey(const QString& v) { m_c.setCursorKey(v); }
        void setState(const Cursor::State& v) { m_c.setState(v); }

      private:
        friend class TourBuilder;
        explicit CursorDraft(Cursor& c) : m_c(c) {}
        Cursor& m_c;
    };

    SlideDraft slide(const Slide* s) const;
    BalloonDraft balloon(const Slide* s) const;
    NoteDraft note(const Slide* s) const;
    // The slide must hold a cursor record.
    CursorDraft cursor(const Slide* s) const;

  private:
    Slide& own(const Slide* s) const;

    std::unique_ptr<Tour> m_tour;
};

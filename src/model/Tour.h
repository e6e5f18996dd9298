#pragma once

#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUndoStack>
#include <memory>

#include "model/BkgdImages.h"
#include "model/CursorImages.h"
#include "model/PictureTwins.h"
#include "model/Slides.h"
#include "model/StdFont.h"

class QUndoCommand;

// The document: one tour with its settings, its slides and the two image stores. It
// also makes the keys of slides and images and carries the file-format version.
//
// Editing goes through commands run on the tour's own undo stack (run); the tour is
// modified exactly when the stack is away from the state last marked clean (a new tour,
// a tour just read, a tour just saved). Views observe the model's events and change
// nothing but by running commands.
class Tour : public QObject {
    Q_OBJECT
  public:
    // The settings the options dialog edits, as one value.
    struct Options {
        QString myName;
        QString description;
        qint16 sizeX = 0;
        qint16 sizeY = 0;
        qint32 bkColor = 0;
        qint32 balloonColor = 0;
        qint32 noteColor = 0;
        StdFont defFont;
        QString rtfDefEmptyText;
        bool operator==(const Options&) const = default;
    };

    static constexpr qint16 ProgramMajor = 0;
    static constexpr qint16 ProgramMinor = 3;

    Tour();
    ~Tour() override;

    QString MakeKey() const;
    // A new key that names no slide or background of the tour, nor any of `reserved`
    // (keys handed out for what is not in the tour yet).
    QString MakeUnusedKey(const QSet<QString>& reserved = {}) const;
    // The key for a given moment and a draw in [0, 1).
    static QString MakeKey(const QDateTime& now, double random);
    // Seeds the generator behind the keys' random part (done once at start-up).
    static void seedRandom(quint64 seed);

    const QString& myName() const { return m_myName; }
    const QString& description() const { return m_description; }
    const QString& FileName() const { return m_fileName; }
    qint16 SizeX() const { return m_sizeX; }
    qint16 SizeY() const { return m_sizeY; }
    qint16 SizeThumbX() const { return m_sizeThumbX; }
    qint16 SizeThumbY() const { return m_sizeThumbY; }
    qint32 bkColor() const { return m_bkColor; }
    qint32 BalloonColor() const { return m_balloonColor; }
    qint32 NoteColor() const { return m_noteColor; }
    const StdFont& defFont() const { return m_defFont; }
    // The text of a new balloon or note.
    const QString& rtfDefEmptyText() const { return m_rtfDefEmptyText; }
    bool dirty() const { return !m_undo.isClean(); }

    Options options() const;
    // What a new slide of this tour starts with.
    Slide::Defaults slideDefaults() const;

    // Runs an author's command and keeps it for undo. A command that fails throws and
    // leaves the tour as it was.
    void run(std::unique_ptr<QUndoCommand> command);
    QUndoStack* undoStack() { return &m_undo; }
    qint16 Major() const { return m_major; }
    qint16 Minor() const { return m_minor; }

    Slides* slides() const { return m_slides.get(); }
    BkgdImages* Bkgds() const { return m_bkgds.get(); }
    ::CursorImages* CursorImages() const { return m_cursorImages.get(); }

    // The backgrounds captured or shown since the tour was opened, for captures to share.
    // Not part of the document: nothing of it is saved or undone.
    PictureTwins& pictureTwins() const { return m_twins; }

  signals:
    // After each command run, undone or redone: the key of the slide it concerns (empty
    // when none or when that slide is gone).
    void CommandApplied(const QString& focusKey);

  private:
    friend class TourBuilder;
    friend class TourCommand;
    friend class TourFile;
    friend class TourOptionsCommand;

    // The settings of a new tour; also forgets every command.
    void Init();
    void setOptions(const Options& options);
    // Commands name the slide the author should see after they were done or undone.
    void setFocusSlide(const QString& key) { m_focus = key; }
    // Reading a file, or writing one, sets the version.
    void setVersion(qint16 major, qint16 minor) {
        m_major = major;
        m_minor = minor;
    }
    // The tour as it is now is the one in `path`.
    void markSaved(const QString& path);

    QString m_myName;
    QString m_description;
    QString m_fileName;
    qint16 m_sizeX = 0;
    qint16 m_sizeY = 0;
    qint16 m_sizeThumbX = 0;
    qint16 m_sizeThumbY = 0;
    qint32 m_bkColor = 0;
    qint32 m_balloonColor = 0;
    qint32 m_noteColor = 0;
    StdFont m_defFont;
    QString m_rtfDefEmptyText;
    qint16 m_major = 0;
    qint16 m_minor = 0;
    // Images go after the slides that refer to them.
    std::unique_ptr<BkgdImages> m_bkgds;
    std::unique_ptr<::CursorImages> m_cursorImages;
    std::unique_ptr<Slides> m_slides;
    QUndoStack m_undo;
    QString m_focus;
    mutable PictureTwins m_twins;
};

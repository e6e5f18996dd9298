#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QString>
#include <vector>

#include "model/Tour.h"

// Every balloon and note text of a tour, as rows of a list: two a slide, its balloon
// then its note, in slide order. The rows follow the tour through its events: a slide
// added, removed or moved adds, removes or moves its two rows, a change of a slide
// changes only its own, so that typing in a long tour costs two rows, not the list.
class TourTextsModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum class Kind { Balloon = 0, Note = 1 };
    enum Role {
        // "Vue 3 — bulle", with "(masquée)" after the number of a masked slide.
        CaptionRole = Qt::UserRole + 1,
        RtfRole,
        SlideKeyRole,
        // 1-based position of the slide.
        PositionRole,
        // The balloon or the note is on the slide (shown in playback).
        VisibleRole,
        // DisplayRole is the plain text.
    };

    explicit TourTextsModel(QObject* parent = nullptr);

    // Follows that tour (nullptr: none) from now on.
    void setTour(Tour* tour);
    Tour* tour() const { return m_tour; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    static int rowOf(int slideIndex, Kind kind) { return slideIndex * 2 + int(kind); }
    static Kind kindOf(int row) { return Kind(row % 2); }
    static QString kindName(Kind kind);
    QModelIndex indexOf(const Slide* s, Kind kind) const;
    Slide* slideAt(int row) const;
    // The balloon or note of a row.
    const TextAnnotation* textAt(int row) const;

  private:
    struct Entry {
        QPointer<Slide> slide;
        // The plain text of the rich text last shown, so that painting a row does not
        // read its rich text again.
        mutable QString rtf[2];
        mutable QString plain[2];
    };

    void follow(Slide* s);
    // Brings the rows in line with the tour's slides after one of its events.
    void sync();
    int indexOfSlide(const Slide* s) const;
    QString plainText(const Entry& entry, Kind kind) const;

    QPointer<Tour> m_tour;
    std::vector<Entry> m_entries;
};

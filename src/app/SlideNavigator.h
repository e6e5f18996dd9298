#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class Slide;
class Tour;

// The one owner of the slide the author is on. The slider, the spin box, the strip of
// thumbnails, the viewer, the "&Masquer" check mark and the caption follow its
// currentChanged; what the author does on the slider, the spin box and the strip comes
// here. After each command, undo or redo it goes to the slide the tour names; when the
// tour names none it stays on its slide, or, that slide gone, takes the one now at its
// place.
class SlideNavigator : public QObject {
    Q_OBJECT
  public:
    explicit SlideNavigator(QObject* parent = nullptr);

    // Follows that tour (nullptr: none) from its first slide.
    void setTour(Tour* tour);

    // None when the tour has no slide (or there is no tour).
    Slide* current() const;
    // 1-based position of the current slide; 0 when none.
    int position() const;
    int count() const;

    void first();
    void previous();
    void next();
    void last();
    // Brought within the tour; nothing on a tour without slides.
    void goTo(int position);
    // Nothing when no slide of the tour has that key.
    void goTo(const QString& key);

  signals:
    // After each move to another slide, and after each command even when the slide
    // stays: its position, the number of slides or its mask may have changed.
    void currentChanged(Slide* current, int position);

  private:
    void follow(const QString& focusKey);
    void onSlideRemoved(Slide* s);
    void moveTo(Slide* s);
    void announce(Slide* s);

    QPointer<Tour> m_tour;
    QPointer<Slide> m_current;
    // The position last announced: where a removed current slide stood.
    int m_position = 0;
};

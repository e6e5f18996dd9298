#pragma once

#include <QObject>

class DockPane;
class QWidget;
class SlideNavigator;
class Tour;
class TourTextsView;

// The "Textes" pane, docked at the right of the slide (left of the previews): every
// balloon and note text of the tour, in which choosing an entry shows its slide and the
// slide on view chooses its entry. "&Affichage" shows it or not.
class TextsPane : public QObject {
    Q_OBJECT
  public:
    // Pane limits in pixels.
    static constexpr int Min = 160, Max = 640, Start = 280;

    TextsPane(QWidget* client, SlideNavigator& navigator, QObject* parent = nullptr);

    DockPane* pane() const { return m_pane; }
    TourTextsView* view() const { return m_view; }
    void setTour(Tour* tour);

  private:
    void layOut();

    DockPane* m_pane;
    TourTextsView* m_view;
};

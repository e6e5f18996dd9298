#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <deque>
#include <memory>
#include <utility>

#include "model/KeyedCollection.h"

class QScrollBar;
class Slide;
class Slides;
class Thumb;
class Tour;

// The strip of thumbnails beside the slide viewer: one numbered cell per slide, in slide
// order, in as many columns as fit, with a vertical scroll bar. It mirrors the tour's
// slide list through the list's events (and AddThumb for added slides), keeps one cell
// selected for the main window to follow, and moves or copies slides dragged from one
// cell onto another.
//
// Only the cells in or partly in view are shown; the others stay hidden at (0, 0). A
// layout whose inputs have not changed since the last one is skipped, so that the strip
// can be asked to refresh as often as convenient.
class ThumbViewer : public QWidget {
    Q_OBJECT
  public:
    // The pictures kept beyond the cells in view: the last ones shown. A long tour then
    // costs memory for a screenful and these, not for every slide gone through.
    static constexpr int SparePictures = 200;

    explicit ThumbViewer(QWidget* parent = nullptr);
    ~ThumbViewer() override;

    // Rebuilds the strip from that tour's slides; none leaves the strip empty.
    void Init(Tour* tour);
    // Adds the cell of a slide just added to the tour, in front of the cell of the slide
    // keyed Before (at the end when empty). The selection stays on the same slide.
    void AddThumb(Slide* s, const QString& Before = QString(), bool update = true);
    // Lays the cells out; with Scroll, also sets the scroll bar up.
    void Refresh(bool Scroll = true);
    // Scrolls just enough to show the row of position n (1-based; 0 does nothing).
    void EnsureThumbVisible(int n);
    void SelectThumbForSlide(Slide* s);

    // 1-based position of the selected cell; 0 when none.
    int SelectedThumb() const { return m_selected; }
    void setSelectedThumb(int n);

    // Colour of the area behind the cells, as a 0x00BBGGRR or system colour value.
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 color);

    int count() const { return m_status.Count(); }
    // The cell at a 1-based position, or none.
    Thumb* thumbAt(int position) const;
    int positionOf(const Slide* s) const;
    QScrollBar* scrollBar() const { return m_scroll; }
    QWidget* thumbArea() const { return m_area; }

  signals:
    // After a click on a cell, once it is selected, and after a slide was moved or copied.
    void Click();
    // After the cell of a copied slide was added and selected, just before Click.
    void SlideCopied(Slide* s);
    // Asked before every layout and scrolling request (with a direct connection); nothing
    // happens unless the listener sets doIt to true.
    void MustRefresh(bool& doIt);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    struct ThumbStatus {
        Thumb* thumb;
        bool visible;        // placed in the visible area and shown
        quint64 hidden = 0;  // when it left the visible area
    };
    // Everything a layout depends on. The order generation counts the changes of order
    // and membership, which can leave every other input as it was.
    struct LayoutMemory {
        int height = -1;
        int count = -1;
        int columns = -1;
        int rows = -1;
        int scroll = -1;
        int selected = -1;
        int cellWidth = -1;
        int cellHeight = -1;
        quint64 generation = 0;
        bool operator==(const LayoutMemory&) const = default;
    };

    Thumb* createThumb();
    void deleteThumbs();
    void watch(Slides* slides);
    bool refreshWanted();
    int columnCount() const;
    void setUpScrollBar(int rows, int cellHeight, int height);
    void highlight(int position);
    int positionOfThumb(const Thumb* thumb) const;

    void onSlideRemoved(Slide* s);
    void onSlideMoved(Slide* s, Slide* sBefore);
    void onSlideCopied(Slide* s, Slide* sBefore);
    void onThumbClick(Thumb* thumb);
    void onThumbAutoScroll(Thumb* thumb, int scrollDir);
    void onThumbDropped(Thumb* thumb, const QString& key, Qt::DropAction action);
    void startDrag(Thumb* thumb);
    // A cell just left the visible area: the cells that left longest ago beyond the spare
    // ones let their pictures go.
    void keepSpare(const QString& key, ThumbStatus& status);

    QWidget* m_area;
    QScrollBar* m_scroll;
    Thumb* m_template;  // never shown: it carries the cell size of all cells
    qint32 m_backColor;

    QPointer<Slides> m_slides;
    bool m_initialised = false;  // AddThumb before any Init builds the whole strip
    KeyedCollection<std::unique_ptr<ThumbStatus>> m_status;  // keyed by slide key
    int m_selected = 0;
    QPointer<Thumb> m_highlighted;
    LayoutMemory m_memory;
    quint64 m_generation = 1;
    // Cells that left the visible area, oldest first, with the moment they did.
    std::deque<std::pair<QString, quint64>> m_leftView;
    quint64 m_hides = 0;
};

#pragma once

#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

class QMimeData;
class Slide;

// One cell of the thumbnail strip: the stored thumbnail of a slide with a miniature of its
// note and balloon, a red cross when the slide is masked, a small clock when it shows for
// a fixed time, and its number underneath. The cell always measures CellWidth x
// CellHeight; its margin m is the height of a line of the control's font.
//
// The stored image is decompressed only when the cell is shown (or grabbed), and again
// only when the slide's background changes, so that a long tour costs nothing for the
// cells nobody looks at.
class Thumb : public QWidget {
    Q_OBJECT
  public:
    enum ScrollDir { KeepRow = 0, RowUp = 1, RowDown = 2 };
    static constexpr int DefaultWidth = 80;
    static constexpr int DefaultHeight = 60;
    // Sizes come from the tour file: a damaged one must not make us allocate gigabytes.
    static constexpr int MaxSide = 1024;
    // How far the mouse must travel from the press before a drag begins.
    static constexpr int DragDistance = 3;

    explicit Thumb(QWidget* parent = nullptr);
    ~Thumb() override;

    int ThumbWidth() const { return m_thumbWidth; }
    int ThumbHeight() const { return m_thumbHeight; }
    void setThumbWidth(int width) { setThumbSize(width, m_thumbHeight); }
    void setThumbHeight(int height) { setThumbSize(m_thumbWidth, height); }
    void setThumbSize(int width, int height);

    int margin() const { return m_margin; }
    int CellWidth() const { return m_thumbWidth + 2 * m_margin + 4; }
    int CellHeight() const { return m_thumbHeight + 2 * m_margin + 4; }

    Slide* slide() const;
    // Shows that slide from now on, following its changes; none empties the picture.
    void setSlide(Slide* s);

    bool Selected() const { return m_selected; }
    void setSelected(bool selected);
    bool ShowDropTarget() const { return m_showDropTarget; }
    void setShowDropTarget(bool show);
    const QString& Caption() const { return m_caption; }
    void setCaption(const QString& caption);

    // The picture box in cell coordinates, border included, and the drawing inside it.
    QRect pictureBox() const;
    QRect pictureArea() const;
    // The drawing as shown: background, miniatures and mask.
    const QImage& picture();
    // Lets the decompressed pictures go; they are made again when the cell shows.
    void releasePicture();
    bool holdsPicture() const { return !m_background.isNull() || !m_drawing.isNull(); }

    // Whether a move to pos with those buttons held, after a press at pressPoint, drags.
    bool beginsDrag(QPoint pressPoint, QPoint pos, Qt::MouseButtons buttons) const;
    // What dropping data here would do: nothing for foreign data or this slide's own key,
    // a copy with Ctrl, a move otherwise.
    Qt::DropAction effectFor(const QMimeData* data, Qt::KeyboardModifiers modifiers) const;

    // A drag passing over the cell at pos: the effect a drop there would have. Over the
    // picture the cell shows itself as the target and asks to keep its row in view; over
    // the top or bottom margin it asks for one row more. The drag events come here.
    Qt::DropAction dragOver(const QMimeData* data, Qt::KeyboardModifiers modifiers, QPoint pos);
    void dragLeave();
    // A drop at pos; reports the slide dropped and the effect, which is none off the picture.
    Qt::DropAction drop(const QMimeData* data, Qt::KeyboardModifiers modifiers, QPoint pos);

  signals:
    void Click();
    void StartDrag();
    void AutoScroll(int scrollDir);
    void SlideDropped(const QString& key, Qt::DropAction action);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void onSlideChanged(bool redrawBkgrd, bool redrawControls);
    void updateMargin();
    void prepare();
    void loadBackground();
    void redraw();

    int m_thumbWidth = DefaultWidth;
    int m_thumbHeight = DefaultHeight;
    int m_margin = 0;
    QPointer<Slide> m_slide;
    bool m_selected = false;
    bool m_showDropTarget = false;
    QString m_caption;

    QImage m_background;  // the stored thumbnail, decompressed
    QImage m_drawing;     // what the picture box shows
    bool m_backgroundStale = false;
    bool m_drawingStale = false;

    QPoint m_pressPoint;
    bool m_pressedOnPicture = false;
};

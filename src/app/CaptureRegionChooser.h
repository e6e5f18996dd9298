#pragma once

#include <QDialog>
#include <QImage>
#include <QRect>
#include <optional>

class QLabel;

// Where the desktop does not let the capture frame follow the author (Wayland), capture
// mode begins here: a still picture of the whole screen, full screen, with a rectangle of
// the tour's size over it that the author drags to the part to capture. Accepted with
// Entrée or a double-click, cancelled with Échap.
//
// A screen smaller than the tour is the caller's to refuse beforehand; given one, the
// rectangle is cut to the screen.
class CaptureRegionChooser : public QDialog {
    Q_OBJECT

  public:
    // `picture`: the whole screen in its own pixels; `size`: the region's, in the same
    // pixels; `initial`: the last region chosen, whose place is used when a rectangle of
    // `size` there lies on the screen (else the rectangle starts centred). The choice is
    // not saved here: the caller keeps region() in the settings.
    CaptureRegionChooser(QImage picture, QSize size, std::optional<QRect> initial = std::nullopt,
                         QWidget* parent = nullptr);

    // In the screen picture's pixels.
    QRect region() const;

    // The band of instructions, for its place.
    QLabel* hint() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // Between the window's points and the picture's pixels.
    QPointF toScreen(QPointF windowPoint) const;
    QRect toWindow(QRect screenRect) const;
    void moveRegionTo(QPoint topLeft);
    void placeHint();

    QImage m_screen;
    QRect m_region;
    QLabel* m_hint;
    // The drag under way: where the button went down and where the region was then.
    std::optional<QPointF> m_pressedAt;
    QPoint m_regionAtPress;
    bool m_dragged = false;
};

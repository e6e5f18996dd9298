#pragma once

#include <QPixmap>
#include <QPoint>
#include <QWidget>

class QMouseEvent;

// A transparent, optionally pictured area that turns left-button drags into
// displacements and right-button presses into menu requests. The balloon and note
// controls use one as their drag surface and one as their resize grip.
//
// Each displacement is measured from the last left press, not from the previous move:
// the owner's container moves or resizes the control after every report, the area moves
// with it, and so every report carries only the movement since the previous one.
class DragImage : public QWidget {
    Q_OBJECT
  public:
    explicit DragImage(QWidget* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);
    // Outside design mode presses and moves do nothing.
    void setActive(bool active) { m_active = active; }
    bool isActive() const { return m_active; }

    // The 9 x 9 picture of a resize grip.
    static QPixmap gripPixmap();

  signals:
    // A left press: a drag may begin.
    void pressed();
    void draggedBy(int dx, int dy);
    void menuRequested(const QPoint& globalPos);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap m_pixmap;
    QPoint m_pressPoint;
    bool m_active = true;
};

#pragma once

#include <QWidget>

// The small mark at the lower edge of a balloon or a note whose text does not fit: the
// audience would see it cut. Its tool tip says so, and its right button opens the
// control's menu, which offers to fit the size to the text.
class OverflowMarker : public QWidget {
    Q_OBJECT
  public:
    static constexpr int Width = 13;
    static constexpr int Height = 7;

    explicit OverflowMarker(QWidget* parent = nullptr);

    // Centred on centreX with its lower edge just above bottom.
    void placeAt(int centreX, int bottom);

  signals:
    void menuRequested(const QPoint& globalPos);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

#pragma once

#include <QPoint>
#include <QWidget>
#include <array>

class DragImage;
class OverflowMarker;
class QMenu;
class RtfCtrl;

// A slide's speech balloon: a body with cut corners and an arrow leaving one corner,
// holding the rich-text editor. Its window is clipped to the outline (plus the grip's
// square in design mode), so the slide shows through everywhere else. It knows nothing
// of the document: it reports what the author does and its container moves and resizes
// it.
class BalloonCtrl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 ArrowPosition READ ArrowPosition WRITE setArrowPosition)
    Q_PROPERTY(qint32 ArrowSize READ ArrowSize WRITE setArrowSize)
    Q_PROPERTY(qint32 AngleSize READ AngleSize WRITE setAngleSize)
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QString rtfText READ rtfText WRITE setRtfText NOTIFY rtfTextChanged)
    Q_PROPERTY(bool DesignMode READ DesignMode WRITE setDesignMode)

  public:
    static constexpr int MinimumSide = 40;
    static constexpr qint32 DefaultBackColor = 0x0080FFFF;  // light yellow
    // The arrow sizes the menu offers: "Petite", "Moyenne", "Grande".
    static constexpr std::array<qint32, 3> ArrowSizes{9, 18, 36};

    explicit BalloonCtrl(QWidget* parent = nullptr);

    // Writing these raises no event, except rtfText whose change comes back as
    // rtfTextChanged like an edit by the author.
    qint32 ArrowPosition() const { return m_arrowPosition; }
    // 0 "Nord-Ouest", 1 "Nord-Est", 2 "Sud-Est", 3 "Sud-Ouest"; any other value is taken
    // as 0.
    void setArrowPosition(qint32 position);
    qint32 ArrowSize() const { return m_arrowSize; }
    // Beyond the largest size offered, the arrow is that size.
    void setArrowSize(qint32 size);
    qint32 AngleSize() const { return m_angleSize; }
    void setAngleSize(qint32 size);
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 color);
    QString rtfText() const;
    void setRtfText(const QString& rtf);
    // The text as last loaded or typed, as it was given or reported.
    const QString& loadedText() const;
    bool DesignMode() const { return m_designMode; }
    void setDesignMode(bool on);

    qint32 TextLen() const;
    void Refresh();

    // The text does not fit its area; in design mode a marker says so.
    bool textOverflows() const;
    // The balloon's height at which its whole text fits, at its present width.
    int heightForText() const;

    // The outline as last laid out: ten points, the last repeating the first.
    const std::array<QPoint, 10>& outline() const { return m_outline; }
    RtfCtrl* editor() const { return m_editor; }

    // The arrow and colour menu with check marks for the current arrow. The caller owns
    // it.
    QMenu* buildContextMenu();

  signals:
    // A drag of the control or of its grip begins.
    void DragStarted();
    void MoveBy(int dX, int dy);
    void SizeBy(int dw, int dh);
    void ArrowChanged(qint32 ap, qint32 szArr);
    void ColorChanged(qint32 color);
    void rtfTextChanged(const QString& sRtf);
    void CopyToSlide();
    // "Ajuster la taille au texte": the balloon should grow to this height.
    void FitToTextRequested(int neededHeight);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void layOut();
    void chooseColor();
    void popupMenu(const QPoint& globalPos);
    void updateOverflow();

    RtfCtrl* m_editor;
    DragImage* m_dragArea;
    DragImage* m_grip;
    OverflowMarker* m_overflow;
    std::array<QPoint, 10> m_outline{};
    qint32 m_arrowPosition = 0;
    qint32 m_arrowSize = 18;
    qint32 m_angleSize = 6;
    qint32 m_backColor = DefaultBackColor;
    bool m_designMode = true;
};

#pragma once

#include <QWidget>

class DragImage;
class OverflowMarker;
class QLabel;
class QMenu;
class RtfCtrl;

// A slide's note: a framed rectangle with an icon at the top and the rich-text editor
// below it. It knows nothing of the document: it reports what the author does (move,
// resize, colour, text, copy request) and its container moves and resizes it.
class NoteCtrl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QString rtfText READ rtfText WRITE setRtfText NOTIFY rtfTextChanged)
    Q_PROPERTY(bool DesignMode READ DesignMode WRITE setDesignMode)

  public:
    static constexpr int MinimumSide = 40;

    explicit NoteCtrl(QWidget* parent = nullptr);

    // Writing these raises no event, except rtfText whose change comes back as
    // rtfTextChanged like an edit by the author.
    qint32 BackColor() const;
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
    // The note's height at which its whole text fits, at its present width.
    int heightForText() const;

    RtfCtrl* editor() const { return m_editor; }

    // The "Couleur...", "Ajuster la taille au texte", "Copier vers ..." menu. The caller
    // owns it.
    QMenu* buildContextMenu();

  signals:
    // A drag of the control or of its grip begins.
    void DragStarted();
    void MoveBy(int dX, int dy);
    void SizeBy(int dw, int dh);
    void ColorChanged(qint32 color);
    void rtfTextChanged(const QString& sRtf);
    void CopyToSlide();
    // "Ajuster la taille au texte": the note should grow to this height.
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
    QLabel* m_icon;
    DragImage* m_dragArea;
    DragImage* m_grip;
    OverflowMarker* m_overflow;
    bool m_designMode = true;
};

#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

#include "editor/SlideRectangle.h"

class OverflowMarker;
class QMenu;
class RtfCtrl;

// A rectangle on a slide that holds rich text: the balloon and the note. It owns the
// rich-text editor, the mark of a text that does not fit, the colour and the context
// menu's common entries ("Couleur...", "Ajuster la taille au texte", the copy to another
// slide). A kind supplies its outline (by painting it), where its text goes, where the
// mark sits, the height its text needs and its own menu entries.
class TextAnnotationCtrl : public SlideRectangle {
    Q_OBJECT
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(QString rtfText READ rtfText WRITE setRtfText NOTIFY rtfTextChanged)

  public:
    // Writing these raises no event, except rtfText whose change comes back as
    // rtfTextChanged like an edit by the author.
    qint32 BackColor() const;
    void setBackColor(qint32 color);
    QString rtfText() const;
    void setRtfText(const QString& rtf);
    // The text as last loaded or typed, as it was given or reported.
    const QString& loadedText() const;

    qint32 TextLen() const;
    void Refresh();

    // The text does not fit its area; in design mode a marker says so.
    bool textOverflows() const;
    // The height at which the whole text fits, at the present width.
    virtual int heightForText() const = 0;

    RtfCtrl* editor() const { return m_editor; }

    // The kind's own entries, then "Couleur...", "Ajuster la taille au texte" and the
    // copy. The caller owns it.
    QMenu* buildContextMenu() final;

  signals:
    void ColorChanged(qint32 color);
    void rtfTextChanged(const QString& sRtf);
    void CopyToSlide();
    // "Ajuster la taille au texte": the control should grow to this height.
    void FitToTextRequested(int neededHeight);

  protected:
    // copyCaption: the copy entry's words, which differ by kind.
    TextAnnotationCtrl(const QString& dragAreaName, const QString& copyCaption, qint32 backColor,
                       QWidget* parent);

    // Where the text goes at the present size; never of negative size.
    virtual QRect textArea() const = 0;
    // The overflow mark's centre column and the row just under it.
    virtual QPoint overflowMarkAt() const = 0;
    // Entries that come before the common ones.
    virtual void addOwnEntries(QMenu&) {}

    void layOut() override;
    void designModeChanged() override;

  private:
    void chooseColor();
    void updateOverflow();

    RtfCtrl* m_editor;
    OverflowMarker* m_overflow;
    QString m_copyCaption;
};

#pragma once

#include <QTextEdit>
#include <functional>

#include "model/StdFont.h"

class QMenu;
class SpellingHighlighter;

// The rich-text editor of balloons and notes: its content in and out as RTF, a change
// signal carrying the whole rich text, a menu (cut, copy, paste, bold, italic,
// underline, alignment, fonts, text colour) with Ctrl shortcuts, and a show-only state
// outside design mode in which typing is discarded and no menu opens. The format
// shortcuts act in both modes. Pasted text keeps only what the rich text can store.
// An empty text is one space in its font (what new balloons and notes start from): the
// first thing typed, pasted or dropped takes that space's place and its font.
// In design mode, words the spell checker does not know are underlined in red, and the
// menu on such a word offers the checker's proposals and "Ajouter au dictionnaire".
class RtfCtrl : public QTextEdit {
    Q_OBJECT
    Q_PROPERTY(QString rtfText READ rtfText WRITE setRtfText NOTIFY RTFChanged)
    Q_PROPERTY(QString Text READ Text)
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(bool DesignMode READ DesignMode WRITE setDesignMode)

  public:
    using DefaultFontSource = std::function<StdFont()>;

    explicit RtfCtrl(QWidget* parent = nullptr);

    QString rtfText() const;
    // Replaces the content. Loading is not editing: no RTFChanged follows, and the
    // editor's own undo starts afresh, so that it only ever undoes the author's typing.
    void setRtfText(const QString& rtf);
    // Changes each time the author comes back to the text (and at each load): the edits
    // of one visit belong together.
    quint64 editSession() const { return m_session; }
    // The rich text as last loaded, or as last reported by RTFChanged.
    const QString& knownRtf() const { return m_known; }
    QString Text() const;
    // 0x00BBGGRR, or a system colour; the window background by default.
    qint32 BackColor() const { return m_backColor; }
    void setBackColor(qint32 color);
    bool DesignMode() const { return m_designMode; }
    void setDesignMode(bool on);

    // The height the whole text needs at the editor's width, its margins included; 0
    // without text.
    int textHeight() const;
    // Some of the text lies below the editor's lower edge, where nobody sees it.
    bool overflows() const;

    // Caret to the start, no selection, first line in view.
    void DisplayFirstLine();
    void Refresh();

    // Where "Police par défaut" reads the tour's default font; without a source the
    // standard default font applies.
    void setDefaultFontSource(DefaultFontSource source) { m_defaultFont = std::move(source); }

    // The format menu with check marks taken from the selection as it is now: only
    // attributes that are true over the whole selection are checked. The caller owns it.
    QMenu* buildContextMenu();
    // The same, headed by the spelling entries of the word at that point of the viewport
    // when the checker does not know it.
    QMenu* buildContextMenu(const QPoint& viewportPos);
    // At most this many proposals head the menu.
    static constexpr int MenuSuggestions = 6;

  public slots:
    // False or mixed over the selection becomes true everywhere; true becomes false.
    void toggleBold();
    void toggleItalic();
    void toggleUnderline();
    // SelectionFormat::Left, Right or Center for the selected paragraphs.
    void setSelAlignment(int alignment);
    // "Police...": the font dialog, preset from the selection; Cancel changes nothing.
    void chooseFont();
    // "Police par défaut": the tour's font name, size, bold, italic and underline; the
    // colour stays.
    void applyDefaultFont();
    // "Couleur du texte...": the colour dialog, preset from the selection; Cancel changes
    // nothing.
    void chooseTextColor();

  signals:
    // The author changed the text (typing, formats); carries the whole rich text.
    void RTFChanged(const QString& sRtf);
    // The text started or stopped running past the lower edge: typing, a new text, a
    // change of format or of the editor's size.
    void overflowChanged(bool overflowing);

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    QMimeData* createMimeDataFromSelection() const override;

  private:
    // Selects the space of an empty text, so that what comes in replaces it.
    void selectPlaceholder();
    bool runShortcut(const QKeyEvent* event);
    static bool isShortcut(const QKeyEvent* event);
    void contentChanged();
    void checkOverflow();
    QColor defaultTextColor() const;
    void addSpellingEntries(QMenu& menu, const QPoint& viewportPos);
    // Puts `replacement` in the place of the text between the two positions, in the
    // format of the text it replaces, as typing would.
    void replaceText(int start, int end, const QString& replacement);

    qint32 m_backColor;
    bool m_designMode = true;
    bool m_loading = false;
    bool m_overflowing = false;
    quint64 m_session = 0;
    QString m_known;
    // The rich text the document gave at the last load or report: a change that leaves
    // it alike (the spelling marks drawn again) is no edit.
    QString m_written;
    DefaultFontSource m_defaultFont;
    SpellingHighlighter* m_spelling;
};

#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "model/Slide.h"

class Tour;

class QLabel;
class QListView;
class QModelIndex;
class RtfCtrl;
class TourTextsModel;

// The contents of the "Textes" pane: the list of every balloon and note text of the
// tour ("Vue 3 — bulle", then the text's first line, unknown words underlined), and
// under it the editor of the entry chosen. Choosing an entry asks for its slide to be
// shown; typing in the editor is the same command as typing on the slide. The list
// follows the slide the author is on.
class TourTextsView : public QWidget {
    Q_OBJECT
  public:
    explicit TourTextsView(QWidget* parent = nullptr);
    ~TourTextsView() override;

    void setTour(Tour* tour);
    // The slide now on view: its balloon entry is chosen, unless one of its entries
    // already is.
    void followSlide(Slide* s);

    QListView* list() const { return m_list; }
    RtfCtrl* editor() const { return m_editor; }
    QLabel* editorCaption() const { return m_caption; }
    TourTextsModel* model() const { return m_model; }

  signals:
    // The author chose an entry of that slide.
    void slideChosen(const QString& key);

  private:
    void onCurrentChanged(const QModelIndex& current);
    void onRowsChanged(const QModelIndex& first, const QModelIndex& last);
    // Puts the chosen entry's text in the editor (none: empties and locks it).
    void loadEditor();
    void textTyped(const QString& rtf);

    TourTextsModel* m_model;
    QListView* m_list;
    QLabel* m_caption;
    RtfCtrl* m_editor;
    // The entry being edited: its slide and whether it is the note.
    QPointer<Slide> m_editedSlide;
    bool m_editedNote = false;
    bool m_following = false;
};

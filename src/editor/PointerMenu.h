#pragma once

#include <QPoint>

class QMenu;
class QWidget;
class SlideViewerHost;

// "Ajouter un pointeur": the standard pointers ("Flèche", "Main", "Curseur texte") the
// author can put on the shown slide. On a slide without a cursor the pointer appears in
// the middle of the part of the slide in view; on a slide with one it takes the place of
// that cursor. Each choice is one command.
class PointerMenu {
  public:
    // The submenu, owned by `parent`; its items are "mnu_pointer0" to "mnu_pointer2".
    static QMenu* build(SlideViewerHost& viewer, QWidget* parent);

    // Puts standard pointer number `index` (in menu order) on the shown slide.
    static void add(SlideViewerHost& viewer, int index);
};

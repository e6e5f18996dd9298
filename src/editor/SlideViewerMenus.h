#pragma once

class QMenu;
class SlideViewerHost;
class SlideViewerEdits;

// The slide viewer's two context menus, with each item enabled as the shown slide, its
// neighbours and the clipboard allow: the background's ("Couleur...", "Copier
// l'arrière-plan", "Coller un arrière-plan") and the cursor's ("Aligner avec le
// précédent", "Aligner avec le suivant", "Copier vers..."), each ending with "Ajouter un
// pointeur".
class SlideViewerMenus {
  public:
    SlideViewerMenus(SlideViewerHost& viewer, SlideViewerEdits& edits);

    // The caller owns the menus.
    QMenu* background() const;
    QMenu* cursor() const;

  private:
    SlideViewerHost& m_viewer;
    SlideViewerEdits& m_edits;
};

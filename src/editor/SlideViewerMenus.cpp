#include "editor/SlideViewerMenus.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>

#include "editor/PointerMenu.h"
#include "editor/SlideViewerEdits.h"
#include "editor/SlideViewerHost.h"
#include "model/Tour.h"

SlideViewerMenus::SlideViewerMenus(SlideViewerHost& viewer, SlideViewerEdits& edits)
    : m_viewer(viewer), m_edits(edits) {}

QMenu* SlideViewerMenus::background() const {
    auto* menu = new QMenu(QStringLiteral("colorBkgnd"), m_viewer.hostWidget());
    menu->setObjectName(QStringLiteral("mnu_bar0"));
    const Slide* current = m_viewer.CurrentSlide();
    const bool hasImage = current && !current->bkImageRef().isEmpty();
    const QMimeData* clip = QGuiApplication::clipboard()->mimeData();
    const bool clipboardHasBitmap = clip && clip->hasImage();

    SlideViewerHost& viewer = m_viewer;
    QAction* color =
        menu->addAction(QStringLiteral("Couleur..."), [&viewer] { viewer.SetBkgColorDialog(); });
    color->setObjectName(QStringLiteral("mnu_bkg0"));
    color->setEnabled(current && !hasImage);
    QAction* copy = menu->addAction(QStringLiteral("Copier l'arrière-plan"),
                                    [&viewer] { viewer.copyBackground(); });
    copy->setObjectName(QStringLiteral("mnu_bkg1"));
    copy->setEnabled(hasImage);
    QAction* paste = menu->addAction(QStringLiteral("Coller un arrière-plan"),
                                     [&viewer] { viewer.pasteBackground(); });
    paste->setObjectName(QStringLiteral("mnu_bkg2"));
    paste->setEnabled(current && clipboardHasBitmap);
    menu->addSeparator();
    menu->addMenu(PointerMenu::build(m_viewer, menu))->setObjectName(QStringLiteral("mnu_bkg3"));
    return menu;
}

QMenu* SlideViewerMenus::cursor() const {
    auto* menu = new QMenu(QStringLiteral("cursor"), m_viewer.hostWidget());
    menu->setObjectName(QStringLiteral("mnu_bar1"));
    const Slide* current = m_viewer.CurrentSlide();
    const Slide* previous = current ? current->PrevSlide() : nullptr;
    const Slide* next = current ? current->nextSlide() : nullptr;
    const Tour* tour = m_viewer.tour();
    SlideViewerEdits* edits = &m_edits;

    QAction* withPrevious = menu->addAction(QStringLiteral("Aligner avec le précédent"), edits,
                                            &SlideViewerEdits::alignCursorWithPrevious);
    withPrevious->setObjectName(QStringLiteral("mnu_cursor0"));
    withPrevious->setEnabled(previous && previous->hasCursor());
    QAction* withNext = menu->addAction(QStringLiteral("Aligner avec le suivant"), edits,
                                        &SlideViewerEdits::alignCursorWithNext);
    withNext->setObjectName(QStringLiteral("mnu_cursor1"));
    withNext->setEnabled(next && next->hasCursor());
    QAction* copyTo =
        menu->addAction(QStringLiteral("Copier vers..."), edits, &SlideViewerEdits::copyCursor);
    copyTo->setObjectName(QStringLiteral("mnu_cursor2"));
    copyTo->setEnabled(tour && tour->slides()->Count() > 1);
    menu->addSeparator();
    menu->addMenu(PointerMenu::build(m_viewer, menu))->setObjectName(QStringLiteral("mnu_cursor3"));
    return menu;
}

#include "editor/PointerMenu.h"

#include <QIcon>
#include <QMenu>
#include <QPixmap>

#include "editor/SlideViewerHost.h"
#include "frame/ErrorEdge.h"
#include "imaging/StandardPointers.h"
#include "model/PointerEdits.h"
#include "model/Tour.h"

QMenu* PointerMenu::build(SlideViewerHost& viewer, QWidget* parent) {
    auto* menu = new QMenu(QStringLiteral("&Ajouter un pointeur"), parent);
    menu->setObjectName(QStringLiteral("mnu_pointer"));
    const bool canAdd = viewer.CurrentSlide() && viewer.DesignMode();
    menu->setEnabled(canAdd);
    const QList<StandardPointers::Kind> kinds = StandardPointers::all();
    for (int i = 0; i < kinds.size(); ++i) {
        QAction* item =
            menu->addAction(QIcon(QPixmap::fromImage(StandardPointers::image(kinds[i]))),
                            QLatin1Char('&') + StandardPointers::name(kinds[i]));
        item->setObjectName(QStringLiteral("mnu_pointer") + QString::number(i));
        item->setEnabled(canAdd);
        QObject::connect(item, &QAction::triggered, viewer.hostWidget(),
                         [&viewer, i] { add(viewer, i); });
    }
    return menu;
}

void PointerMenu::add(SlideViewerHost& viewer, int index) {
    const Slide* s = viewer.CurrentSlide();
    Tour* tour = viewer.tour();
    const QList<StandardPointers::Kind> kinds = StandardPointers::all();
    if (!s || !tour || index < 0 || index >= kinds.size()) return;
    // A cursor already there keeps its place: only its picture changes.
    const Cursor* cursor = s->hasCursor() ? s->myCursor() : nullptr;
    const QPoint at = cursor ? QPoint(cursor->x(), cursor->y()) : viewer.visibleCentre();
    const QString key = s->key();
    ErrorEdge::run(
        [&] { tour->run(PointerEdits::addStandardPointer(*tour, key, kinds[index], at)); });
}

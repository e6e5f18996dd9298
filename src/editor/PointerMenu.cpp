#include "editor/PointerMenu.h"

#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <algorithm>

#include "editor/SlideViewer.h"
#include "frame/ErrorEdge.h"
#include "imaging/StandardPointers.h"
#include "model/PointerEdits.h"
#include "model/Tour.h"

QMenu* PointerMenu::build(SlideViewer& viewer, QWidget* parent) {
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
        QObject::connect(item, &QAction::triggered, &viewer, [&viewer, i] { add(viewer, i); });
    }
    return menu;
}

void PointerMenu::add(SlideViewer& viewer, int index) {
    const Slide* s = viewer.CurrentSlide();
    Tour* tour = viewer.tour();
    const QList<StandardPointers::Kind> kinds = StandardPointers::all();
    if (!s || !tour || index < 0 || index >= kinds.size()) return;
    // A cursor already there keeps its place: only its picture changes.
    const Cursor* cursor = s->hasCursor() ? s->myCursor() : nullptr;
    const QPoint at = cursor ? QPoint(cursor->x(), cursor->y()) : visibleCentre(viewer);
    const QString key = s->key;
    ErrorEdge::run(
        [&] { tour->run(PointerEdits::addStandardPointer(*tour, key, kinds[index], at)); });
}

QPoint PointerMenu::visibleCentre(const SlideViewer& viewer) {
    const Tour* tour = viewer.tour();
    if (!tour) return {};
    const QRect slide(0, 0, tour->SizeX(), tour->SizeY());
    const QWidget* surface = viewer.slideSurface();
    if (surface->width() <= 0 || surface->height() <= 0) return slide.center();

    // The surface as clipped by every widget between it and the viewer's frame.
    QRect visible = surface->rect();
    for (const QWidget* w = surface->parentWidget(); w; w = w->parentWidget()) {
        const QRect area = w == &viewer ? viewer.contentsRect() : w->rect();
        visible &= QRect(surface->mapFrom(w, area.topLeft()), area.size());
        if (w == &viewer) break;
    }
    if (visible.isEmpty()) return slide.center();
    // A surface drawn at another scale than the slide converts back to slide pixels.
    const QPointF middle = QRectF(visible).center();
    const QPoint at(int(middle.x() * slide.width() / surface->width()),
                    int(middle.y() * slide.height() / surface->height()));
    return QPoint(std::clamp(at.x(), 0, slide.width() - 1),
                  std::clamp(at.y(), 0, slide.height() - 1));
}

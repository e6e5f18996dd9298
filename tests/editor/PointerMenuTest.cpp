#include <gtest/gtest.h>

#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

#include "editor/PointerMenu.h"
#include "editor/SlideViewerFixture.h"
#include "editor/SlideViewport.h"
#include "imaging/StandardPointers.h"
#include "model/CursorKey.h"

namespace {

using StandardPointers::Kind;

class PointerMenuTest : public SlideViewerFixture {
  protected:
    // Chooses item `name` of the "Ajouter un pointeur" submenu of `menu`.
    static void choose(QMenu* menu, const char* submenu, const char* name) {
        QAction* title = menu->findChild<QAction*>(QString::fromLatin1(submenu));
        ASSERT_TRUE(title) << submenu;
        EXPECT_EQ(title->text(), "&Ajouter un pointeur");
        ASSERT_TRUE(title->menu());
        QAction* item = title->menu()->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_TRUE(item) << name;
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
    }
};

TEST_F(PointerMenuTest, TheBackgroundMenuOffersTheThreePointers) {
    Slide* bare = addSlide(std::nullopt);
    viewer.ShowSlide(bare);
    std::unique_ptr<QMenu> menu(viewer.buildBackgroundMenu());
    QAction* title = menu->findChild<QAction*>("mnu_bkg3");
    ASSERT_TRUE(title && title->menu());
    QStringList names;
    for (QAction* item : title->menu()->actions()) names << item->text();
    EXPECT_EQ(names, (QStringList{"&Flèche", "&Main", "&Curseur texte"}));
}

TEST_F(PointerMenuTest, APointerGoesVisibleToTheMiddleOfTheViewAndOneUndoTakesItAway) {
    Slide* bare = addSlide(std::nullopt);
    viewer.ShowSlide(bare);
    std::unique_ptr<QMenu> menu(viewer.buildBackgroundMenu());
    choose(menu.get(), "mnu_bkg3", "mnu_pointer1");

    ASSERT_TRUE(bare->hasCursor());
    const Cursor& cursor = *bare->myCursor();
    const QPoint hot = StandardPointers::hotSpot(Kind::Hand);
    EXPECT_EQ(QPoint(cursor.x(), cursor.y()), QPoint(SizeX / 2, SizeY / 2));
    EXPECT_EQ(QPoint(cursor.xHot(), cursor.yHot()), hot);
    EXPECT_TRUE(cursor.visible());
    EXPECT_EQ(cursor.cursorKey(), CursorKey::of(StandardPointers::image(Kind::Hand), hot));
    // The viewer shows it at once.
    EXPECT_TRUE(viewer.isCursorShown());
    EXPECT_EQ(viewer.cursorRect(), QRect(QPoint(SizeX / 2, SizeY / 2) - hot, QSize(32, 32)));

    tour.undoStack()->undo();
    EXPECT_FALSE(bare->hasCursor());
    EXPECT_FALSE(viewer.isCursorShown());
    EXPECT_EQ(tour.CursorImages()->Count(), 0);
}

TEST_F(PointerMenuTest, TheMiddleIsThatOfThePartOfTheSlideInView) {
    addSlide(std::nullopt);
    viewer.ShowSlide(tour.slides()->Item(1));
    EXPECT_EQ(viewer.visibleCentre(), QPoint(SizeX / 2, SizeY / 2));
    // A viewer smaller than the slide shows its top-left part, less its scroll bars.
    viewer.resize(100, 40);
    const QSize view = viewer.viewport()->scrollArea()->viewport()->size();
    EXPECT_EQ(viewer.visibleCentre(), QPoint(view.width() / 2, view.height() / 2));
    // Scrolled to its lower right corner.
    QScrollBar* h = viewer.viewport()->horizontalScrollBar();
    QScrollBar* v = viewer.viewport()->verticalScrollBar();
    h->setValue(h->maximum());
    v->setValue(v->maximum());
    EXPECT_EQ(viewer.visibleCentre(), QPoint(SizeX - view.width() + view.width() / 2,
                                             SizeY - view.height() + view.height() / 2));
    // Fitted to the window: all of it.
    viewer.setFitToWindow(true);
    EXPECT_EQ(viewer.visibleCentre(), QPoint(SizeX / 2, SizeY / 2));
}

TEST_F(PointerMenuTest, OnTheCursorMenuThePointerTakesTheCursorsPlace) {
    Slide* captured = addSlide(QPoint(50, 40));
    viewer.ShowSlide(captured);
    const QString capturedKey = captured->myCursor()->cursorKey();
    std::unique_ptr<QMenu> menu(viewer.buildCursorMenu());
    choose(menu.get(), "mnu_cursor3", "mnu_pointer2");

    const Cursor& cursor = *captured->myCursor();
    EXPECT_EQ(QPoint(cursor.x(), cursor.y()), QPoint(50, 40));
    EXPECT_EQ(QPoint(cursor.xHot(), cursor.yHot()), StandardPointers::hotSpot(Kind::IBeam));
    EXPECT_FALSE(tour.CursorImages()->contains(capturedKey));
    tour.undoStack()->undo();
    EXPECT_EQ(captured->myCursor()->cursorKey(), capturedKey);
}

}  // namespace

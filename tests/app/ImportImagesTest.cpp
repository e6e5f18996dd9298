#include <QDropEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSlider>
#include <QTemporaryDir>
#include <QUrl>

#include "app/frmMainFixture.h"
#include "common/TestDialogs.h"
#include "common/TestMessageBoxes.h"
#include "editor/Thumb.h"
#include "editor/ThumbViewer.h"

namespace {

class ImportImagesTest : public frmMainFixture {
  protected:
    // Picture files of the tour's slide size.
    QStringList pictures(int count) {
        QStringList files;
        for (int i = 0; i < count; ++i) {
            QImage image(CurrentTour->SizeX(), CurrentTour->SizeY(), QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 40, 255, 255));
            files << dir.filePath(QStringLiteral("%1.png").arg(i));
            EXPECT_TRUE(image.save(files.last()));
        }
        return files;
    }

    static void drop(QWidget* target, const QStringList& files) {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& file : files) urls << QUrl::fromLocalFile(file);
        data.setUrls(urls);
        const QPointF at(4, 4);
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &dropped);
    }

    QTemporaryDir dir;
};

TEST_F(ImportImagesTest, TheItemStandsAfterTheSaveItemsAndNeedsATour) {
    QAction* item = window->mnu_file(4);
    EXPECT_EQ(item->objectName(), "mnu_file_4");
    EXPECT_EQ(item->text(), "I&mporter des images...");
    const QMenu* file = window->menuBar()->findChild<QMenu*>("mnu_file");
    ASSERT_TRUE(file);
    const QList<QAction*> items = file->actions();
    EXPECT_EQ(items.indexOf(item), items.indexOf(window->mnu_file(3)) + 1);
    EXPECT_LT(items.indexOf(item), items.indexOf(window->mnu_file(99)));
    EXPECT_FALSE(item->isEnabled());
    newTour(0);
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(ImportImagesTest, TheMenuImportsAfterTheCurrentSlideAsOneStepOfUndo) {
    newTour(3);
    const QStringList before = order();
    goTo(1);
    TestDialogs dialogs;
    dialogs.chooseFiles(pictures(3));
    window->mnu_file(4)->trigger();

    ASSERT_EQ(order().size(), 6);
    EXPECT_EQ(order()[0], before[0]);
    EXPECT_EQ(order().mid(4), before.mid(1));
    EXPECT_EQ(position(), 2);  // the first new slide is shown
    EXPECT_TRUE(CurrentTour->dirty());
    EXPECT_EQ(window->mnu_undo()->text(), "&Annuler l'importation des images");

    window->mnu_undo()->trigger();
    EXPECT_EQ(order(), before);
    EXPECT_EQ(CurrentTour->Bkgds()->Count(), 0);
    window->mnu_redo()->trigger();
    EXPECT_EQ(order().size(), 6);
    EXPECT_EQ(CurrentTour->Bkgds()->Count(), 3);
}

TEST_F(ImportImagesTest, PicturesDroppedOnTheStripOrTheViewerBecomeSlides) {
    newTour(2);
    const int steps = CurrentTour->undoStack()->count();
    goTo(2);
    window->ThumbViewer1()->Refresh();
    Thumb* cell = window->ThumbViewer1()->thumbAt(1);
    ASSERT_TRUE(cell);
    drop(cell, pictures(2));
    EXPECT_EQ(CurrentTour->slides()->Count(), 4);
    EXPECT_EQ(position(), 3);

    goTo(1);
    drop(window->SlideViewer1()->slideSurface(), pictures(1));
    EXPECT_EQ(CurrentTour->slides()->Count(), 5);
    EXPECT_EQ(position(), 2);
    EXPECT_EQ(CurrentTour->undoStack()->count(), steps + 2);
}

}  // namespace

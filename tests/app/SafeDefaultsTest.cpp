#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>

#include "app/ExportTourAction.h"
#include "app/TourFileActions.h"
#include "app/WidgetMessageBoxes.h"
#include "app/general.h"
#include "common/ModifiedTour.h"
#include "common/TestDialogs.h"
#include "export/TemplateSetting.h"
#include "frame/GestionErr.h"
#include "model/CaptureRecorder.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "storage/TourFile.h"

namespace {

// Presses Enter in every message box that comes up, as an author in a hurry would, and
// keeps their texts.
class EnterOnEveryBox {
  public:
    EnterOnEveryBox() {
        MessageBoxes::install(&m_boxes);
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == m_last) return;
            m_last = box;
            texts << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        m_timer.start();
    }
    ~EnterOnEveryBox() { MessageBoxes::install(nullptr); }

    QStringList texts;

  private:
    WidgetMessageBoxes m_boxes;
    QTimer m_timer;
    QMessageBox* m_last = nullptr;
};

class SafeDefaultsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        tourFile = dir.filePath("demo.plr");
        TourBuilder build;
        fill(build);
        CurrentTour = build.finish();
        ASSERT_TRUE(TourFile::write(*CurrentTour, tourFile));
    }
    // One capture on 40 x 30 slides.
    static void fill(TourBuilder& build) {
        build.setSizeX(40);
        build.setSizeY(30);
        QImage screen(40, 30, QImage::Format_RGB32);
        screen.fill(Qt::darkCyan);
        CaptureRecorder(build.tour()).RecordCapture(Picture::bitmap(screen), std::nullopt);
    }
    void TearDown() override { CurrentTour.reset(); }

    QTemporaryDir dir;
    QString tourFile;
};

// Enter on a question that could cost the author's work gives the answer that keeps it.
TEST_F(SafeDefaultsTest, EnterKeepsTheModifiedTour) {
    markModified(*CurrentTour);
    EnterOnEveryBox enter;
    TourFileActions files(nullptr);
    // The question before the tour is closed or replaced: Enter saves it.
    EXPECT_FALSE(files.SaveIfTourDirty());
    ASSERT_EQ(enter.texts.size(), 1);
    EXPECT_TRUE(enter.texts[0].startsWith("Le tour courant a été modifié."));
    EXPECT_FALSE(CurrentTour->dirty());
}

TEST_F(SafeDefaultsTest, EnterKeepsTheFileReadableByEarlierVersions) {
    // The tour as read from a file an earlier version wrote.
    TourBuilder build;
    fill(build);
    build.setVersion(0, 2);
    build.setFileName(tourFile);
    CurrentTour = build.finish();
    markModified(*CurrentTour);
    EnterOnEveryBox enter;
    TourFileActions(nullptr).SaveTourFile(false);
    ASSERT_EQ(enter.texts.size(), 1);
    EXPECT_TRUE(enter.texts[0].startsWith("Mise à jour du fichier ?"));
    TourFile::ReadResult read = TourFile::read(tourFile);
    ASSERT_TRUE(read.tour);
    EXPECT_EQ(read.tour->Major(), 0);
    EXPECT_EQ(read.tour->Minor(), 2);
}

TEST_F(SafeDefaultsTest, EnterDoesNotEndTheProgram) {
    EnterOnEveryBox enter;
    EXPECT_FALSE(GestionErr::instance().ConfirmEnd());
    ASSERT_EQ(enter.texts.size(), 1);
    EXPECT_TRUE(enter.texts[0].startsWith("Ceci va interrompre le programme."));
}

}  // namespace

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QUndoStack>

#include "app/DockPane.h"
#include "app/SlideNavigator.h"
#include "app/TextsPane.h"
#include "app/frmMainFixture.h"
#include "common/FrenchSpelling.h"
#include "common/TestMessageBoxes.h"
#include "editor/BalloonCtrl.h"
#include "editor/RtfCtrl.h"
#include "editor/TourTextsModel.h"
#include "editor/TourTextsView.h"
#include "editor/frmSpelling.h"
#include "richtext/RtfReader.h"

namespace {

QString rtfOf(const QString& text) {
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + text +
           QStringLiteral("}");
}

// The main window over a tour of three slides whose balloons are shown and say
// "Bulle 1", "Bulle 2", "Bulle 3".
class TextsPaneTest : public frmMainFixture {
  protected:
    void SetUp() override {
        frmMainFixture::SetUp();
        newTour(3, [](Tour& tour) {
            for (int i = 1; i <= 3; ++i) {
                const QString key = tour.slides()->Item(i)->key();
                tour.run(SlideEdits::setBalloonText(tour, key,
                                                    rtfOf(QStringLiteral("Bulle %1").arg(i)), 0));
                tour.run(SlideEdits::setBalloonVisible(tour, key, true));
            }
        });
        goTo(1);
    }

    DockPane* pane() const { return window->textsPane()->pane(); }
    TourTextsView* view() const { return window->textsPane()->view(); }
    QAction* textsItem() const { return window->mnu_aff(4); }

    void showPane() {
        textsItem()->trigger();
        QApplication::processEvents();
    }
    void choose(int row) {
        QListView* list = view()->list();
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
};

TEST_F(TextsPaneTest, AffichageShowsThePaneBesideTheSlide) {
    EXPECT_EQ(textsItem()->text(), QStringLiteral("Textes"));
    EXPECT_FALSE(textsItem()->isChecked());
    EXPECT_FALSE(pane()->isVisible()) << "hidden until asked for";
    EXPECT_EQ(pane()->Caption(), QStringLiteral("Textes"));

    showPane();
    ASSERT_TRUE(pane()->isVisible());
    const DockPane* previews = window->DockPaneRight();
    EXPECT_EQ(pane()->geometry().right() + 1, previews->geometry().left());
    EXPECT_LE(window->SlideViewer1()->geometry().right(), pane()->geometry().left());
    EXPECT_TRUE(view()->isVisible());
    EXPECT_GT(view()->list()->height(), 50);
    EXPECT_LE(view()->geometry().right(), pane()->width());

    window->setInDesignMode(false);
    window->UpdateControls();
    EXPECT_FALSE(pane()->isVisible()) << "playback takes the room";
    window->setInDesignMode(true);
    window->UpdateControls();
    EXPECT_TRUE(pane()->isVisible());
    textsItem()->trigger();
    EXPECT_FALSE(pane()->isVisible());
}

TEST_F(TextsPaneTest, AnEntryShowsItsSlideAndTheSlideChoosesItsEntry) {
    showPane();
    EXPECT_EQ(view()->list()->currentIndex().row(), 0);
    choose(5);  // the third slide's note
    EXPECT_EQ(position(), 3);
    EXPECT_EQ(view()->editorCaption()->text(), QStringLiteral("Vue 3 — note"));

    window->mnu_dia(0)->trigger();  // "&Précédente"
    EXPECT_EQ(position(), 2);
    EXPECT_EQ(view()->list()->currentIndex().row(), 2);
    EXPECT_EQ(view()->editor()->Text(), QStringLiteral("Bulle 2"));

    // A new slide is there at once, and chosen as the slide on view.
    window->mnu_dia(11)->trigger();
    EXPECT_EQ(view()->list()->model()->rowCount(), 8);
    EXPECT_EQ(view()->list()->currentIndex().data(TourTextsModel::SlideKeyRole).toString(),
              shown()->key());
}

TEST_F(TextsPaneTest, TypingInThePaneEditsTheSlideAndOneUndoTakesItBack) {
    showPane();
    goTo(2);
    const QString original = shown()->myBalloon()->rtfText();
    const int steps = CurrentTour->undoStack()->count();
    RtfCtrl* editor = view()->editor();
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral(" et plus"));

    EXPECT_EQ(RtfReader::plainText(shown()->myBalloon()->rtfText()),
              QStringLiteral("Bulle 2 et plus"));
    RtfCtrl* onSlide = window->SlideViewer1()->balloon()->editor();
    EXPECT_EQ(onSlide->Text(), QStringLiteral("Bulle 2 et plus"));
    EXPECT_EQ(CurrentTour->undoStack()->count(), steps + 1);
    EXPECT_EQ(window->mnu_undo()->text(), "&Annuler la saisie dans la bulle");

    window->SlideViewer1()->slideSurface()->setFocus();
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown()->myBalloon()->rtfText(), original);
    EXPECT_EQ(editor->Text(), QStringLiteral("Bulle 2"));
    EXPECT_EQ(onSlide->Text(), QStringLiteral("Bulle 2"));
    EXPECT_FALSE(CurrentTour->dirty());
}

// ---- spelling --------------------------------------------------------------------------

// The window made while the French dictionary is installed, as the program starts.
class SpellingWindowTest : public frmMainFixture {
  protected:
    QStatusBar* statusBar() const { return window->findChild<QStatusBar*>(); }
    QAction* spellingItem() const { return window->mnu_tools(11); }

    FrenchSpelling french;
};

TEST_F(SpellingWindowTest, TheToolsMenuChecksTheWholeTourAndSaysWhenItIsDone) {
    newTour(2, [](Tour& tour) {
        for (int i = 1; i <= 2; ++i)
            tour.run(SlideEdits::setBalloonText(
                tour, tour.slides()->Item(i)->key(),
                rtfOf(i == 1 ? QStringLiteral("Tout va bien.") : QStringLiteral("Cliqez ici.")),
                0));
        tour.run(SlideEdits::setMasked(tour, tour.slides()->Item(2)->key(), true));
    });
    goTo(1);
    EXPECT_EQ(spellingItem()->text(), QStringLiteral("Vérifier l'orthographe"));
    EXPECT_TRUE(spellingItem()->isEnabled());
    EXPECT_EQ(statusBar(), nullptr) << "nothing to say with a dictionary";

    int dialogs = 0;
    window->setDialogRunner([&](QDialog& dialog) {
        ++dialogs;
        auto* spelling = qobject_cast<frmSpelling*>(&dialog);
        ASSERT_NE(spelling, nullptr);
        EXPECT_EQ(position(), 2) << "the word's slide is on view";
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblPlace"))->text(),
                  QStringLiteral("Vue 2 — bulle"));
        dialog.findChild<QLineEdit*>(QStringLiteral("txtReplacement"))
            ->setText(QStringLiteral("Cliquez"));
        dialog.findChild<QPushButton*>(QStringLiteral("cmdReplace"))->click();
    });
    ScriptedMessageBoxes boxes{MessageBoxes::Answer::Ok};
    spellingItem()->trigger();

    EXPECT_EQ(dialogs, 1);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text,
              QStringLiteral("La vérification de l'orthographe est terminée."));
    EXPECT_EQ(RtfReader::plainText(shown()->myBalloon()->rtfText()),
              QStringLiteral("Cliquez ici."));
    EXPECT_EQ(window->SlideViewer1()->balloon()->editor()->Text(), QStringLiteral("Cliquez ici."));
    window->mnu_undo()->trigger();
    EXPECT_EQ(RtfReader::plainText(shown()->myBalloon()->rtfText()), QStringLiteral("Cliqez ici."));

    // Nothing left to find: no dialog, only the end.
    window->mnu_undo()->trigger();
    ScriptedMessageBoxes again{MessageBoxes::Answer::Ok};
    window->mnu_tools(11)->trigger();
    window->mnu_redo()->trigger();
    EXPECT_EQ(dialogs, 2);
}

TEST_F(SpellingWindowTest, ShowingMisspeltTextsChangesNothingInTheTour) {
    newTour(2, [](Tour& tour) {
        for (int i = 1; i <= 2; ++i) {
            const QString key = tour.slides()->Item(i)->key();
            tour.run(SlideEdits::setBalloonText(tour, key, rtfOf(QStringLiteral("Cliqez")), 0));
            tour.run(SlideEdits::setNoteText(tour, key, rtfOf(QStringLiteral("Erreurr")), 0));
            tour.run(SlideEdits::setBalloonVisible(tour, key, true));
            tour.run(SlideEdits::setNoteVisible(tour, key, true));
        }
    });
    const int steps = CurrentTour->undoStack()->count();
    window->mnu_aff(4)->trigger();
    for (int n : {1, 2, 1}) {
        goTo(n);
        QApplication::processEvents();
    }
    SpellCheck::checker().addToPersonal(QStringLiteral("Cliqez"));
    QApplication::processEvents();
    EXPECT_FALSE(CurrentTour->dirty());
    EXPECT_EQ(CurrentTour->undoStack()->count(), steps);
}

TEST(SpellingWithoutDictionaryTest, TheItemIsGreyAndTheStatusBarSaysWhyOnce) {
    ASSERT_FALSE(SpellCheck::checker().available());
    frmMain window;
    window.show();
    QAction* item = window.mnu_tools(11);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_EQ(item->toolTip(), SpellCheck::unavailableMessage());
    const auto* menu = qobject_cast<QMenu*>(item->parent());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->toolTipsVisible());
    QStatusBar* bar = window.findChild<QStatusBar*>();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(
        bar->currentMessage(),
        QStringLiteral(
            "Aucun dictionnaire français n'est installé : l'orthographe n'est pas vérifiée."));
    bar->clearMessage();
    EXPECT_FALSE(bar->isVisible()) << "said once, then gone";

    // A dictionary installed later brings the item back.
    FrenchSpelling french;
    EXPECT_TRUE(item->isEnabled());
    EXPECT_NE(item->toolTip(), SpellCheck::unavailableMessage());
}

}  // namespace

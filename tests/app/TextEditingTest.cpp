#include <QClipboard>
#include <QDialogButtonBox>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QUndoStack>

#include "app/frmMainFixture.h"
#include "common/TestDialogs.h"
#include "editor/BalloonCtrl.h"
#include "editor/NoteCtrl.h"
#include "editor/RtfCtrl.h"
#include "model/SlideEdits.h"
#include "richtext/RtfReader.h"
#include "storage/TourFile.h"

namespace {

// Typing in a balloon, and Ctrl+Z inside the text or outside it.
class TextEditingTest : public frmMainFixture {
  protected:
    RtfCtrl* balloonText() const { return window->SlideViewer1()->balloon()->editor(); }
    QUndoStack* stack() const { return CurrentTour->undoStack(); }

    void type(const QString& text) {
        RtfCtrl* editor = balloonText();
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, text);
    }

    // Saves the tour as it is now, so that what follows starts unmodified.
    void saveTour() {
        ASSERT_TRUE(saved.isValid());
        ASSERT_TRUE(TourFile::write(*CurrentTour, saved.filePath(QStringLiteral("tour.plr"))));
    }

    QTemporaryDir saved;
};

TEST_F(TextEditingTest, TypingIsOneStepAndCtrlZInTheTextUndoesOnlyTheTyping) {
    newTour(1);
    window->mnu_tools(0)->trigger();  // the balloon
    saveTour();
    const int before = stack()->count();
    const QString original = shown()->myBalloon()->rtfText();

    type(QStringLiteral("abc"));
    EXPECT_TRUE(CurrentTour->dirty());
    EXPECT_EQ(stack()->count(), before + 1) << "one run of typing, one step";
    EXPECT_EQ(window->mnu_undo()->text(), "&Annuler la saisie dans la bulle");
    EXPECT_EQ(balloonText()->Text().trimmed(), QStringLiteral("abc"));
    EXPECT_EQ(shown()->myBalloon()->rtfText(), balloonText()->rtfText());

    // In the text, Ctrl+Z is the text's own: the typing goes, the balloon stays shown.
    QTest::keyClick(balloonText(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(balloonText()->Text().trimmed().isEmpty());
    EXPECT_TRUE(shown()->myBalloon()->visible());
    EXPECT_EQ(stack()->count(), before + 1);

    // Elsewhere it is the document's: the balloon gets its text back as it was.
    window->SlideViewer1()->slideSurface()->setFocus();
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown()->myBalloon()->rtfText(), original);
    EXPECT_EQ(balloonText()->knownRtf(), original);
    EXPECT_TRUE(shown()->myBalloon()->visible());
    EXPECT_FALSE(CurrentTour->dirty());
}

TEST_F(TextEditingTest, ATextReadFromAFileCannotBeUndoneAway) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("texte.plr"));
    newTour(1);
    Tour& tour = *CurrentTour;
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\deflang1036\\f0\\fs20 Bonjour}");
    tour.run(SlideEdits::setBalloonText(tour, shown()->key(), rtf, 1));
    tour.run(SlideEdits::setBalloonVisible(tour, shown()->key(), true));
    ASSERT_TRUE(TourFile::write(tour, path));

    window->ReadTourFile(path);
    ASSERT_TRUE(CurrentTour);
    RtfCtrl* editor = balloonText();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor->Text(), QStringLiteral("Bonjour"));
    EXPECT_FALSE(CurrentTour->dirty());
    EXPECT_EQ(shown()->myBalloon()->rtfText(), rtf) << "shown, not rewritten";
}

TEST_F(TextEditingTest, CutPasteAndColourInOneVisitAreOneStepOfTheDocument) {
    newTour(1);
    window->mnu_tools(0)->trigger();  // the balloon
    type(QStringLiteral("coupe colle"));
    RtfCtrl* editor = balloonText();
    window->SlideViewer1()->slideSurface()->setFocus();
    saveTour();
    const QString original = shown()->myBalloon()->rtfText();
    const int before = stack()->count();

    // A new visit: cut a word, paste it back twice, colour it.
    editor->setFocus();
    QTextCursor word(editor->document());
    word.setPosition(0);
    word.setPosition(5, QTextCursor::KeepAnchor);
    editor->setTextCursor(word);
    QTest::keyClick(editor, Qt::Key_X, Qt::ControlModifier);
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    editor->selectAll();
    TestDialogs dialogs;
    dialogs.chooseColor(0x000000FF);
    std::unique_ptr<QMenu>(editor->buildContextMenu())
        ->findChild<QAction*>(QStringLiteral("mnuTextColor"))
        ->trigger();

    EXPECT_EQ(editor->Text(), QStringLiteral(" collecoupecoupe"));
    EXPECT_EQ(shown()->myBalloon()->rtfText(), editor->rtfText());
    EXPECT_NE(shown()->myBalloon()->rtfText().indexOf(QStringLiteral("\\red255\\green0\\blue0")),
              -1);
    EXPECT_EQ(stack()->count(), before + 1) << "one visit, one step";

    window->SlideViewer1()->slideSurface()->setFocus();
    QTest::keyClick(window.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown()->myBalloon()->rtfText(), original);
    EXPECT_EQ(editor->Text(), QStringLiteral("coupe colle"));
    EXPECT_FALSE(CurrentTour->dirty());
    QApplication::clipboard()->clear();
}

// A new balloon or note holds one space in the tour's font (set when the options are
// confirmed). However the author starts writing, the space gives way to the text and
// never reaches the start of what is stored, shown, exported and read out.
TEST_F(TextEditingTest, TheSpaceOfANewBalloonOrNoteGivesWayToTheFirstThingTyped) {
    const struct {
        const char* what;
        std::function<void(RtfCtrl*)> write;
        QString stored;
    } ways[] = {
        {"typed with the caret before the space",
         [](RtfCtrl* e) {
             e->moveCursor(QTextCursor::Start);
             QTest::keyClicks(e, QStringLiteral("Cliquez ici"));
         },
         "Cliquez ici"},
        {"typed with the caret after the space",
         [](RtfCtrl* e) {
             e->moveCursor(QTextCursor::End);
             QTest::keyClicks(e, QStringLiteral("Cliquez ici"));
         },
         "Cliquez ici"},
        {"a new line first",
         [](RtfCtrl* e) {
             e->moveCursor(QTextCursor::End);
             QTest::keyClick(e, Qt::Key_Return);
             QTest::keyClicks(e, QStringLiteral("ici"));
         },
         "\nici"},
        {"pasted",
         [](RtfCtrl* e) {
             e->moveCursor(QTextCursor::End);
             QApplication::clipboard()->setText(QStringLiteral("Cliquez ici"));
             e->paste();
         },
         "Cliquez ici"},
        {"composed by an input method",
         [](RtfCtrl* e) {
             e->moveCursor(QTextCursor::End);
             QInputMethodEvent composed;
             composed.setCommitString(QStringLiteral("\u00c9tape"));
             QApplication::sendEvent(e, &composed);
         },
         "\u00c9tape"},
    };
    for (const auto& way : ways) {
        for (const bool balloon : {true, false}) {
            SCOPED_TRACE(std::string(way.what) + (balloon ? " in the balloon" : " in the note"));
            // The options confirmed as the author does on a new tour.
            window->setDialogRunner([](QDialog& dialog) {
                if (auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("OKButton")))
                    ok->click();
            });
            window->mnu_file(0)->trigger();
            ASSERT_TRUE(CurrentTour);
            ASSERT_FALSE(CurrentTour->rtfDefEmptyText().isEmpty());
            window->mnu_dia(11)->trigger();
            window->mnu_tools(balloon ? 0 : 1)->trigger();
            RtfCtrl* editor = balloon ? balloonText() : window->SlideViewer1()->note()->editor();
            ASSERT_EQ(editor->Text(), QStringLiteral(" ")) << "the space an empty text holds";
            const QFont font = editor->document()->begin().begin().fragment().charFormat().font();

            editor->setFocus();
            way.write(editor);
            const QString stored =
                balloon ? shown()->myBalloon()->rtfText() : shown()->myNote()->rtfText();
            EXPECT_EQ(RtfReader::plainText(stored), way.stored);
            EXPECT_EQ(editor->Text(), way.stored);
            QTextCursor first(editor->document());
            first.movePosition(QTextCursor::End);
            EXPECT_EQ(first.charFormat().font().family(), font.family())
                << "the text takes the font the space carried";
            EXPECT_EQ(first.charFormat().font().pointSizeF(), font.pointSizeF());
            saveTour();
        }
    }
}

}  // namespace

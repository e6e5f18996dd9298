#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include "common/FrenchSpelling.h"
#include "editor/RtfCtrl.h"
#include "editor/TourTextsDelegate.h"
#include "editor/TourTextsModel.h"
#include "editor/TourTextsView.h"
#include "model/SlideEdits.h"
#include "model/Tour.h"
#include "richtext/RtfReader.h"

namespace {

QString rtfOf(const QString& text) {
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + text +
           QStringLiteral("}");
}

// A tour of three slides whose balloon says "Bulle n" and note "Note n".
class TourTextsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) addSlide(QString());
        for (int i = 1; i <= 3; ++i) {
            const QString key = keyAt(i);
            tour.run(
                SlideEdits::setBalloonText(tour, key, rtfOf(QStringLiteral("Bulle %1").arg(i)), 0));
            tour.run(
                SlideEdits::setNoteText(tour, key, rtfOf(QStringLiteral("Note %1").arg(i)), 0));
        }
        tour.undoStack()->clear();
    }

    void addSlide(const QString& before) { tour.run(SlideEdits::newSlide(tour, before)); }
    QString keyAt(int position) const { return tour.slides()->Item(position)->key(); }

    // Each row as "caption: first line".
    static QStringList rows(const TourTextsModel& model) {
        QStringList out;
        for (int r = 0; r < model.rowCount(); ++r) {
            const QModelIndex i = model.index(r);
            out << i.data(TourTextsModel::CaptionRole).toString() + QStringLiteral(": ") +
                       TourTextsDelegate::firstLine(i.data().toString());
        }
        return out;
    }

    Tour tour;
};

TEST_F(TourTextsTest, RowsFollowTheSlidesThroughEditsAndUndo) {
    TourTextsModel model;
    model.setTour(&tour);
    EXPECT_EQ(rows(model), (QStringList{"Vue 1 — bulle: Bulle 1", "Vue 1 — note: Note 1",
                                        "Vue 2 — bulle: Bulle 2", "Vue 2 — note: Note 2",
                                        "Vue 3 — bulle: Bulle 3", "Vue 3 — note: Note 3"}));

    const QString second = keyAt(2);
    tour.run(SlideEdits::deleteSlide(tour, second));
    EXPECT_EQ(rows(model), (QStringList{"Vue 1 — bulle: Bulle 1", "Vue 1 — note: Note 1",
                                        "Vue 2 — bulle: Bulle 3", "Vue 2 — note: Note 3"}));
    tour.undoStack()->undo();
    tour.run(SlideEdits::moveSlide(tour, keyAt(3), keyAt(1)));
    tour.run(SlideEdits::setMasked(tour, second, true));
    tour.run(SlideEdits::setNoteText(tour, second, rtfOf(QStringLiteral("\\par Autre")), 0));
    EXPECT_EQ(rows(model),
              (QStringList{"Vue 1 — bulle: Bulle 3", "Vue 1 — note: Note 3",
                           "Vue 2 — bulle: Bulle 1", "Vue 2 — note: Note 1",
                           "Vue 3 (masquée) — bulle: Bulle 2", "Vue 3 (masquée) — note: Autre"}));

    addSlide(keyAt(1));
    tour.run(SlideEdits::copySlide(tour, keyAt(2), QString()));
    ASSERT_EQ(model.rowCount(), 10);
    EXPECT_EQ(model.index(0).data(TourTextsModel::SlideKeyRole).toString(), keyAt(1));
    EXPECT_EQ(model.index(9).data(TourTextsModel::SlideKeyRole).toString(), keyAt(5));

    while (tour.undoStack()->canUndo()) tour.undoStack()->undo();
    EXPECT_EQ(rows(model), (QStringList{"Vue 1 — bulle: Bulle 1", "Vue 1 — note: Note 1",
                                        "Vue 2 — bulle: Bulle 2", "Vue 2 — note: Note 2",
                                        "Vue 3 — bulle: Bulle 3", "Vue 3 — note: Note 3"}));
    model.setTour(nullptr);
    EXPECT_EQ(model.rowCount(), 0);
}

TEST_F(TourTextsTest, ATextChangeRefreshesOnlyItsSlidesRows) {
    for (int i = 0; i < 997; ++i) addSlide(QString());
    TourTextsModel model;
    model.setTour(&tour);
    ASSERT_EQ(model.rowCount(), 2000);
    QSignalSpy changed(&model, &TourTextsModel::dataChanged);
    QSignalSpy reset(&model, &TourTextsModel::modelReset);
    tour.run(SlideEdits::setBalloonText(tour, keyAt(2), rtfOf(QStringLiteral("Neuf")), 7));
    tour.run(SlideEdits::setBalloonText(tour, keyAt(2), rtfOf(QStringLiteral("Neuf !")), 7));
    ASSERT_EQ(changed.size(), 2);
    for (const auto& signal : changed) {
        EXPECT_EQ(signal.at(0).toModelIndex().row(), 2);
        EXPECT_EQ(signal.at(1).toModelIndex().row(), 3);
    }
    EXPECT_EQ(reset.size(), 0);
    EXPECT_EQ(model.index(2).data().toString(), QStringLiteral("Neuf !"));
}

class TourTextsViewTest : public TourTextsTest {
  protected:
    void SetUp() override {
        TourTextsTest::SetUp();
        view.resize(300, 400);
        view.setTour(&tour);
        view.show();
    }
    QString balloon(int position) const {
        return tour.slides()->Item(position)->myBalloon()->rtfText();
    }
    void choose(int row) {
        const QModelIndex index = view.model()->index(row);
        view.list()->scrollTo(index);
        QTest::mouseClick(view.list()->viewport(), Qt::LeftButton, {},
                          view.list()->visualRect(index).center());
    }

    TourTextsView view;
};

TEST_F(TourTextsViewTest, ChoosingAnEntryAsksForItsSlideAndLoadsItsText) {
    QSignalSpy chosen(&view, &TourTextsView::slideChosen);
    choose(3);
    ASSERT_GE(chosen.size(), 1);
    EXPECT_EQ(chosen.last().at(0).toString(), keyAt(2));
    EXPECT_EQ(view.editorCaption()->text(), QStringLiteral("Vue 2 — note"));
    EXPECT_EQ(view.editor()->Text(), QStringLiteral("Note 2"));

    // Following the slide on view chooses its balloon, and asks for nothing.
    chosen.clear();
    view.followSlide(tour.slides()->Item(3));
    EXPECT_EQ(view.list()->currentIndex().row(), 4);
    EXPECT_EQ(view.editor()->Text(), QStringLiteral("Bulle 3"));
    view.followSlide(tour.slides()->Item(3));
    choose(5);
    chosen.clear();
    view.followSlide(tour.slides()->Item(3));
    EXPECT_EQ(view.list()->currentIndex().row(), 5) << "the note of that slide stays chosen";
    EXPECT_EQ(chosen.size(), 0);

    // The entry's slide gone, the list chooses a neighbour without asking for its slide.
    tour.run(SlideEdits::deleteSlide(tour, keyAt(3)));
    EXPECT_EQ(chosen.size(), 0);
    const QModelIndex now = view.list()->currentIndex();
    ASSERT_TRUE(now.isValid());
    EXPECT_EQ(view.editorCaption()->text(), now.data(TourTextsModel::CaptionRole).toString());
    EXPECT_EQ(view.editor()->Text(), now.data().toString());
    EXPECT_TRUE(view.editor()->isEnabled());
    // No slide left, nothing to edit.
    while (tour.slides()->Count() > 0) tour.run(SlideEdits::deleteSlide(tour, keyAt(1)));
    EXPECT_FALSE(view.editor()->isEnabled());
    EXPECT_EQ(chosen.size(), 0);
}

TEST_F(TourTextsViewTest, TypingInThePaneIsTheSlidesTextCommand) {
    choose(2);
    RtfCtrl* editor = view.editor();
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral(" et fin"));
    EXPECT_EQ(RtfReader::plainText(balloon(2)), QStringLiteral("Bulle 2 et fin"));
    EXPECT_EQ(tour.undoStack()->count(), 1) << "one run of typing, one step";
    EXPECT_EQ(tour.undoStack()->undoText(), QStringLiteral("la saisie dans la bulle"));

    // An undo, or an edit elsewhere, comes back into the pane.
    tour.undoStack()->undo();
    EXPECT_EQ(RtfReader::plainText(balloon(2)), QStringLiteral("Bulle 2"));
    EXPECT_EQ(editor->Text(), QStringLiteral("Bulle 2"));
    tour.run(SlideEdits::setBalloonText(tour, keyAt(2), rtfOf(QStringLiteral("Ailleurs")), 0));
    EXPECT_EQ(editor->Text(), QStringLiteral("Ailleurs"));
}

// Red pixels, as the wavy line under a word is drawn, in a row of the list.
int redPixels(const QImage& image, const QRect& row) {
    int count = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) ++count;
        }
    return count;
}

TEST_F(TourTextsViewTest, EntriesUnderlineTheWordsTheDictionaryDoesNotKnow) {
    FrenchSpelling french;
    tour.run(SlideEdits::setBalloonText(tour, keyAt(1), rtfOf(QStringLiteral("Cliqez ici")), 0));
    QCoreApplication::processEvents();
    const QImage image = view.list()->viewport()->grab().toImage();
    const QRect first = view.list()->visualRect(view.model()->index(0));
    const QRect second = view.list()->visualRect(view.model()->index(2));
    EXPECT_GT(redPixels(image, first), 5);
    EXPECT_EQ(redPixels(image, second), 0) << "\"Bulle 2\" is French";

    SpellCheck::checker().addToPersonal(QStringLiteral("Cliqez"));
    EXPECT_EQ(redPixels(view.list()->viewport()->grab().toImage(), first), 0);
}

}  // namespace

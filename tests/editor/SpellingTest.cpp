#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QUndoStack>
#include <memory>

#include "common/FrenchSpelling.h"
#include "editor/RtfCtrl.h"
#include "editor/SpellingWalk.h"
#include "editor/frmSpelling.h"
#include "model/SlideEdits.h"
#include "model/Tour.h"
#include "richtext/RtfReader.h"

namespace {

QString rtfOf(const QString& body) {
    return QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + body +
           QStringLiteral("}");
}

// The words drawn with a wavy line in an editor.
QStringList marked(const QTextDocument& doc) {
    QStringList words;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (const QTextLayout::FormatRange& r : b.layout()->formats())
            if (r.format.underlineStyle() == QTextCharFormat::WaveUnderline)
                words << b.text().mid(r.start, r.length);
    return words;
}

bool boldAt(const QString& rtf, const QString& word) {
    QTextDocument doc;
    RtfReader::read(rtf, &doc);
    const QTextCursor found = doc.find(word);
    EXPECT_FALSE(found.isNull()) << word.toStdString();
    QTextCursor inside(&doc);
    inside.setPosition(found.selectionStart() + 1);
    return inside.charFormat().fontWeight() >= QFont::Bold;
}

QString plainOf(const QString& rtf) {
    return RtfReader::plainText(rtf).trimmed();
}

// ---- the editor of balloons and notes -------------------------------------------------

class RtfCtrlSpellingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        editor.resize(300, 100);
        editor.show();
        editor.setRtfText(rtfOf(QStringLiteral("Cliquez sur le \\b boutonn\\b0  Enregistrer")));
        QCoreApplication::processEvents();
    }

    // The menu opened on the word starting at that position.
    std::unique_ptr<QMenu> menuAt(int position) {
        QTextCursor cursor(editor.document());
        cursor.setPosition(position + 1);
        return std::unique_ptr<QMenu>(editor.buildContextMenu(editor.cursorRect(cursor).center()));
    }

    FrenchSpelling french;
    RtfCtrl editor;
};

TEST_F(RtfCtrlSpellingTest, AProposalTakesTheWordsPlaceInItsFormatAsTyping) {
    EXPECT_EQ(marked(*editor.document()), QStringList{QStringLiteral("boutonn")});
    const QString stored = editor.rtfText();

    const auto menu = menuAt(15);
    QList<QAction*> proposals;
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String("mnuSpellSuggestion")) proposals << a;
    ASSERT_FALSE(proposals.isEmpty());
    EXPECT_LE(proposals.size(), RtfCtrl::MenuSuggestions);
    EXPECT_EQ(menu->actions().first(), proposals.first()) << "the proposals head the menu";
    EXPECT_NE(menu->findChild<QAction*>(QStringLiteral("mnuSpellAdd")), nullptr);
    EXPECT_NE(menu->findChild<QAction*>(QStringLiteral("mnuTextBold")), nullptr);
    QAction* bouton = nullptr;
    for (QAction* a : proposals)
        if (a->text() == QLatin1String("bouton")) bouton = a;
    ASSERT_NE(bouton, nullptr);

    EXPECT_EQ(editor.rtfText(), stored) << "the marks leave the stored text alone";
    QSignalSpy changed(&editor, &RtfCtrl::RTFChanged);
    bouton->trigger();
    ASSERT_GE(changed.size(), 1);
    const QString now = changed.last().at(0).toString();
    EXPECT_EQ(plainOf(now), QStringLiteral("Cliquez sur le bouton Enregistrer"));
    EXPECT_TRUE(boldAt(now, QStringLiteral("bouton")));
    EXPECT_FALSE(boldAt(now, QStringLiteral("Enregistrer")));
    EXPECT_TRUE(marked(*editor.document()).isEmpty());
}

TEST_F(RtfCtrlSpellingTest, KnownWordsAndNoDictionaryGiveTheUsualMenu) {
    EXPECT_EQ(menuAt(0)->findChild<QAction*>(QStringLiteral("mnuSpellAdd")), nullptr)
        << "a known word";
    SpellCheck::instance().install(nullptr);
    EXPECT_TRUE(marked(*editor.document()).isEmpty());
    const auto menu = menuAt(15);
    EXPECT_EQ(menu->findChild<QAction*>(QStringLiteral("mnuSpellAdd")), nullptr);
    EXPECT_EQ(menu->actions().first()->objectName(), QStringLiteral("mnuTextCut"));
}

TEST_F(RtfCtrlSpellingTest, AWordAddedToTheDictionaryLosesItsMarkInEveryEditor) {
    RtfCtrl other;
    other.setRtfText(rtfOf(QStringLiteral("Un boutonn de plus")));
    QCoreApplication::processEvents();
    EXPECT_EQ(marked(*other.document()), QStringList{QStringLiteral("boutonn")});

    const QString stored = editor.rtfText();
    QSignalSpy changed(&editor, &RtfCtrl::RTFChanged);
    menuAt(15)->findChild<QAction*>(QStringLiteral("mnuSpellAdd"))->trigger();
    EXPECT_TRUE(marked(*editor.document()).isEmpty());
    EXPECT_TRUE(marked(*other.document()).isEmpty());
    EXPECT_EQ(changed.size(), 0) << "learning a word edits no text";
    EXPECT_EQ(editor.rtfText(), stored);
}

TEST_F(RtfCtrlSpellingTest, PlaybackAndExportShowNoMarks) {
    QSignalSpy changed(&editor, &RtfCtrl::RTFChanged);
    editor.setDesignMode(false);
    EXPECT_TRUE(marked(*editor.document()).isEmpty());
    editor.setRtfText(rtfOf(QStringLiteral("Cliqez")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(marked(*editor.document()).isEmpty());
    editor.setDesignMode(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(marked(*editor.document()), QStringList{QStringLiteral("Cliqez")});
    EXPECT_EQ(changed.size(), 0) << "marks come and go without an edit";
}

// ---- the walk through the tour ----------------------------------------------------------

// Three slides: a formatted balloon with two faults, a masked slide whose note says
// "erreurr" twice, a balloon naming the program.
class SpellingWalkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) tour.run(SlideEdits::newSlide(tour, QString()));
        for (int i = 1; i <= 3; ++i) keys << tour.slides()->Item(i)->key();
        setBalloon(0, rtfOf(QStringLiteral("Cliqez sur le \\b boutonn\\b0 .")));
        setNote(0, rtfOf(QStringLiteral("Tout va bien.")));
        setNote(1, rtfOf(QStringLiteral("Une erreurr ici.\\par Une autre erreurr l\\'e0.")));
        tour.run(SlideEdits::setMasked(tour, keys[1], true));
        setBalloon(2, rtfOf(QStringLiteral("Pelorama")));
        tour.undoStack()->clear();
        original = balloon(0);
    }

    void setBalloon(int i, const QString& rtf) {
        tour.run(SlideEdits::setBalloonText(tour, keys[i], rtf, 0));
    }
    void setNote(int i, const QString& rtf) {
        tour.run(SlideEdits::setNoteText(tour, keys[i], rtf, 0));
    }
    QString balloon(int i) const { return tour.slides()->Item(keys[i])->myBalloon()->rtfText(); }

    FrenchSpelling french;
    Tour tour;
    QStringList keys;
    QString original;
};

TEST_F(SpellingWalkTest, GoesThroughEveryTextInReadingOrder) {
    SpellingWalk walk(tour, SpellCheck::checker());
    QStringList found;
    while (const auto f = walk.next())
        found << QStringLiteral("%1 %2 %3 %4")
                     .arg(f->slidePosition)
                     .arg(TourTextsModel::kindName(f->kind), f->word)
                     .arg(f->start);
    EXPECT_EQ(found, (QStringList{"1 bulle Cliqez 0", "1 bulle boutonn 14", "2 note erreurr 4",
                                  "2 note erreurr 27", "3 bulle Pelorama 0"}));
    EXPECT_FALSE(walk.next()) << "the end stays the end";
}

TEST_F(SpellingWalkTest, ShowsTheWordInItsSentence) {
    SpellingWalk walk(tour, SpellCheck::checker());
    walk.ignoreAll(QStringLiteral("Cliqez"));
    walk.ignoreAll(QStringLiteral("boutonn"));
    walk.next();
    const auto f = walk.next();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->sentence, QStringLiteral("Une autre erreurr là."));
    EXPECT_EQ(f->sentence.mid(f->startInSentence, f->word.size()), f->word);
}

TEST_F(SpellingWalkTest, TheDialogReplacesKeepingTheFormatAndUndoTakesItBack) {
    frmSpelling dialog(tour, SpellCheck::checker());
    QSignalSpy shown(&dialog, &frmSpelling::showSlide);
    const auto button = [&](const char* name) {
        return dialog.findChild<QPushButton*>(QString::fromLatin1(name));
    };
    const auto place = [&] {
        return dialog.findChild<QLabel*>(QStringLiteral("lblPlace"))->text();
    };
    auto* replacement = dialog.findChild<QLineEdit*>(QStringLiteral("txtReplacement"));
    auto* suggestions = dialog.findChild<QListWidget*>(QStringLiteral("lstSuggestions"));

    ASSERT_TRUE(dialog.start());
    EXPECT_EQ(place(), QStringLiteral("Vue 1 — bulle"));
    EXPECT_EQ(shown.last().at(0).toString(), keys[0]);
    ASSERT_FALSE(suggestions->findItems(QStringLiteral("Cliquez"), Qt::MatchExactly).isEmpty());
    suggestions->setCurrentItem(
        suggestions->findItems(QStringLiteral("Cliquez"), Qt::MatchExactly)[0]);
    EXPECT_EQ(replacement->text(), QStringLiteral("Cliquez"));
    button("cmdReplace")->click();

    EXPECT_EQ(dialog.finding()->word, QStringLiteral("boutonn"));
    replacement->setText(QStringLiteral("bouton"));
    button("cmdReplace")->click();
    EXPECT_EQ(plainOf(balloon(0)), QStringLiteral("Cliquez sur le bouton."));
    EXPECT_TRUE(boldAt(balloon(0), QStringLiteral("bouton")));
    EXPECT_FALSE(boldAt(balloon(0), QStringLiteral("sur")));
    EXPECT_EQ(tour.undoStack()->count(), 2) << "one step a replacement";
    EXPECT_EQ(tour.undoStack()->undoText(), QStringLiteral("la saisie dans la bulle"));

    // The masked slide's note: "Ignorer" passes this one, "Ignorer tout" the next ones.
    EXPECT_EQ(place(), QStringLiteral("Vue 2 — note"));
    EXPECT_EQ(shown.last().at(0).toString(), keys[1]);
    button("cmdIgnore")->click();
    EXPECT_EQ(dialog.finding()->word, QStringLiteral("erreurr"));
    EXPECT_EQ(dialog.finding()->start, 27);
    button("cmdIgnoreAll")->click();

    EXPECT_EQ(dialog.finding()->word, QStringLiteral("Pelorama"));
    button("cmdAdd")->click();
    EXPECT_TRUE(SpellCheck::checker().isCorrect(QStringLiteral("Pelorama")));
    EXPECT_TRUE(dialog.finished());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    tour.undoStack()->undo();
    EXPECT_EQ(plainOf(balloon(0)), QStringLiteral("Cliquez sur le boutonn."));
    EXPECT_TRUE(boldAt(balloon(0), QStringLiteral("boutonn")));
    tour.undoStack()->undo();
    EXPECT_EQ(balloon(0), original);
}

TEST_F(SpellingWalkTest, ATourWithoutFaultsOpensNoDialogAndFermerIsNoEnd) {
    {
        frmSpelling dialog(tour, SpellCheck::checker());
        ASSERT_TRUE(dialog.start());
        dialog.findChild<QPushButton*>(QStringLiteral("cmdClose"))->click();
        EXPECT_FALSE(dialog.finished());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    Tour clean;
    clean.run(SlideEdits::newSlide(clean, QString()));
    frmSpelling dialog(clean, SpellCheck::checker());
    EXPECT_FALSE(dialog.start());
    EXPECT_TRUE(dialog.finished());
}

}  // namespace

#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "common/FrenchSpelling.h"
#include "richtext/FrenchWords.h"
#include "richtext/HunspellSpellChecker.h"
#include "richtext/PersonalWordList.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/SpellCheck.h"
#include "richtext/SpellingHighlighter.h"

namespace {

QStringList wordsOf(const QString& text) {
    QStringList words;
    for (const FrenchWords::Span& w : FrenchWords::split(text))
        words << text.mid(w.start, w.length);
    return words;
}

QStringList unknownIn(const SpellChecker& checker, const QString& text) {
    QStringList words;
    for (const FrenchWords::Span& w : checker.unknownWords(text))
        words << text.mid(w.start, w.length);
    return words;
}

std::unique_ptr<SpellChecker> frenchChecker(const QString& personalList) {
    return HunspellSpellChecker::open(HunspellSpellChecker::dictionaryFolders(), personalList);
}

TEST(FrenchWordsTest, CutsWordsTheWayFrenchIsWritten) {
    const struct {
        const char* text;
        QStringList words;
    } cases[] = {
        {"Cliquez sur le bouton Enregistrer.", {"Cliquez", "sur", "le", "bouton", "Enregistrer"}},
        // Apostrophes and hyphens inside a word belong to it, elisions included.
        {"l'écran d'un, jusqu'à", {"l'écran", "d'un", "jusqu'à"}},
        {"L\u2019écran s\u2019affiche", {"L\u2019écran", "s\u2019affiche"}},
        {"aujourd'hui peut-être c'est-à-dire", {"aujourd'hui", "peut-être", "c'est-à-dire"}},
        // Numbers and words holding digits are not words; capitals are.
        {"Windows 11, MP3, 2e étage, 3,5 Go, OK", {"Windows", "Go", "étage", "OK"}},
        // A dangling apostrophe or hyphen ends the word.
        {"-moins- 'cité' l' --", {"moins", "cité", "l"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        QStringList expected = c.words;
        QStringList got = wordsOf(QString::fromUtf8(c.text));
        // Only the words matter here, not their order within a case's list.
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << c.text;
    }
}

TEST(FrenchWordsTest, FindsTheWordUnderAPlace) {
    const QString text = QStringLiteral("Un écrann est là");
    ASSERT_TRUE(FrenchWords::at(text, 5));
    EXPECT_EQ(*FrenchWords::at(text, 5), (FrenchWords::Span{3, 6}));
    EXPECT_EQ(*FrenchWords::at(text, 9), (FrenchWords::Span{3, 6})) << "right after the word";
    EXPECT_FALSE(FrenchWords::at(QStringLiteral("a  b"), 2));
}

TEST(FrenchWordsTest, TellsTheElidedWordFromTheRest) {
    const struct {
        const char* word;
        const char* rest;
    } cases[] = {{"l'écran", "écran"},
                 {"Qu\u2019il", "il"},
                 {"jusqu'à", "à"},
                 {"aujourd'hui", "aujourd'hui"},
                 {"c'est-à-dire", "est-à-dire"},
                 {"peut-être", "peut-être"},
                 {"l'", "l'"}};
    for (const auto& c : cases)
        EXPECT_EQ(FrenchWords::withoutElision(QString::fromUtf8(c.word)).toString(),
                  QString::fromUtf8(c.rest))
            << c.word;
}

TEST(HunspellSpellCheckerTest, KnowsFrenchAndProposesCloseWords) {
    QTemporaryDir dir;
    const auto checker = frenchChecker(dir.filePath(QStringLiteral("mots.txt")));
    ASSERT_TRUE(checker->available()) << "hunspell-fr is not installed";

    EXPECT_EQ(unknownIn(*checker, QStringLiteral("Cliquez sur le bouton Enregistrer")),
              QStringList());
    EXPECT_EQ(unknownIn(*checker,
                        QString::fromUtf8("L'écran d'un ordinateur, aujourd'hui, ÉCRAN, peut-être "
                                          "s\u2019affiche-t-il ; version 2.5 ; rendez\u2011vous")),
              QStringList());
    EXPECT_EQ(unknownIn(*checker, QStringLiteral("Cliqez sur le bouton")),
              QStringList{QStringLiteral("Cliqez")});
    EXPECT_TRUE(checker->suggestions(QStringLiteral("Cliqez")).contains(QStringLiteral("Cliquez")));
    EXPECT_TRUE(checker->suggestions(QStringLiteral("Cliquez")).isEmpty()) << "a known word";
    // The typographic apostrophe the author typed stays in what is proposed.
    for (const QString& s : checker->suggestions(QString::fromUtf8("l\u2019écrann")))
        EXPECT_FALSE(s.contains(QLatin1Char('\''))) << s.toStdString();
    // Words the dictionary cannot hold are unknown, not a failure.
    EXPECT_FALSE(checker->isCorrect(QString(500, QLatin1Char('a'))));
    EXPECT_TRUE(checker->suggestions(QString(500, QLatin1Char('a'))).isEmpty());
}

TEST(HunspellSpellCheckerTest, PersonalWordsSurviveARestart) {
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("sous-dossier/mots.txt"));
    {
        const auto checker = frenchChecker(list);
        ASSERT_TRUE(checker->available());
        EXPECT_FALSE(checker->isCorrect(QStringLiteral("Pelorama")));
        QSignalSpy changed(checker.get(), &SpellChecker::wordsChanged);
        checker->addToPersonal(QStringLiteral("pelorama"));
        EXPECT_EQ(changed.count(), 1);
        EXPECT_TRUE(checker->isCorrect(QStringLiteral("pelorama")));
        checker->addToPersonal(QStringLiteral("pelorama"));
        EXPECT_EQ(changed.count(), 1) << "a word already there changes nothing";
    }
    const auto restarted = frenchChecker(list);
    for (const char* w : {"pelorama", "Pelorama", "PELORAMA", "Pelorama-Studio", "d'Pelorama"})
        EXPECT_TRUE(restarted->isCorrect(QString::fromUtf8(w))) << w;
    EXPECT_FALSE(restarted->isCorrect(QStringLiteral("peloRama")));
    EXPECT_TRUE(
        restarted->suggestions(QStringLiteral("pelorma")).contains(QStringLiteral("pelorama")));
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("pelorama\n"));
}

TEST(HunspellSpellCheckerTest, WithoutADictionaryEveryWordIsFine) {
    QTemporaryDir dictionaries;
    QTemporaryDir data;
    // A folder with something else than a French dictionary in it.
    QFile other(dictionaries.filePath(QStringLiteral("de_DE.aff")));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    qputenv(HunspellSpellChecker::DictionaryFolderVariable, dictionaries.path().toUtf8());
    EXPECT_EQ(HunspellSpellChecker::dictionaryFolders(), QStringList{dictionaries.path()});
    const auto checker = HunspellSpellChecker::openDefault();
    qunsetenv(HunspellSpellChecker::DictionaryFolderVariable);

    EXPECT_FALSE(checker->available());
    EXPECT_TRUE(checker->isCorrect(QStringLiteral("Cliqez")));
    EXPECT_TRUE(checker->suggestions(QStringLiteral("Cliqez")).isEmpty());
    EXPECT_TRUE(checker->unknownWords(QStringLiteral("Cliqez ici")).isEmpty());
    checker->addToPersonal(QStringLiteral("Pelorama"));
    EXPECT_FALSE(QFile::exists(data.filePath(QStringLiteral("mots.txt"))));
}

TEST(PersonalWordListTest, ReadsOnlyWhatCanBeAWord) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mots.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("  Pelorama \r\n\n" + QByteArray(300, 'x') + "\ndeux mots\n\xff\xfe\x01\nécrann\n" +
               "Pelorama\n");
    file.close();

    PersonalWordList list(path);
    EXPECT_EQ(list.words(), (QStringList{QStringLiteral("Pelorama"), QStringLiteral("écrann")}));
    EXPECT_EQ(list.add(QStringLiteral("deux mots")), PersonalWordList::Added::Refused);
    EXPECT_EQ(list.add(QString()), PersonalWordList::Added::Refused);
    EXPECT_EQ(list.add(QStringLiteral("Clic")), PersonalWordList::Added::Saved);
    EXPECT_EQ(PersonalWordList(path).words(),
              (QStringList{QStringLiteral("Pelorama"), QStringLiteral("écrann"),
                           QStringLiteral("Clic")}));

    // A folder where the file should be: the word is known for now all the same.
    PersonalWordList unwritable(dir.path());
    EXPECT_EQ(unwritable.add(QStringLiteral("Clic")), PersonalWordList::Added::NotSaved);
    EXPECT_TRUE(unwritable.contains(QStringLiteral("Clic")));
}

// The wavy marks the layout draws over a block's text: start, length.
QList<QPair<int, int>> marks(const QTextDocument& doc) {
    QList<QPair<int, int>> found;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (const QTextLayout::FormatRange& r : b.layout()->formats())
            if (r.format.underlineStyle() == QTextCharFormat::WaveUnderline)
                found.append({b.position() + r.start, r.length});
    return found;
}

TEST(SpellingHighlighterTest, MarksUnknownWordsWithoutTouchingTheText) {
    FrenchSpelling french;
    QTextDocument doc;
    doc.documentLayout();  // laid out, as in an editor: changes are announced
    const QString rtf = QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Cliqez sur \\b le\\b0  bouton\\par "
        "Pelorama\\par}");
    RtfReader::read(rtf, &doc);
    const QString written = RtfWriter::write(doc);
    doc.setModified(false);
    SpellingHighlighter highlighter;
    highlighter.setDocument(&doc);
    QCoreApplication::processEvents();  // a new document is checked once the events run
    EXPECT_EQ(marks(doc), (QList<QPair<int, int>>{{0, 6}, {21, 8}}));
    EXPECT_EQ(RtfWriter::write(doc), written) << "the marks are no format of the text";
    EXPECT_FALSE(doc.isModified());

    // Learnt words lose their mark everywhere.
    SpellCheck::checker().addToPersonal(QStringLiteral("Pelorama"));
    EXPECT_EQ(marks(doc), (QList<QPair<int, int>>{{0, 6}}));

    // Typing is checked as it comes.
    QTextCursor(&doc).insertText(QStringLiteral("Ecrann "));
    EXPECT_EQ(marks(doc), (QList<QPair<int, int>>{{0, 6}, {7, 6}}));

    SpellCheck::instance().install(nullptr);
    EXPECT_TRUE(marks(doc).isEmpty()) << "no dictionary, no mark";
}

}  // namespace

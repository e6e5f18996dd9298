#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/TestMessageBoxes.h"
#include "frame/ErrorEdge.h"
#include "frame/GestionErr.h"
#include "frame/PeloramaError.h"

namespace {

using Answer = MessageBoxes::Answer;

class GestionErrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previousLog = GestionErr::instance().logPath();
        GestionErr::instance().setLogPath(dir.filePath("PELORA.LOG"));
        GestionErr::instance().clearRing();
    }
    void TearDown() override { GestionErr::instance().setLogPath(previousLog); }

    QStringList logLines() const {
        QFile f(dir.filePath("PELORA.LOG"));
        if (!f.open(QIODevice::ReadOnly)) return {};
        QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.isEmpty() || text.endsWith("\r\n"));
        text.chop(2);
        return text.split("\r\n");
    }

    static void fail() { throw PeloramaError(53, "Test", "Fichier introuvable"); }

    QTemporaryDir dir;
    QString previousLog;
};

TEST_F(GestionErrTest, NamesFormsForTheLogAndTheDialog) {
    EXPECT_EQ(GestionErr::shortName("(Let)Tour.description(Texte)"), "Tour.description");
    EXPECT_EQ(GestionErr::dialogTitle("(Let)Tour.description(Texte)"), "Tour.description(Texte)");
    EXPECT_EQ(GestionErr::shortName("slides.Add(k1, )"), "slides.Add");
}

TEST_F(GestionErrTest, RingKeepsTheNineMostRecentNamesNewestFirst) {
    for (int i = 1; i <= 12; ++i) GestionErr::instance().PushCall(QString("p%1()").arg(i));
    QStringList expected;
    for (int i = 12; i >= 4; --i) expected << QString("p%1()").arg(i);
    EXPECT_EQ(GestionErr::instance().retainedCalls(), expected);
}

TEST_F(GestionErrTest, IgnoreLogsTheRecordAndGivesUp) {
    ScriptedMessageBoxes boxes{Answer::Ignore};
    GestionErr::instance().PushCall("a.Before()");
    GestionErr::instance().PushCall("slides.Remove(k)");
    EXPECT_EQ(GestionErr::instance().handle(PeloramaError(53, "Test", "Fichier introuvable"),
                                            "slides.Remove(k)", 20),
              GestionErr::Outcome::Ignore);

    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Erreur 53 à la ligne 20.\r\nFichier introuvable");
    EXPECT_EQ(boxes.shown()[0].title, "slides.Remove(k)");
    EXPECT_EQ(boxes.shown()[0].buttons, MessageBoxes::Buttons::AbortRetryIgnore);
    EXPECT_EQ(boxes.shown()[0].icon, MessageBoxes::Icon::Question);

    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(
        lines[0].endsWith("Erreur 53 dans (slides.Remove) à la ligne 20 : Fichier introuvable"));
    EXPECT_EQ(lines[1], "==================Pile des appels=================");
    EXPECT_EQ(lines[2], "slides.Remove(k)");
    EXPECT_EQ(lines[3], "a.Before()");
    EXPECT_EQ(lines[4], "+++ IGNORER +++");
    EXPECT_TRUE(GestionErr::instance().retainedCalls().isEmpty());
}

// A file another program wrote over is the author's to reopen: one line and OK, logged.
TEST_F(GestionErrTest, AFileChangedUnderTheTourIsToldInOneLineWithOk) {
    ScriptedMessageBoxes boxes{Answer::Ok};
    EXPECT_EQ(GestionErr::instance().handle(
                  PeloramaError(ErrNo::FileChanged, "Pelora.Storage", "Le fichier a changé."),
                  "viewer.ShowSlide(k)", 12),
              GestionErr::Outcome::Ignore);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Le fichier a changé.");
    EXPECT_EQ(boxes.shown()[0].buttons, MessageBoxes::Buttons::Ok);
    EXPECT_EQ(boxes.shown()[0].icon, MessageBoxes::Icon::Exclamation);
    EXPECT_TRUE(logLines().value(0).endsWith("Le fichier a changé."));
}

TEST_F(GestionErrTest, RetryRunsTheCommandAgainAndEachRecordListsOnlyNewerNames) {
    ScriptedMessageBoxes boxes{Answer::Retry, Answer::Retry};
    int attempts = 0;
    EXPECT_TRUE(ErrorEdge::run([&] {
        if (++attempts < 3) {
            GestionErr::instance().PushCall(QString("inner%1()").arg(attempts));
            fail();
        }
    }));
    EXPECT_EQ(attempts, 3);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 10);
    // The command's own name comes back into the ring at each run.
    EXPECT_EQ(lines.mid(1, 4), (QStringList{"==================Pile des appels=================",
                                            "inner1()", lines[3], "+++ REESSAYER +++"}));
    EXPECT_TRUE(
        lines[3].endsWith("RunsTheCommandAgainAndEachRecordListsOnlyNewerNames_Test.TestBody()"));
    EXPECT_EQ(lines.mid(6, 4), (QStringList{"==================Pile des appels=================",
                                            "inner2()", lines[3], "+++ REESSAYER +++"}));
}

TEST_F(GestionErrTest, ClosingTheBoxGivesUpInsteadOfLoopingForEver) {
    ScriptedMessageBoxes boxes{Answer::Cancel};
    int attempts = 0;
    EXPECT_FALSE(ErrorEdge::run([&] {
        ++attempts;
        fail();
    }));
    EXPECT_EQ(attempts, 1);
    EXPECT_EQ(logLines().last(), "+++ IGNORER +++");
}

TEST_F(GestionErrTest, AbortThenCancelRetries) {
    ScriptedMessageBoxes boxes{Answer::Abort, Answer::Cancel};
    int attempts = 0;
    ErrorEdge::run([&] {
        if (++attempts == 1) fail();
    });
    EXPECT_EQ(attempts, 2);
    ASSERT_EQ(boxes.shown().size(), 2);
    EXPECT_EQ(boxes.shown()[1].title, "Attention");
    EXPECT_EQ(boxes.shown()[1].text,
              "Ceci va interrompre le programme. Etes-vous sûr de vouloir poursuivre ?");
    EXPECT_EQ(boxes.shown()[1].icon, MessageBoxes::Icon::Critical);
    EXPECT_EQ(logLines().last(), "+++ REESSAYER après refus de fermeture +++");
}

TEST_F(GestionErrTest, AbortConfirmedEndsAtOnce) {
    struct Ended {};
    GestionErr::instance().setTerminator([] { throw Ended{}; });
    ScriptedMessageBoxes boxes{Answer::Abort, Answer::Ok};
    EXPECT_THROW(GestionErr::instance().handle(PeloramaError(53, "Test", "x"), "a.B()", 10), Ended);
    EXPECT_EQ(logLines().last(), "+++ FERMETURE +++");
    GestionErr::instance().setTerminator({});
}

TEST_F(GestionErrTest, NegativeNumbersAreWrittenInDecimal) {
    ScriptedMessageBoxes boxes{Answer::Ignore};
    GestionErr::instance().handle(PeloramaError(ErrNo::NewerFileVersion, "Pelora.Tour", "x"),
                                  "a.B()", 12);
    EXPECT_TRUE(logLines()[0].endsWith("Erreur -2147220991 dans (a.B) à la ligne 12 : x"));
}

TEST_F(GestionErrTest, UnwritableLogStillShowsTheDialog) {
    GestionErr::instance().setLogPath("/nonexistent-folder/PELORA.LOG");
    ScriptedMessageBoxes boxes{Answer::Ignore};
    ErrorEdge::run([] { fail(); });
    EXPECT_EQ(boxes.shown().size(), 1);
}

}  // namespace

namespace {

TEST(GestionErrLogTest, TheLogStaysUnderItsLimitByMovingAsideToPointOne) {
    QTemporaryDir dir;
    const QString path = dir.filePath("PELORA.LOG");
    const QString previousPath = GestionErr::instance().logPath();
    GestionErr::instance().setLogPath(path);
    {
        QFile big(path);
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        big.write(QByteArray(GestionErr::MaxLogBytes - 10, 'x'));
    }
    QFile(path + ".1").open(QIODevice::WriteOnly);  // an older one is replaced
    GestionErr::instance().LogRetry();
    EXPECT_EQ(QFileInfo(path + ".1").size(), GestionErr::MaxLogBytes - 10);
    QFile log(path);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), "+++ REESSAYER +++\r\n");
    GestionErr::instance().LogRetry();  // small records go on appending
    EXPECT_EQ(QFileInfo(path).size(), 2 * qint64(sizeof("+++ REESSAYER +++\r\n") - 1));
    GestionErr::instance().setLogPath(previousPath);
}

}  // namespace

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/TestMessageBoxes.h"
#include "frame/GestionErr.h"
#include "frame/Proc.h"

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

TEST_F(GestionErrTest, TraceNamesCarryPrefixAndArguments) {
    EXPECT_EQ(Proc("general.Main").name(), "general.Main()");
    EXPECT_EQ(Proc(Proc::Accessor::Let, "Tour.description", QString("Texte")).name(),
              "(Let)Tour.description(Texte)");
    EXPECT_EQ(Proc("slides.Add", QString("k1"), QString("")).name(), "slides.Add(k1, )");
    EXPECT_EQ(Proc("x.Y", 12, true, -3.5).name(), "x.Y(12, Vrai, -3.5)");
    EXPECT_EQ(GestionErr::shortName("(Let)Tour.description(Texte)"), "Tour.description");
    EXPECT_EQ(GestionErr::dialogTitle("(Let)Tour.description(Texte)"), "Tour.description(Texte)");
}

TEST_F(GestionErrTest, RingKeepsTheNineMostRecentNamesNewestFirst) {
    for (int i = 1; i <= 12; ++i) GestionErr::instance().PushCall(QString("p%1()").arg(i));
    QStringList expected;
    for (int i = 12; i >= 4; --i) expected << QString("p%1()").arg(i);
    EXPECT_EQ(GestionErr::instance().retainedCalls(), expected);
}

TEST_F(GestionErrTest, IgnoreLogsTheRecordAndGoesOnAfterTheStatement) {
    ScriptedMessageBoxes boxes{Answer::Ignore};
    GestionErr::instance().PushCall("a.Before()");
    Proc proc("slides.Remove", QString("k"));
    int after = 0;
    EXPECT_FALSE(proc.step(20, [] { fail(); }));
    ++after;
    EXPECT_EQ(after, 1);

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

TEST_F(GestionErrTest, RetryRunsTheStatementAgainAndEachRecordListsOnlyNewerNames) {
    ScriptedMessageBoxes boxes{Answer::Retry, Answer::Retry};
    Proc proc("Tour.ReadFrom");
    int attempts = 0;
    EXPECT_TRUE(proc.step(10, [&] {
        if (++attempts < 3) {
            GestionErr::instance().PushCall(QString("inner%1()").arg(attempts));
            fail();
        }
    }));
    EXPECT_EQ(attempts, 3);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines.mid(1, 4), (QStringList{"==================Pile des appels=================",
                                            "inner1()", "Tour.ReadFrom()", "+++ REESSAYER +++"}));
    EXPECT_EQ(lines.mid(6, 3), (QStringList{"==================Pile des appels=================",
                                            "inner2()", "+++ REESSAYER +++"}));
}

TEST_F(GestionErrTest, AbortThenCancelRetries) {
    ScriptedMessageBoxes boxes{Answer::Abort, Answer::Cancel};
    Proc proc("a.B");
    int attempts = 0;
    proc.step(10, [&] {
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
    Proc proc("a.B");
    bool ranOn = false;
    EXPECT_THROW(
        {
            proc.step(10, [] { fail(); });
            ranOn = true;
        },
        Ended);
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(logLines().last(), "+++ FERMETURE +++");
    GestionErr::instance().setTerminator({});
}

TEST_F(GestionErrTest, ResumeNextIsSilentAndGivesTheNumber) {
    Proc proc("a.B");
    EXPECT_EQ(proc.resumeNext([] { fail(); }), 53);
    EXPECT_EQ(proc.resumeNext([] {}), 0);
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(GestionErrTest, NegativeNumbersAreWrittenInDecimal) {
    ScriptedMessageBoxes boxes{Answer::Ignore};
    Proc proc("a.B");
    proc.step(12, [] { throw PeloramaError(ErrNo::NewerFileVersion, "Pelora.Tour", "x"); });
    EXPECT_TRUE(logLines()[0].endsWith("Erreur -2147220991 dans (a.B) à la ligne 12 : x"));
}

TEST_F(GestionErrTest, UnwritableLogStillShowsTheDialog) {
    GestionErr::instance().setLogPath("/nonexistent-folder/PELORA.LOG");
    ScriptedMessageBoxes boxes{Answer::Ignore};
    Proc("a.B").step(10, [] { fail(); });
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

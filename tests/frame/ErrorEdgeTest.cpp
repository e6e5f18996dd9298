#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "common/TestMessageBoxes.h"
#include "frame/ErrorEdge.h"
#include "frame/GestionErr.h"
#include "frame/PeloramaError.h"
#include "frame/Trace.h"

namespace {

using Answer = MessageBoxes::Answer;

// Stand-ins named like the program's classes, to see the names the code gives itself.
struct Slides {
    QString Add(const QString& key, const QString& before) { return Trace(key, before).name(); }
};
struct Tour {
    QString setDescription(const QString& text) { return Trace(text).name(); }
    QString MakeKey() { return Trace().name(); }
    QString withNumbers() { return Trace(12, true, -3.5).name(); }
    template <typename T>
    QString templated(T) {
        return Trace().name();
    }
};
struct frmMain {
    int runs = 0;
    bool Delete(std::function<void()> body) {
        return ErrorEdge::run([&] {
            ++runs;
            body();
        });
    }
};

class ErrorEdgeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previousLog = GestionErr::instance().logPath();
        GestionErr::instance().setLogPath(dir.filePath("PELORA.LOG"));
        GestionErr::instance().clearRing();
    }
    void TearDown() override { GestionErr::instance().setLogPath(previousLog); }

    QString log() const {
        QFile f(dir.filePath("PELORA.LOG"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    QTemporaryDir dir;
    QString previousLog;
};

TEST(TraceTest, NamesComeFromTheCodeWithTheirArguments) {
    EXPECT_EQ(Slides().Add("k1", ""), "slides.Add(k1, )");
    EXPECT_EQ(Tour().setDescription("Texte"), "(Let)Tour.description(Texte)");
    EXPECT_EQ(Tour().MakeKey(), "Tour.MakeKey()");
    EXPECT_EQ(Tour().withNumbers(), "Tour.withNumbers(12, Vrai, -3.5)");
    EXPECT_EQ(Tour().templated(std::pair<int, int>()), "Tour.templated()");
    EXPECT_EQ(GestionErr::instance().retainedCalls().first(), "Tour.templated()");
}

TEST(TraceTest, ProcedureOfReadsCompilerSignatures) {
    const struct {
        const char* signature;
        const char* procedure;
    } cases[] = {
        {"void frmMain::NewTour()", "frmMain.NewTour"},
        {"Slide* Slides::Add(const QString&, const QString&)", "slides.Add"},
        {"int general::Main(int, char**)", "general.Main"},
        {"std::map<int, int> a::b::Cls::f(std::pair<int, int>)", "Cls.f"},
        {"void CursorImages::Add()", "cursorImages.Add"},
        {"int main()", "main"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TraceName::procedureOf(c.signature), QString::fromUtf8(c.procedure))
            << c.signature;
}

TEST_F(ErrorEdgeTest, RetryRunsTheWholeCommandAgain) {
    ScriptedMessageBoxes boxes{Answer::Retry};
    frmMain window;
    int failures = 1;
    EXPECT_TRUE(window.Delete([&] {
        if (failures-- > 0) throw PeloramaError(9, "Pelorama", "Indice hors limites");
    }));
    EXPECT_EQ(window.runs, 2);
    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].title, "frmMain.Delete()");
    EXPECT_TRUE(boxes.shown()[0].text.startsWith("Erreur 9 à la ligne "));
    EXPECT_TRUE(log().contains("Erreur 9 dans (frmMain.Delete) à la ligne "));
    EXPECT_TRUE(log().contains("+++ REESSAYER +++"));
}

TEST_F(ErrorEdgeTest, IgnoreOrAClosedBoxGivesTheCommandUp) {
    for (Answer answer : {Answer::Ignore, Answer::Cancel}) {
        ScriptedMessageBoxes boxes{answer};
        frmMain window;
        EXPECT_FALSE(window.Delete([] { throw std::runtime_error("boom"); }));
        EXPECT_EQ(window.runs, 1);
        EXPECT_EQ(boxes.shown().size(), 1);
    }
    EXPECT_EQ(log().count("+++ IGNORER +++"), 2);
}

TEST_F(ErrorEdgeTest, TheLogQuotesTheLineThatRaised) {
    ScriptedMessageBoxes boxes{Answer::Ignore};
    const int line = __LINE__ + 1;
    const PeloramaError raised(53, "Test", "Fichier introuvable");
    EXPECT_EQ(raised.line(), line);
    ErrorEdge::run([&] { throw raised; });
    EXPECT_TRUE(log().contains(QStringLiteral("à la ligne %1 : Fichier introuvable").arg(line)));
}

TEST(ErrorEdgeQuietTest, QuietlyGivesTheNumberWithoutABox) {
    EXPECT_EQ(ErrorEdge::quietly([] {}), 0);
    EXPECT_EQ(ErrorEdge::quietly([] { throw PeloramaError(481, "Pelorama", "Image"); }), 481);
}

}  // namespace

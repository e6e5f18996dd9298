#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "common/Checkerboard.h"
#include "export/ExportFixture.h"
#include "export/ExportFolder.h"
#include "export/ExportRefused.h"
#include "export/GuideExporter.h"
#include "export/GuidePdfWriter.h"
#include "export/GuideStep.h"
#include "export/GuideTextWriter.h"

namespace {

// Runs a poppler tool on a file; its standard output, or nothing when it failed.
QString poppler(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A tour with every kind of step: balloon and note, only one, neither (hiding a
// checkerboard and holding a highlight), a masked slide, a cursor or none.
class GuideExporterTest : public ExportFixture {
  protected:
    static constexpr QRect HiddenBoard{8, 8, 24, 16};
    static constexpr QPoint CursorAt{40, 30};

    void SetUp() override {
        ExportFixture::SetUp();
        build.setMyName("Ouvrir un fichier");
        build.setDescription("Comment ouvrir\nun fichier existant.");
        withBoth = capture(qRgb(200, 220, 240), CursorAt);
        showBalloon(withBoth, QRect(2, 2, 30, 12), "{\\rtf1\\ansi Cliquez sur \\b Fichier\\b0 .}");
        showNote(withBoth, QRect(30, 30, 30, 12), "Le menu s'ouvre.");
        Slide* balloonOnly = capture(qRgb(180, 200, 160));
        showBalloon(balloonOnly, QRect(4, 4, 30, 12), "Choisissez <b>Ouvrir</b> & 'validez'");
        Slide* masked = capture(qRgb(10, 10, 10));
        showBalloon(masked, QRect(4, 4, 30, 12), "Diapositive cachée");
        build.slide(masked).setMasked(true);
        Slide* noteOnly = colourSlide(0x00FFEEDD);
        showNote(noteOnly, QRect(4, 4, 30, 12), "# Titre *gras* [lien](javascript:x)");
        board = recorder.RecordCapture(
            Picture::bitmap(Checkerboard::on(QSize(SizeX, SizeY), HiddenBoard, qRgb(90, 90, 90))),
            std::nullopt);
        SlideExtras extras;
        extras.setHiddenAreas({{HiddenBoard.adjusted(-2, -2, 2, 2), 4}});
        extras.setHighlights({{QRect(40, 4, 20, 20), 0x0000FF, 3, false}});
        build.slide(board).setExtras(extras);
    }

    // The texts of the four steps, in order.
    static QStringList stepTexts() {
        return {"Cliquez sur Fichier.", "Le menu s'ouvre.", "Choisissez <b>Ouvrir</b> & 'validez'",
                "# Titre *gras* [lien](javascript:x)"};
    }

    QString guide(const QString& name) const { return dir.filePath(name); }

    GuideExporter::Outcome write(const QString& output, bool replace = false,
                                 const GuideExporter::Progress& progress = {}) {
        return GuideExporter(tour, renderer)
            .run({output, dir.filePath("demo.plr"), replace}, progress);
    }

    // The names in the test folder, hidden ones too, but the tour's template.
    QStringList everything() const {
        QStringList names = entries(dir.path());
        names.removeAll("modele");
        return names;
    }

    Slide* withBoth = nullptr;
    Slide* board = nullptr;
};

TEST_F(GuideExporterTest, PdfHoldsEveryStepsTextInOrderAndLeavesTheMaskedSlideOut) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() ||
        QStandardPaths::findExecutable("pdfinfo").isEmpty())
        GTEST_SKIP() << "pdftotext or pdfinfo missing (poppler-utils): the PDF is not read back";
    ASSERT_EQ(write(guide("guide.pdf")), GuideExporter::Outcome::Done);

    const QString info = poppler("pdfinfo", {guide("guide.pdf")});
    const QRegularExpressionMatch pages = QRegularExpression(R"(Pages:\s+(\d+))").match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    // A title page, then four steps of small pictures: more than one page, fewer than five.
    EXPECT_GE(pages.captured(1).toInt(), 2);
    EXPECT_LE(pages.captured(1).toInt(), 5);
    EXPECT_TRUE(info.contains("A4")) << info.toStdString();

    // One picture a step, at the slide's size.
    const QStringList images =
        poppler("pdfimages", {"-list", guide("guide.pdf")}).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(images
                  .filter(QRegularExpression(
                      QStringLiteral(R"(^\s*\d+\s+\d+\s+image\s+%1\s+%2\s)").arg(SizeX).arg(SizeY)))
                  .size(),
              4)
        << images.join('\n').toStdString();
    const QString raw = poppler("pdftotext", {guide("guide.pdf"), "-"});
    // A step that fits on a page is never split from its picture: its heading and its
    // texts share a page (pages end with a form feed).
    for (const auto& [heading, first] : {std::pair{"Étape 1", 0}, {"Étape 2", 2}, {"Étape 3", 3}})
        for (const QString& page : raw.split('\f'))
            if (page.contains(heading)) {
                EXPECT_TRUE(page.simplified().contains(stepTexts()[first])) << heading;
            }
    const QString text = raw.simplified();
    QStringList expected{"Ouvrir un fichier", "Comment ouvrir un fichier existant.",
                         "Étape 1",           stepTexts()[0],
                         stepTexts()[1],      "Étape 2",
                         stepTexts()[2],      "Étape 3",
                         stepTexts()[3],      "Étape 4"};
    qsizetype at = 0;
    for (const QString& part : expected) {
        const qsizetype found = text.indexOf(part, at);
        ASSERT_GE(found, 0) << "« " << part.toStdString() << " » missing, or out of order, in:\n"
                            << text.toStdString();
        at = found + part.size();
    }
    EXPECT_FALSE(text.contains("cachée"));
    EXPECT_FALSE(text.contains("Étape 5"));
    // Nothing is left beside the guide.
    EXPECT_EQ(everything(), QStringList({"guide.pdf"}));
}

TEST_F(GuideExporterTest, PagesLinkTheirPicturesAndEscapeEveryText) {
    struct Case {
        const char* name;
        QStringList mustHold;
        QStringList mustNotHold;
    };
    const Case cases[] = {
        {"guide.md",
         {"<!-- Guide écrit par Pelorama -->", "# Ouvrir un fichier", "## Étape 4",
          "![Étape 1](guide_fichiers/etape-1.png)", "Comment ouvrir\\\nun fichier existant.",
          "Choisissez \\<b\\>Ouvrir\\</b\\> \\& 'validez'",
          "\\# Titre \\*gras\\* \\[lien\\]\\(javascript:x\\)"},
         {"<b>", "](javascript", "Étape 5", "cachée"}},
        {"guide.html",
         {"<meta charset=\"utf-8\">", "<title>Ouvrir un fichier</title>", "<h2>Étape 4</h2>",
          "<img src=\"guide_fichiers/etape-1.png\"", "Comment ouvrir<br>\nun fichier existant.",
          "Choisissez &lt;b&gt;Ouvrir&lt;/b&gt; &amp; &#39;validez&#39;"},
         {"<b>", "Étape 5", "cachée"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir out;
        const QString page = out.filePath(c.name);
        ASSERT_EQ(write(page), GuideExporter::Outcome::Done);
        const QString text = QString::fromUtf8(readFile(page));
        for (const QString& part : c.mustHold)
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << "\n" << text.toStdString();
        for (const QString& part : c.mustNotHold)
            EXPECT_FALSE(text.contains(part)) << part.toStdString();

        const QString folder = out.filePath("guide_fichiers");
        EXPECT_TRUE(ExportFolder::isMarked(folder));
        EXPECT_EQ(ExportFolder::entries(folder),
                  QStringList({"etape-1.png", "etape-2.png", "etape-3.png", "etape-4.png"}));
        for (const QString& png : ExportFolder::entries(folder)) {
            const QImage picture(folder + "/" + png);
            EXPECT_EQ(picture.size(), QSize(SizeX, SizeY)) << png.toStdString();
            EXPECT_EQ(Checkerboard::leak(picture), QString()) << png.toStdString();
        }
        EXPECT_EQ(entries(out.path()), QStringList({c.name, "guide_fichiers"}));
    }
}

TEST_F(GuideExporterTest, StepPictureIsTheSlideAsPlaybackEndsIt) {
    const QImage both = GuideStep::pictureOf(tour, *withBoth, renderer);
    ASSERT_EQ(both.size(), QSize(SizeX, SizeY));
    // The renderer's marks where the balloon and the note lie.
    EXPECT_EQ(both.pixel(2, 2), CropRenderer::Mark);
    EXPECT_EQ(both.pixel(30, 30), CropRenderer::Mark);
    // The cursor's top-left corner is its hot spot's place less the hot spot (1, 2); the
    // note, drawn above it, leaves the cursor's lower half alone at its left.
    EXPECT_EQ(both.pixel(CursorAt.x() - 1 + 1, CursorAt.y() - 2 + 1), qRgb(255, 0, 0));
    EXPECT_NE(both.pixel(CursorAt.x() - 2, CursorAt.y() - 3), qRgb(255, 0, 0));

    const QImage hidden = GuideStep::pictureOf(tour, *board, renderer);
    EXPECT_EQ(Checkerboard::leak(hidden), QString());
    int framed = 0;  // the highlight's frame, round (40, 4, 20, 20)
    for (int y = 0; y < 28; ++y)
        for (int x = 36; x < SizeX; ++x) framed += qRed(hidden.pixel(x, y)) > 200;
    EXPECT_GT(framed, 40);
    EXPECT_EQ(hidden.pixel(2, 40), qRgb(90, 90, 90)) << "outside the hidden area";
    EXPECT_EQ(GuideStep::textsOf(*board), QStringList());
}

TEST_F(GuideExporterTest, RefusesWhatItDidNotWriteAndChangesNothing) {
    // A folder of the author's where the pictures would go.
    QDir(dir.path()).mkpath("guide_fichiers");
    writeFile(guide("guide_fichiers/photo.png"), "à moi");
    // A file of the author's where the guide would go.
    writeFile(guide("notes.pdf"), "mes notes");
    // A place where no folder can be made: its parent is a file.
    writeFile(guide("fichier"), "x");
    const QStringList before = everything();

    struct Case {
        QString output;
        const char* words;
        bool systemRefusal;
    };
    const Case cases[] = {
        {guide("guide.md"), "ne viennent pas de l'exportation", false},
        {guide("guide.html"), "ne viennent pas de l'exportation", false},
        {guide("notes.pdf"), "n'est pas un guide de Pelorama", false},
        {guide("guide_fichiers"), "PDF (.pdf), Markdown (.md) ou HTML (.html)", false},
        {guide("fichier/guide.pdf"), "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.output.toStdString());
        try {
            write(c.output);
            ADD_FAILURE() << "written";
        } catch (const ExportRefused& e) {
            EXPECT_FALSE(c.systemRefusal);
            EXPECT_TRUE(e.description().contains(c.words)) << e.description().toStdString();
        } catch (const PeloramaError& e) {  // the system's refusal
            EXPECT_TRUE(c.systemRefusal) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains(guide("fichier")))
                << e.description().toStdString();
        }
        EXPECT_EQ(everything(), before);
    }
    EXPECT_EQ(readFile(guide("notes.pdf")), "mes notes");
    EXPECT_EQ(readFile(guide("guide_fichiers/photo.png")), "à moi");
}

TEST_F(GuideExporterTest, ReplacesItsOwnGuideOnlyAndKeepsItWhenInterrupted) {
    for (const char* name : {"guide.pdf", "guide.md"}) {
        SCOPED_TRACE(name);
        const QString page = guide(name);
        ASSERT_EQ(write(page), GuideExporter::Outcome::Done);
        EXPECT_TRUE(GuideExporter::isOwnGuide(page));
        const QByteArray first = readFile(page);
        const QStringList files = everything();

        // Stopped at its second step: the earlier guide stays, nothing is left beside it.
        int calls = 0;
        EXPECT_EQ(write(page, false,
                        [&](int done, int total) {
                            EXPECT_EQ(total, 4);
                            ++calls;
                            return done < 2;
                        }),
                  GuideExporter::Outcome::Interrupted);
        EXPECT_EQ(calls, 2);
        EXPECT_EQ(readFile(page), first);
        EXPECT_EQ(everything(), files);

        // A guide of ours is replaced without asking; one fewer step leaves no stale picture.
        build.slide(board).setMasked(true);
        ASSERT_EQ(write(page), GuideExporter::Outcome::Done);
        EXPECT_TRUE(GuideExporter::isOwnGuide(page));
        EXPECT_EQ(everything(), files);
        if (QString(name).endsWith(".md")) {
            EXPECT_FALSE(QFileInfo::exists(guide("guide_fichiers/etape-4.png")));
        }
        build.slide(board).setMasked(false);
    }
    // A file of the author's is replaced only when the author chose it.
    writeFile(guide("a-moi.html"), "<p>à moi</p>");
    EXPECT_FALSE(GuideExporter::isOwnGuide(guide("a-moi.html")));
    EXPECT_THROW(write(guide("a-moi.html")), ExportRefused);
    EXPECT_EQ(write(guide("a-moi.html"), true), GuideExporter::Outcome::Done);
    EXPECT_TRUE(GuideExporter::isOwnGuide(guide("a-moi.html")));
}

// A text longer than a page goes on over the next pages, line after line, after its
// picture.
TEST(GuidePdfWriterTest, ALongTextFlowsOverPagesInOrder) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext missing (poppler-utils): the PDF is not read back";
    QTemporaryDir dir;
    QStringList lines;
    for (int i = 1; i <= 150; ++i) lines << QStringLiteral("Ligne numéro %1 du texte").arg(i);
    QImage picture(320, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QFile file(dir.filePath("long.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    {
        GuidePdfWriter writer(&file);
        writer.begin("Long", QString());
        writer.step({1, picture, {"Court"}});
        writer.step({2, picture, {lines.join('\n')}});
        writer.end();
    }
    file.close();
    const QStringList pages = poppler("pdftotext", {file.fileName(), "-"}).split('\f');
    // Title, step 1, then step 2 from a page of its own over at least two more.
    ASSERT_GE(pages.size(), 4);
    EXPECT_TRUE(pages[1].contains("Étape 1"));
    EXPECT_FALSE(pages[1].contains("Étape 2"));
    EXPECT_TRUE(pages[2].contains("Étape 2"));
    const QString text = pages.join(' ').simplified();
    qsizetype at = 0;
    for (const QString& line : lines) {
        const qsizetype found = text.indexOf(line, at);
        ASSERT_GE(found, 0) << line.toStdString();
        at = found + line.size();
    }
}

TEST(GuideTitle, IsTheToursNameElseItsFilesBaseName) {
    TourBuilder build;
    build.setMyName("");
    EXPECT_EQ(GuideExporter::titleOf(build.tour(), "/x/Mon tour.plr"), "Mon tour");
    build.setMyName("Démonstration");
    EXPECT_EQ(GuideExporter::titleOf(build.tour(), "/x/Mon tour.plr"), "Démonstration");
}

}  // namespace

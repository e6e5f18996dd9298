#include "ExportFixture.h"
#include "export/ExportTemplate.h"
#include "frame/PeloramaError.h"

namespace {

using ExportTemplateTest = ExportFixture;

TEST_F(ExportTemplateTest, OnlyTheFirstPlaceholderOfEachKindIsReplaced) {
    // The script itself may hold a placeholder's text: it is not replaced again.
    writeFile(templatePath, "a<%TEXTS%>b<%SLIDES%>c<%SLIDES%>d<%TEXTS%>e");
    const auto page = ExportTemplate::load(templatePath);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->wantsTexts());
    EXPECT_EQ(page->page("[S<%TEXTS%>]", "[T]"), "a[T]b[S<%TEXTS%>]c<%SLIDES%>d<%TEXTS%>e");

    writeFile(templatePath, "x<%SLIDES%>y");
    const auto plain = ExportTemplate::load(templatePath);
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain->wantsTexts());
    EXPECT_EQ(plain->page("S", "T"), "xSy");
}

TEST_F(ExportTemplateTest, APlaceholderFarIntoTheTemplateIsFound) {
    const QByteArray head(40000, 'h');
    writeFile(templatePath, head + "<%SLIDES%>tail");
    const auto page = ExportTemplate::load(templatePath);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->page("S", {}), head + "Stail");
}

TEST_F(ExportTemplateTest, ATemplateWithoutPlaceholderIsAnError) {
    writeFile(templatePath, "<html>rien</html>");
    try {
        ExportTemplate::load(templatePath);
        FAIL() << "no error";
    } catch (const PeloramaError& e) {
        EXPECT_EQ(e.number(), ErrNo::InvalidCall);
        EXPECT_TRUE(e.description().contains(templatePath));
    }
    EXPECT_FALSE(ExportTemplate::load(dir.filePath("absent.txt")));
    EXPECT_FALSE(ExportTemplate::load(QString()));
}

TEST_F(ExportTemplateTest, CompanionsAreTheOtherFilesBesideTheTemplate) {
    writeFile(dir.filePath("modele/player.js"), "js");
    writeFile(dir.filePath("modele/.hidden.css"), "css");
    QDir(dir.path()).mkpath("modele/sous-dossier");
    writeFile(dir.filePath("modele/sous-dossier/skip.png"), "png");
    const auto page = ExportTemplate::load(templatePath);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->companionFiles(),
              QStringList({dir.filePath("modele/.hidden.css"), dir.filePath("modele/player.js")}));

    capture(qRgb(1, 1, 1));
    ASSERT_EQ(runExport(), TourExporter::Outcome::Done);
    EXPECT_EQ(readFile(exported("player.js")), "js");
    EXPECT_EQ(readFile(exported(".hidden.css")), "css");
    EXPECT_FALSE(QFileInfo::exists(exported("script.txt")));
    EXPECT_FALSE(QFileInfo::exists(exported("sous-dossier")));
}

TEST_F(ExportTemplateTest, ThePageHoldsTheScriptAndTheTextsWhenAskedFor) {
    writeFile(templatePath, "<script><%SLIDES%></script><script><%TEXTS%></script>");
    Slide* s = capture(qRgb(1, 1, 1));
    showNote(s, QRect(1, 1, 20, 20), "Dit \"oui\"\nà </script>");
    ASSERT_EQ(runExport(), TourExporter::Outcome::Done);
    const QByteArray script = readFile(exported("demo.txt"));
    EXPECT_TRUE(script.startsWith("slides[0]=\"" + s->key.toLatin1()));
    EXPECT_EQ(readFile(exported("demo.htm")),
              "<script>" + script +
                  "</script><script>slideTexts[0]=[\"Dit \\\"oui\\\"\\n\\u00e0 "
                  "\\u003c/script>\",\"\"];\r\n"
                  "tourName=\"Nouveau Tour\";\r\ntourDescription=\"Description du tour\";\r\n"
                  "</script>");
}

}  // namespace

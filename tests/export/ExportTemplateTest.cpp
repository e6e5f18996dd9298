#include "ExportFixture.h"
#include "export/ExportRefused.h"
#include "export/ExportTemplate.h"
#include "frame/PeloramaError.h"

namespace {

using ExportTemplateTest = ExportFixture;

TEST_F(ExportTemplateTest, OnlyTheFirstPlaceholderOfEachKindIsReplaced) {
    // The script itself may hold a placeholder's text: it is not replaced again.
    writeFile(templatePath, "a<%TEXTS%>b<%SLIDES%>c<%SLIDES%>d<%TEXTS%>e");
    const ExportTemplate page = ExportTemplate::load(templatePath);
    EXPECT_TRUE(page.wantsTexts());
    EXPECT_EQ(page.page("[S<%TEXTS%>]", "[T]"), "a[T]b[S<%TEXTS%>]c<%SLIDES%>d<%TEXTS%>e");

    writeFile(templatePath, "x<%SLIDES%>y");
    const ExportTemplate plain = ExportTemplate::load(templatePath);
    EXPECT_FALSE(plain.wantsTexts());
    EXPECT_EQ(plain.page("S", "T"), "xSy");
}

TEST_F(ExportTemplateTest, APlaceholderFarIntoTheTemplateIsFound) {
    const QByteArray head(40000, 'h');
    writeFile(templatePath, head + "<%SLIDES%>tail");
    EXPECT_EQ(ExportTemplate::load(templatePath).page("S", {}), head + "Stail");
}

TEST_F(ExportTemplateTest, AMissingTemplateOrOneWithoutPlaceholderIsRefused) {
    writeFile(templatePath, "<html>rien</html>");
    const struct {
        QString path;
        ExportRefused::Kind kind;
        QString line;
    } cases[] = {
        {templatePath, ExportRefused::Kind::TemplateUnusable,
         "Le modèle HTML ne contient pas la balise <%SLIDES%> : " + templatePath},
        {dir.filePath("absent.txt"), ExportRefused::Kind::TemplateMissing,
         "Modèle HTML non trouvé : " + dir.filePath("absent.txt")},
        {QString(), ExportRefused::Kind::TemplateMissing, "Modèle HTML non trouvé : "},
    };
    for (const auto& c : cases) {
        try {
            ExportTemplate::load(c.path);
            ADD_FAILURE() << "no refusal for " << c.path.toStdString();
        } catch (const ExportRefused& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.description(), c.line);
        }
    }
}

TEST_F(ExportTemplateTest, CompanionsAreTheOtherFilesBesideTheTemplate) {
    writeFile(dir.filePath("modele/player.js"), "js");
    writeFile(dir.filePath("modele/.hidden.css"), "css");
    QDir(dir.path()).mkpath("modele/sous-dossier");
    writeFile(dir.filePath("modele/sous-dossier/skip.png"), "png");
    EXPECT_EQ(ExportTemplate::load(templatePath).companions().files,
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
    EXPECT_TRUE(script.startsWith("slides[0]=\"" + s->key().toLatin1()));
    EXPECT_EQ(readFile(exported("demo.htm")),
              "<script>" + script +
                  "</script><script>slideTexts[0]=[\"Dit \\\"oui\\\"\\n\\u00e0 "
                  "\\u003c/script>\",\"\"];\r\n"
                  "tourName=\"Nouveau Tour\";\r\ntourDescription=\"Description du tour\";\r\n"
                  "var slideExtras=[];\r\nslideExtras[0]={};\r\n"
                  "</script>");
}

}  // namespace

// The real program fed hostile tour files, as a person would from the command line:
// `--info` and `--export` refuse each one in the same French line (exit code 1, nothing
// written), or read it within bounds and finish. Each run is limited to 300 MB of
// address space and 30 seconds, so that a file that exhausts or hangs fails here.

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <cctype>
#include <string>

#include "common/ProgramRun.h"
#include "storage/HostileTourFiles.h"

namespace {

using HostileTourFiles::Case;

// The program under a 300 MB address-space limit, stopped after 30 s.
ProgramRun peloramaLimited(const QStringList& args) {
    return runProgram(
        QStringList{"-c", "ulimit -v 307200; exec \"$0\" \"$@\"", PELORAMA_BINARY} + args,
        programEnvironment(), 30000, "/bin/sh");
}

QStringList listing(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// One test per case, each with its own time limit.
class HostileTourCommandLineTest : public ::testing::TestWithParam<std::size_t> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir("modele"));
        QFile page(templatePath());
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<script>var slides=[];\n<%SLIDES%>\n<%TEXTS%></script>");
    }
    QString templatePath() const { return dir.filePath("modele/script.txt"); }
    QTemporaryDir dir;
};

TEST_P(HostileTourCommandLineTest, InfoAndExportRefuseInOneLineOrFinishWithinBounds) {
    const Case c = HostileTourFiles::cases().at(GetParam());
    SCOPED_TRACE(c.name);
    const QString folder = dir.filePath("tour");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/hostile.plr";
    HostileTourFiles::make(c, file);
    const QStringList before = listing(folder);
    ASSERT_EQ(before, QStringList{"hostile.plr"});

    const ProgramRun info = peloramaLimited({"--info", file});
    const ProgramRun exported = peloramaLimited({"--export", file, "--template", templatePath()});
    if (!c.part.isEmpty()) {
        const QString line = file + " est endommagé : " + c.part + "\n";
        EXPECT_EQ(info.code, 1);
        EXPECT_EQ(info.err, line);
        EXPECT_TRUE(info.out.isEmpty());
        EXPECT_EQ(exported.code, 1);
        EXPECT_EQ(exported.err, line);
        EXPECT_TRUE(exported.out.isEmpty());
        EXPECT_EQ(listing(folder), before) << "nothing written";
        return;
    }
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    const QJsonObject described = QJsonDocument::fromJson(info.out).object();
    for (const auto& [path, value] : c.expected)
        EXPECT_EQ(HostileTourFiles::at(described, path), value) << path.toStdString();
    if (c.heavy && exported.code == 1) {
        // Out of memory here: the export says so and leaves nothing half made.
        EXPECT_TRUE(exported.err.contains("impossible")) << exported.err.toStdString();
        EXPECT_EQ(listing(folder), before);
        return;
    }
    EXPECT_EQ(exported.code, 0) << exported.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder + "/hostile/hostile.htm"));
    // Every file the export wrote is inside its folder.
    EXPECT_EQ(listing(folder), QStringList({"hostile", "hostile.plr"}));
}

// "slide key with a slash" gives slide_key_with_a_slash.
std::string caseName(const ::testing::TestParamInfo<std::size_t>& info) {
    std::string name = HostileTourFiles::cases().at(info.param).name;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Hostile, HostileTourCommandLineTest,
                         ::testing::Range<std::size_t>(0, HostileTourFiles::cases().size()),
                         caseName);

}  // namespace

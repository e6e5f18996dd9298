#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "frame/Dialogs.h"
#include "frame/ScriptedDialogs.h"

namespace {

using Kind = ScriptedDialogs::Kind;

TEST(DialogsTest, WithoutAnImplementationEveryQuestionIsCancelled) {
    Dialogs::install(nullptr);
    EXPECT_FALSE(Dialogs::current().askOpenFile({}));
    EXPECT_FALSE(Dialogs::current().askSaveFile({}));
    EXPECT_FALSE(Dialogs::current().askColor(0));
    EXPECT_FALSE(Dialogs::current().askFont({}));
}

TEST(DialogsTest, FilterSettingBecomesQtNameFilters) {
    const struct {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"Tours Pelorama (*.plr)|*.plr", {"Tours Pelorama (*.plr)"}},
        {"Tours Pelorama|*.plr", {"Tours Pelorama (*.plr)"}},
        {"Modèles (*.txt;*.htm)|*.txt;*.htm|Tous|*.*", {"Modèles (*.txt *.htm)", "Tous (*.*)"}},
        {"Images|*.bmp; *.gif", {"Images (*.bmp *.gif)"}},
        {"", {}},
        {"Sans motif", {"Sans motif"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Dialogs::nameFilters(QString::fromUtf8(c.filter)), c.expected) << c.filter;
}

TEST(ScriptedDialogsTest, AnswersInOrderAndReportsWhatTheScriptDoesNotAnswer) {
    ScriptedDialogs dialogs;
    QStringList unscripted;
    dialogs.setUnscriptedHandler([&](const QString& what) { unscripted << what; });
    dialogs.chooseFile(Kind::Save, QStringLiteral("/tours/nouveau.plr"));
    dialogs.cancel();
    dialogs.chooseColor(0x00ABCDEF);

    EXPECT_EQ(dialogs.askSaveFile({}), QStringLiteral("/tours/nouveau.plr"));
    EXPECT_FALSE(dialogs.askColor(1));      // cancelled
    EXPECT_FALSE(dialogs.askFont({}));      // a colour was scripted
    EXPECT_FALSE(dialogs.askOpenFile({}));  // nothing left
    EXPECT_EQ(unscripted.size(), 2);
    ASSERT_EQ(dialogs.asked().size(), 4);
    EXPECT_EQ(dialogs.asked()[1].color, 1);
    EXPECT_TRUE(dialogs.scriptUsedUp());
}

TEST(ScriptedDialogsTest, ReadsAScriptFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("answers.txt"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(
        "# a comment\nopen /a b/c.plr\ncancel\ncolor #ff8000\n"
        "font DejaVu Sans,12,bold,underline,#0000ff\nopenfiles /p/b.png|/p/a c.jpg\n");
    file.close();

    ScriptedDialogs dialogs;
    ASSERT_TRUE(dialogs.load(path));
    EXPECT_EQ(dialogs.askOpenFile({}), QStringLiteral("/a b/c.plr"));
    EXPECT_FALSE(dialogs.askSaveFile({}));
    EXPECT_EQ(dialogs.askColor(0), 0x000080FF);
    const Dialogs::FontChoice font{QStringLiteral("DejaVu Sans"), 12, true, false, true, 0xFF0000};
    EXPECT_EQ(dialogs.askFont({}), font);
    EXPECT_EQ(dialogs.askOpenFiles({}), (QStringList{"/p/b.png", "/p/a c.jpg"}));

    ScriptedDialogs broken;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("open /x.plr\nflou\n");
    file.close();
    EXPECT_FALSE(broken.load(path));
    EXPECT_TRUE(broken.scriptUsedUp());
    EXPECT_FALSE(broken.load(dir.filePath(QStringLiteral("absent"))));
}

}  // namespace

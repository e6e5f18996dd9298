#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/DialogBackend.h"
#include "app/QtDialogs.h"
#include "editor/RtfCtrl.h"
#include "frame/ScriptedDialogs.h"

namespace {

// Hands the next modal dialog to answer once it is up; the dialog's own event loop runs
// the check.
void whenDialogOpens(std::function<void(QDialog*)> answer) {
    auto* poll = new QTimer;
    poll->setInterval(0);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, tries, answer = std::move(answer)] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            answer(dialog);
        } else if (++*tries > 2000) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no dialog opened";
        }
    });
    poll->start();
}

class QtDialogsTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QtDialogs dialogs;
    QTemporaryDir dir;
};

TEST_F(QtDialogsTest, OpenDialogRequiresAnExistingFileAndGivesItsPath) {
    const QString tour = dir.filePath(QStringLiteral("visite.plr"));
    QFile(tour).open(QIODevice::WriteOnly);
    Dialogs::FileRequest request;
    request.filter = QStringLiteral("Tours Pelorama|*.plr");
    request.title = QStringLiteral("Ouvrir une visite");
    request.initialDir = dir.path();

    whenDialogOpens([&](QDialog* d) {
        auto* files = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFile);
        EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptOpen);
        EXPECT_EQ(files->nameFilters(), QStringList{"Tours Pelorama (*.plr)"});
        EXPECT_EQ(files->windowTitle(), QStringLiteral("Ouvrir une visite"));
        EXPECT_EQ(files->directory().absolutePath(), QDir(dir.path()).absolutePath());
        files->selectFile(tour);
        QMetaObject::invokeMethod(files, &QDialog::accept);  // protected in QFileDialog
    });
    const auto chosen = dialogs.askOpenFile(request);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(QFileInfo(*chosen), QFileInfo(tour));
}

TEST_F(QtDialogsTest, OpenFilesDialogGivesEveryFileChosen) {
    QStringList pictures;
    for (const char* name : {"b.png", "a.png"}) {
        pictures << dir.filePath(QString::fromLatin1(name));
        QFile(pictures.last()).open(QIODevice::WriteOnly);
    }
    Dialogs::FileRequest request;
    request.filter = QStringLiteral("Images (*.png *.jpg)|*.png;*.jpg");
    request.title = QStringLiteral("Importer des images");
    request.initialDir = dir.path();

    whenDialogOpens([&](QDialog* d) {
        auto* files = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->fileMode(), QFileDialog::ExistingFiles);
        EXPECT_EQ(files->nameFilters(), QStringList{"Images (*.png *.jpg)"});
        EXPECT_EQ(files->windowTitle(), QStringLiteral("Importer des images"));
        files->selectFile(QStringLiteral("\"b.png\" \"a.png\""));
        QMetaObject::invokeMethod(files, &QDialog::accept);
    });
    const auto chosen = dialogs.askOpenFiles(request);
    ASSERT_TRUE(chosen);
    QStringList got;
    for (const QString& file : *chosen) got << QFileInfo(file).fileName();
    got.sort();
    EXPECT_EQ(got, (QStringList{"a.png", "b.png"}));

    whenDialogOpens([](QDialog* d) { d->reject(); });
    EXPECT_FALSE(dialogs.askOpenFiles(request));
}

TEST_F(QtDialogsTest, SaveDialogAsksBeforeOverwritingAndCancelGivesNothing) {
    Dialogs::FileRequest request;
    request.defaultSuffix = QStringLiteral("plr");
    request.initialName = QStringLiteral("/avant/ancien.plr");
    whenDialogOpens([&](QDialog* d) {
        auto* files = qobject_cast<QFileDialog*>(d);
        ASSERT_NE(files, nullptr);
        EXPECT_EQ(files->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_FALSE(files->testOption(QFileDialog::DontConfirmOverwrite));
        EXPECT_EQ(files->defaultSuffix(), QStringLiteral("plr"));
        d->reject();
    });
    EXPECT_FALSE(dialogs.askSaveFile(request));
}

TEST_F(QtDialogsTest, ColourDialogStartsFromTheColourAndGivesTheChoice) {
    whenDialogOpens([&](QDialog* d) {
        auto* colours = qobject_cast<QColorDialog*>(d);
        ASSERT_NE(colours, nullptr);
        EXPECT_EQ(colours->currentColor(), QColor(0x11, 0x22, 0x33));
        colours->setCurrentColor(QColor(0xAA, 0xBB, 0xCC));
        colours->accept();
    });
    EXPECT_EQ(dialogs.askColor(0x00332211), 0x00CCBBAA);
}

TEST_F(QtDialogsTest, FontDialogAfterAColourDialogStillTakesCancelAsCancel) {
    whenDialogOpens([](QDialog* d) { d->reject(); });
    EXPECT_FALSE(dialogs.askColor(0));
    whenDialogOpens([](QDialog* d) {
        EXPECT_NE(d->findChild<QFontDialog*>(), nullptr);
        d->reject();
    });
    EXPECT_FALSE(dialogs.askFont({}));
}

TEST_F(QtDialogsTest, FontDialogStartsFromThePresetAndGivesTheChoice) {
    // The dialog can only show bold in a family that has it on this machine.
    QString family;
    for (const QString& f : QFontDatabase::families())
        if (QFontDatabase::styles(f).contains(QStringLiteral("Bold"))) {
            family = f;
            break;
        }
    if (family.isEmpty()) GTEST_SKIP() << "no font family with a bold style";
    const Dialogs::FontChoice preset{family, 10, true, false, true, 0x00112233};

    whenDialogOpens([&](QDialog* d) {
        auto* fonts = d->findChild<QFontDialog*>();
        ASSERT_NE(fonts, nullptr);
        EXPECT_EQ(fonts->currentFont().family(), family);
        EXPECT_TRUE(fonts->currentFont().bold());
        EXPECT_TRUE(fonts->currentFont().underline());
        EXPECT_NE(d->findChild<QPushButton*>(QStringLiteral("cmdColor")), nullptr);
        QFont chosen = fonts->currentFont();
        chosen.setUnderline(false);
        chosen.setPointSize(14);
        fonts->setCurrentFont(chosen);
        d->accept();
    });
    const auto font = dialogs.askFont(preset);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->name, family);
    EXPECT_DOUBLE_EQ(font->size, 14.0);
    EXPECT_TRUE(font->bold);
    EXPECT_FALSE(font->italic);
    EXPECT_FALSE(font->underline);
    EXPECT_EQ(font->color, 0x00112233);  // the colour the dialog started from
}

// OK without touching anything gives back the font the dialog was opened on, whatever it
// could show of it; and it shows bold and italic where the family has them.
TEST_F(QtDialogsTest, FontDialogOkWithoutChangeGivesBackTheFontAsked) {
    const QStringList families = QFontDatabase::families();
    ASSERT_TRUE(families.contains(QStringLiteral("DejaVu Sans")));
    ASSERT_TRUE(families.contains(QStringLiteral("DejaVu Serif")));
    struct Case {
        const char* name;
        Dialogs::FontChoice font;
        bool shown;  // the dialog can show this family with this weight and slant
    };
    const Case cases[] = {
        {"bold italic", {"DejaVu Serif", 12, true, true, false, 0x000000C0}, true},
        {"bold oblique", {"DejaVu Sans", 10, true, true, true, 0}, true},
        {"italic", {"DejaVu Serif", 9, false, true, false, 0}, true},
        {"bold", {"DejaVu Sans", 14, true, false, false, 0}, true},
        {"regular at 8.25 points", {"DejaVu Sans", 8.25, false, false, false, 0x00112233}, true},
        {"family not installed", {"Police Absente", 11, true, true, false, 0}, false},
        {"mixed family", {"", 10, false, false, true, 0}, false},
    };
    for (const Case& c : cases) {
        whenDialogOpens([&](QDialog* d) {
            auto* fonts = d->findChild<QFontDialog*>();
            ASSERT_NE(fonts, nullptr);
            if (c.shown) {
                EXPECT_EQ(fonts->currentFont().family(), c.font.name) << c.name;
                EXPECT_EQ(fonts->currentFont().bold(), c.font.bold) << c.name;
                EXPECT_EQ(fonts->currentFont().italic(), c.font.italic) << c.name;
            }
            d->accept();
        });
        EXPECT_EQ(dialogs.askFont(c.font), c.font) << c.name;
    }
}

TEST_F(QtDialogsTest, FontDialogGivesOnlyTheAuthorsChangeOnTopOfTheFontAsked) {
    const Dialogs::FontChoice asked{"DejaVu Serif", 8.25, true, true, true, 0x00336699};
    whenDialogOpens([&](QDialog* d) {
        auto* fonts = d->findChild<QFontDialog*>();
        ASSERT_NE(fonts, nullptr);
        QFont bigger = fonts->currentFont();
        bigger.setPointSize(16);
        fonts->setCurrentFont(bigger);
        d->accept();
    });
    Dialogs::FontChoice expected = asked;
    expected.size = 16;
    EXPECT_EQ(dialogs.askFont(asked), expected);
}

// The whole round trip on Qt's own dialog: a bold italic text stays bold italic.
TEST_F(QtDialogsTest, BoldItalicTextKeepsItsFormatsThroughTheFontDialog) {
    RtfCtrl editor;
    struct Installed {
        Dialogs* previous = &Dialogs::current();
        explicit Installed(Dialogs* d) { Dialogs::install(d); }
        ~Installed() { Dialogs::install(previous); }
    } installed(&dialogs);
    const QString boldItalic = QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss DejaVu Sans;}{\\f1 Arial;}}"
        "\\f0\\fs20\\b\\i gras italique\\b0\\i0  \\f1\\fs17 petit}");
    for (const bool changeSize : {false, true}) {
        editor.setRtfText(boldItalic);
        const QString before = editor.rtfText();
        const std::unique_ptr<QTextDocument> was(editor.document()->clone());
        QTextCursor selection(editor.document());
        selection.setPosition(0);
        selection.setPosition(13, QTextCursor::KeepAnchor);
        editor.setTextCursor(selection);
        whenDialogOpens([&](QDialog* d) {
            auto* fonts = d->findChild<QFontDialog*>();
            ASSERT_NE(fonts, nullptr);
            EXPECT_TRUE(fonts->currentFont().bold());
            EXPECT_TRUE(fonts->currentFont().italic());
            if (changeSize) {
                QFont bigger = fonts->currentFont();
                bigger.setPointSize(20);
                fonts->setCurrentFont(bigger);
            }
            d->accept();
        });
        editor.chooseFont();
        if (!changeSize) {
            EXPECT_EQ(editor.rtfText(), before) << "OK without a change changes nothing";
            continue;
        }
        // Only the size of the selected words moved, from 10 to 20 points.
        ASSERT_EQ(editor.Text(), was->toPlainText());
        for (int i = 0; i < was->characterCount() - 1; ++i) {
            QTextCursor at(was.get()), now(editor.document());
            at.setPosition(i + 1);
            now.setPosition(i + 1);
            QTextCharFormat expected = at.charFormat();
            if (i < 13) expected.setFontPointSize(20);
            EXPECT_EQ(now.charFormat(), expected) << "character " << i;
        }
    }
}

TEST(DialogBackendTest, EnvironmentChoosesTheBackend) {
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("answers.txt"));
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("color #112233\n");
    file.close();

    qputenv("PELORAMA_DIALOGS", "null");
    EXPECT_NE(dynamic_cast<NullDialogs*>(DialogBackend::create().get()), nullptr);
    qputenv("PELORAMA_DIALOGS", ("scripted:" + script).toUtf8());
    const auto scripted = DialogBackend::create();
    ASSERT_NE(dynamic_cast<ScriptedDialogs*>(scripted.get()), nullptr);
    EXPECT_EQ(scripted->askColor(0), 0x00332211);
    qunsetenv("PELORAMA_DIALOGS");
    EXPECT_NE(dynamic_cast<QtDialogs*>(DialogBackend::create().get()), nullptr);
}

}  // namespace

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include "app/SpinStepper.h"
#include "app/frmOptions.h"
#include "capture/CaptureKeySetting.h"
#include "capture/NullCaptureKey.h"
#include "capture/NullCapturePlatform.h"
#include "common/TestDialogs.h"
#include "common/TestMessageBoxes.h"
#include "frame/ProgramSettings.h"
#include "imaging/OleColor.h"
#include "model/Tour.h"
#include "model/TourBuilder.h"
#include "richtext/RtfReader.h"

namespace {

class frmOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override {}
    void TearDown() override { ProgramSettings::open().remove(QStringLiteral("Capture")); }

    template <typename T>
    static T* widget(const frmOptions& dialog, const char* name) {
        T* found = dialog.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    static void click(const frmOptions& dialog, const char* button) {
        widget<QAbstractButton>(dialog, button)->click();
    }

    static QString checkedSizeOption(const frmOptions& dialog) {
        for (const char* name :
             {"opt480", "opt640", "opt800", "opt1280", "opt1366", "opt1920", "OptPerso"})
            if (widget<QRadioButton>(dialog, name)->isChecked()) return QString::fromLatin1(name);
        return {};
    }

    TourBuilder build;

    Tour& tour = build.tour();
};

TEST_F(frmOptionsTest, LoadShowsTheToursSettings) {
    build.setMyName(QStringLiteral("Visite"));
    build.setDescription(QStringLiteral("Ligne 1\r\nLigne 2"));
    frmOptions dialog(tour);

    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options"));
    auto* name = widget<QLineEdit>(dialog, "txtName");
    EXPECT_EQ(name->text(), QStringLiteral("Visite"));
    EXPECT_EQ(name->selectedText(), QStringLiteral("Visite"));
    auto* description = widget<QPlainTextEdit>(dialog, "TxtDescription");
    EXPECT_EQ(description->toPlainText(), QStringLiteral("Ligne 1\nLigne 2"));
    EXPECT_TRUE(description->textCursor().hasSelection());
    EXPECT_EQ(widget<QFrame>(dialog, "pictNoteColor")->palette().color(QPalette::Window),
              OleColor::toQColor(tour.NoteColor()));
    EXPECT_EQ(widget<QFrame>(dialog, "pictBkgdColor")->palette().color(QPalette::Window),
              OleColor::toQColor(tour.bkColor()));
}

struct SizeCase {
    int sizeX;
    int sizeY;
    const char* option;
};

class frmOptionsSizeTest : public frmOptionsTest, public ::testing::WithParamInterface<SizeCase> {};

// Each size selects its option on opening, shows its numbers, and comes back unchanged
// through OK.
TEST_P(frmOptionsSizeTest, SizeSelectsItsOptionAndSurvivesOk) {
    const SizeCase c = GetParam();
    build.setSizeX(qint16(c.sizeX));
    build.setSizeY(qint16(c.sizeY));
    {
        frmOptions dialog(tour);
        EXPECT_EQ(checkedSizeOption(dialog), QString::fromLatin1(c.option));
        EXPECT_EQ(widget<QLabel>(dialog, "LblHoriz")->text(), QString::number(c.sizeX));
        EXPECT_EQ(widget<QLabel>(dialog, "LblVert")->text(), QString::number(c.sizeY));
        const bool custom = QString::fromLatin1(c.option) == QStringLiteral("OptPerso");
        EXPECT_EQ(widget<SpinStepper>(dialog, "UpDnHoriz")->isHidden(), !custom);
        EXPECT_EQ(widget<SpinStepper>(dialog, "UpDnVert")->isHidden(), !custom);
        // The fields take the labels' place for a custom size.
        EXPECT_EQ(widget<QLabel>(dialog, "LblHoriz")->isHidden(), custom);
        EXPECT_EQ(widget<SpinStepper>(dialog, "UpDnHoriz")->value(), c.sizeX);
        EXPECT_EQ(widget<SpinStepper>(dialog, "UpDnVert")->value(), c.sizeY);
        click(dialog, "OKButton");
    }
    EXPECT_EQ(tour.SizeX(), c.sizeX);
    EXPECT_EQ(tour.SizeY(), c.sizeY);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, frmOptionsSizeTest,
    ::testing::Values(SizeCase{480, 360, "opt480"}, SizeCase{640, 480, "opt640"},
                      SizeCase{800, 600, "opt800"}, SizeCase{1280, 720, "opt1280"},
                      SizeCase{1366, 768, "opt1366"}, SizeCase{1920, 1080, "opt1920"},
                      SizeCase{480, 480, "OptPerso"}, SizeCase{1280, 800, "OptPerso"},
                      SizeCase{1000, 700, "OptPerso"}, SizeCase{100, 100, "OptPerso"}));

TEST_F(frmOptionsTest, CustomSizeComesBackAsCustomOnTheNextOpening) {
    {
        frmOptions dialog(tour, nullptr, QSize(1280, 1024));
        click(dialog, "OptPerso");
        EXPECT_FALSE(widget<SpinStepper>(dialog, "UpDnHoriz")->isHidden());
        // The labels keep the preset's numbers until the arrows move.
        EXPECT_EQ(widget<QLabel>(dialog, "LblHoriz")->text(), QStringLiteral("640"));
        widget<SpinStepper>(dialog, "UpDnHoriz")->setValue(1000);
        widget<SpinStepper>(dialog, "UpDnVert")->setValue(700);
        click(dialog, "OKButton");
    }
    ASSERT_EQ(tour.SizeX(), 1000);
    ASSERT_EQ(tour.SizeY(), 700);

    // Reopened on a smaller screen, the tour still keeps its size.
    frmOptions dialog(tour, nullptr, QSize(800, 600));
    EXPECT_EQ(checkedSizeOption(dialog), QStringLiteral("OptPerso"));
    EXPECT_FALSE(widget<SpinStepper>(dialog, "UpDnHoriz")->isHidden());
    EXPECT_EQ(widget<SpinStepper>(dialog, "UpDnHoriz")->value(), 1000);
    EXPECT_EQ(widget<SpinStepper>(dialog, "UpDnVert")->value(), 700);
    EXPECT_EQ(widget<QLabel>(dialog, "LblHoriz")->text(), QStringLiteral("1000"));
    EXPECT_EQ(widget<QLabel>(dialog, "LblVert")->text(), QStringLiteral("700"));
    click(dialog, "OKButton");
    EXPECT_EQ(tour.SizeX(), 1000);
    EXPECT_EQ(tour.SizeY(), 700);
}

TEST_F(frmOptionsTest, PresetClickShowsItsNumbersAndHidesTheArrows) {
    build.setSizeX(500);
    build.setSizeY(400);
    frmOptions dialog(tour);
    click(dialog, "opt800");
    EXPECT_EQ(widget<QLabel>(dialog, "LblHoriz")->text(), QStringLiteral("800"));
    EXPECT_EQ(widget<QLabel>(dialog, "LblVert")->text(), QStringLiteral("600"));
    EXPECT_TRUE(widget<SpinStepper>(dialog, "UpDnHoriz")->isHidden());
    EXPECT_TRUE(widget<SpinStepper>(dialog, "UpDnVert")->isHidden());
    click(dialog, "OKButton");
    EXPECT_EQ(tour.SizeX(), 800);
    EXPECT_EQ(tour.SizeY(), 600);
}

TEST_F(frmOptionsTest, NewPresetsComeAfterTheExistingOnes) {
    frmOptions dialog(tour);
    QStringList captions;
    for (const char* name :
         {"opt480", "opt640", "opt800", "opt1280", "opt1366", "opt1920", "OptPerso"})
        captions << widget<QRadioButton>(dialog, name)->text();
    EXPECT_EQ(captions, (QStringList{"&480x360", "&640x480", "&800x600", "&1280x720", "1&366x768",
                                     "1&920x1080", "Personnalisé"}));
}

// A preset wider than the screen is still the tour's size through OK; the fields of a
// custom size stop at the screen.
TEST_F(frmOptionsTest, NewPresetsSelectAndSurviveOkWhateverTheScreen) {
    const SizeCase presets[] = {
        {1280, 720, "opt1280"}, {1366, 768, "opt1366"}, {1920, 1080, "opt1920"}};
    for (const SizeCase& c : presets) {
        SCOPED_TRACE(c.option);
        const TourBuilder fresh;  // a new tour for each preset
        Tour& tour = fresh.tour();
        {
            frmOptions dialog(tour, nullptr, QSize(1366, 768));
            click(dialog, c.option);
            EXPECT_EQ(widget<QLabel>(dialog, "LblHoriz")->text(), QString::number(c.sizeX));
            EXPECT_EQ(widget<QLabel>(dialog, "LblVert")->text(), QString::number(c.sizeY));
            EXPECT_TRUE(widget<SpinStepper>(dialog, "UpDnHoriz")->isHidden());
            click(dialog, "OKButton");
        }
        EXPECT_EQ(tour.SizeX(), c.sizeX);
        EXPECT_EQ(tour.SizeY(), c.sizeY);
        frmOptions reopened(tour, nullptr, QSize(1366, 768));
        EXPECT_EQ(checkedSizeOption(reopened), QString::fromLatin1(c.option));
    }
    frmOptions dialog(tour, nullptr, QSize(1024, 768));
    click(dialog, "opt1920");
    click(dialog, "OptPerso");
    EXPECT_EQ(widget<SpinStepper>(dialog, "UpDnHoriz")->value(), 1024);
    EXPECT_EQ(widget<SpinStepper>(dialog, "UpDnVert")->value(), 768);
    click(dialog, "OKButton");
    EXPECT_EQ(tour.SizeX(), 1024);
    EXPECT_EQ(tour.SizeY(), 768);
}

TEST_F(frmOptionsTest, TypedSizeIsTakenWithinItsLimits) {
    const struct {
        const char* typed;
        int taken;
    } cases[] = {
        {"1000", 1000},                  // within the limits
        {"1366", 1280},                  // beyond the screen: the screen's width
        {"99999", 1280}, {"42", 100},    // below the smallest size
        {"0", 100},      {"12a0", 120},  // letters are refused as they are typed
        {"", 640},                       // an emptied field keeps its value
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const TourBuilder fresh;  // a new tour for each size typed
        Tour& tour = fresh.tour();
        {
            frmOptions dialog(tour, nullptr, QSize(1280, 1024));
            dialog.show();
            click(dialog, "OptPerso");
            auto* horizontal = widget<SpinStepper>(dialog, "UpDnHoriz");
            horizontal->setFocus();
            horizontal->selectAll();
            QTest::keyClick(horizontal, Qt::Key_Backspace);
            QTest::keyClicks(horizontal, QString::fromLatin1(c.typed));
            click(dialog, "OKButton");
        }
        EXPECT_EQ(tour.SizeX(), c.taken);
        EXPECT_EQ(tour.SizeY(), 480);
    }
}

TEST_F(frmOptionsTest, EnterAfterTypingASizeConfirmsTheDialogWithIt) {
    frmOptions dialog(tour, nullptr, QSize(1920, 1080));
    dialog.show();
    click(dialog, "OptPerso");
    auto* vertical = widget<SpinStepper>(dialog, "UpDnVert");
    vertical->setFocus();
    vertical->selectAll();
    QTest::keyClicks(vertical, QStringLiteral("800"));
    QTest::keyClick(vertical, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(tour.SizeY(), 800);
    EXPECT_EQ(widget<QLabel>(dialog, "LblVert")->text(), QStringLiteral("800"));
    // Typing is no run of arrow changes: the next press steps by 1.
    EXPECT_EQ(vertical->singleStep(), 1);
}

TEST_F(frmOptionsTest, ArrowsReachTheScreensSizeFromOneHundred) {
    frmOptions dialog(tour, nullptr, QSize(1280, 1024));
    auto* horizontal = widget<SpinStepper>(dialog, "UpDnHoriz");
    auto* vertical = widget<SpinStepper>(dialog, "UpDnVert");
    EXPECT_EQ(horizontal->minimum(), 100);
    EXPECT_EQ(vertical->minimum(), 100);
    EXPECT_EQ(horizontal->maximum(), 1280);
    EXPECT_EQ(vertical->maximum(), 1024);
}

TEST_F(frmOptionsTest, TourWithSlidesKeepsItsSizeGreyedOut) {
    for (const QSize size : {QSize(800, 600), QSize(1000, 700)}) {
        SCOPED_TRACE(size.width());
        TourBuilder fresh;  // a new tour for each size
        Tour& tour = fresh.tour();
        fresh.slide(fresh.addSlide(QStringLiteral("1"))).Init();  // which freezes its size
        fresh.setSizeX(qint16(size.width()));
        fresh.setSizeY(qint16(size.height()));
        frmOptions dialog(tour);
        for (const char* name :
             {"opt480", "opt640", "opt800", "opt1280", "opt1366", "opt1920", "OptPerso"})
            EXPECT_FALSE(widget<QRadioButton>(dialog, name)->isEnabled()) << name;
        EXPECT_FALSE(widget<SpinStepper>(dialog, "UpDnHoriz")->isEnabled());
        EXPECT_FALSE(widget<SpinStepper>(dialog, "UpDnVert")->isEnabled());
        click(dialog, "OKButton");
        EXPECT_EQ(tour.SizeX(), size.width());
        EXPECT_EQ(tour.SizeY(), size.height());
    }
}

// Where a press lands on an arrow of the control.
QPoint arrowPoint(SpinStepper* spin, QStyle::SubControl arrow) {
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.rect = spin->rect();
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    option.buttonSymbols = spin->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    option.frame = spin->hasFrame();
    return spin->style()->subControlRect(QStyle::CC_SpinBox, &option, arrow, spin).center();
}

TEST_F(frmOptionsTest, HeldArrowStepsByOneForTenChangesThenByTenAndAPressStartsOver) {
    build.setSizeX(300);
    build.setSizeY(300);
    frmOptions dialog(tour);
    dialog.show();
    auto* horizontal = widget<SpinStepper>(dialog, "UpDnHoriz");
    auto* vertical = widget<SpinStepper>(dialog, "UpDnVert");
    auto* label = widget<QLabel>(dialog, "LblHoriz");

    // The press gives the first change; holding the arrow repeats the step.
    QTest::mousePress(horizontal, Qt::LeftButton, {}, arrowPoint(horizontal, QStyle::SC_SpinBoxUp));
    QList<int> values{horizontal->value()};
    for (int i = 0; i < 12; ++i) {
        horizontal->stepBy(1);
        values << horizontal->value();
    }
    QTest::mouseRelease(horizontal, Qt::LeftButton, {},
                        arrowPoint(horizontal, QStyle::SC_SpinBoxUp));
    EXPECT_EQ(values,
              (QList<int>{301, 302, 303, 304, 305, 306, 307, 308, 309, 310, 320, 330, 340}));
    EXPECT_EQ(label->text(), QStringLiteral("340"));

    // The counter is shared, but a press on either control starts a new run of steps of 1.
    QTest::mousePress(vertical, Qt::LeftButton, {}, arrowPoint(vertical, QStyle::SC_SpinBoxDown));
    QTest::mouseRelease(vertical, Qt::LeftButton, {}, arrowPoint(vertical, QStyle::SC_SpinBoxDown));
    EXPECT_EQ(vertical->value(), 299);
    EXPECT_EQ(widget<QLabel>(dialog, "LblVert")->text(), QStringLiteral("299"));
    QTest::mousePress(horizontal, Qt::LeftButton, {}, arrowPoint(horizontal, QStyle::SC_SpinBoxUp));
    QTest::mouseRelease(horizontal, Qt::LeftButton, {},
                        arrowPoint(horizontal, QStyle::SC_SpinBoxUp));
    EXPECT_EQ(horizontal->value(), 341);

    // An arrow key starts a run too.
    for (int i = 0; i < 12; ++i) horizontal->stepBy(1);
    QTest::keyClick(horizontal, Qt::Key_Down);
    EXPECT_EQ(horizontal->value(), 341 + 9 + 3 * 10 - 1);

    click(dialog, "OKButton");
    EXPECT_EQ(tour.SizeX(), 341 + 9 + 3 * 10 - 1);
    EXPECT_EQ(tour.SizeY(), 299);
}

TEST_F(frmOptionsTest, OkWritesNameAndDescriptionWithQuotesTurnedIntoApostrophes) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"Cliquez sur \"Fichier\" puis \"Ouvrir\"", "Cliquez sur 'Fichier' puis 'Ouvrir'"},
        {"\"", "'"},
        {"Sans guillemets, l'apostrophe reste", "Sans guillemets, l'apostrophe reste"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        frmOptions dialog(tour);
        widget<QLineEdit>(dialog, "txtName")->setText(QStringLiteral("Tour \"A\""));
        widget<QPlainTextEdit>(dialog, "TxtDescription")->setPlainText(QString::fromUtf8(c.typed));
        click(dialog, "OKButton");
        EXPECT_EQ(tour.description(), QString::fromUtf8(c.stored));
        // Only the description goes into the script between quotes.
        EXPECT_EQ(tour.myName(), QStringLiteral("Tour \"A\""));
    }
}

TEST_F(frmOptionsTest, OkWithoutChangeMarksTheTourModifiedAndKeepsEverySetting) {
    build.setDefFont(
        StdFont{QStringLiteral("DejaVu Sans"), 120000, false, true, false, true, 2, 400, {}});
    const StdFont font = tour.defFont();
    const QString name = tour.myName();
    const QString description = tour.description();
    ASSERT_FALSE(tour.dirty());
    {
        frmOptions dialog(tour);
        click(dialog, "OKButton");
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_TRUE(tour.dirty());
    EXPECT_EQ(tour.myName(), name);
    EXPECT_EQ(tour.description(), description);
    EXPECT_EQ(tour.SizeX(), 640);
    EXPECT_EQ(tour.SizeY(), 480);
    EXPECT_EQ(tour.NoteColor(), 0x7FFFFF);
    EXPECT_EQ(tour.BalloonColor(), 0x80FF80);
    EXPECT_EQ(tour.bkColor(), 0xFFFF80);
    EXPECT_EQ(tour.defFont(), font);
}

TEST_F(frmOptionsTest, CancelEscAndCloseChangeNothing) {
    const StdFont font = tour.defFont();
    for (const auto& leave : std::vector<std::function<void(frmOptions&)>>{
             [](frmOptions& d) { click(d, "CancelButton"); },
             [](frmOptions& d) { QTest::keyClick(&d, Qt::Key_Escape); },
             [](frmOptions& d) { d.close(); }}) {
        TestDialogs dialogs;
        dialogs.chooseColor(0x0000FF);
        dialogs.chooseFont({QStringLiteral("DejaVu Serif"), 14, true, false, false, 0});
        frmOptions dialog(tour);
        dialog.show();
        widget<QLineEdit>(dialog, "txtName")->setText(QStringLiteral("Autre"));
        widget<QPlainTextEdit>(dialog, "TxtDescription")->setPlainText(QStringLiteral("Autre"));
        click(dialog, "opt800");
        click(dialog, "cmdNoteColor");
        click(dialog, "cmdFont");
        click(dialog, "chkAChaqueClic");
        click(dialog, "chkTexteAuto");
        leave(dialog);
        EXPECT_FALSE(ProgramSettings::open().contains(QStringLiteral("Capture/AChaqueClic")));
        EXPECT_FALSE(ProgramSettings::open().contains(QStringLiteral("Capture/TexteAuto")));
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(tour.myName(), QStringLiteral("Nouveau Tour"));
        EXPECT_EQ(tour.description(), QStringLiteral("Description du tour"));
        EXPECT_EQ(tour.SizeX(), 640);
        EXPECT_EQ(tour.NoteColor(), 0x7FFFFF);
        EXPECT_EQ(tour.defFont(), font);
        EXPECT_TRUE(tour.rtfDefEmptyText().isEmpty());
        EXPECT_FALSE(tour.dirty());
    }
}

// The program's capture choices: shown as the settings hold them (both defaults when
// there is none), written back by OK as "true" or "false".
TEST_F(frmOptionsTest, CaptureCheckBoxesShowAndWriteTheProgramsSettings) {
    const struct {
        const char* stored;  // AChaqueClic and TexteAuto, or nothing
        bool onEachClick;
        bool stepText;
    } cases[] = {{nullptr, false, true}, {"true false", true, false}, {"false true", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "nothing stored");
        ProgramSettings::open().remove(QStringLiteral("Capture"));
        if (c.stored) {
            const QStringList values = QString::fromLatin1(c.stored).split(u' ');
            ProgramSettings::open().setValue(QStringLiteral("Capture/AChaqueClic"), values[0]);
            ProgramSettings::open().setValue(QStringLiteral("Capture/TexteAuto"), values[1]);
        }
        frmOptions dialog(tour);
        auto* onEachClick = widget<QCheckBox>(dialog, "chkAChaqueClic");
        auto* stepText = widget<QCheckBox>(dialog, "chkTexteAuto");
        EXPECT_EQ(onEachClick->text(), QStringLiteral("Capturer à chaque clic"));
        EXPECT_EQ(stepText->text(), QStringLiteral("Proposer le texte de l'étape"));
        EXPECT_EQ(onEachClick->isChecked(), c.onEachClick);
        EXPECT_EQ(stepText->isChecked(), c.stepText);
        onEachClick->click();
        stepText->click();
        click(dialog, "OKButton");
        const auto stored = [](const char* key) {
            return ProgramSettings::open().value(QString::fromLatin1(key)).toString();
        };
        EXPECT_EQ(stored("Capture/AChaqueClic"), c.onEachClick ? "false" : "true");
        EXPECT_EQ(stored("Capture/TexteAuto"), c.stepText ? "false" : "true");
    }
}

TEST_F(frmOptionsTest, StepTextIsGreyedWithAReasonWhileAccessibilityDoesNotAnswer) {
    frmOptions dialog(tour);
    auto* stepText = widget<QCheckBox>(dialog, "chkTexteAuto");
    EXPECT_TRUE(stepText->isEnabled());
    EXPECT_TRUE(stepText->toolTip().isEmpty());
    dialog.setStepTextAvailable(false);
    EXPECT_FALSE(stepText->isEnabled());
    EXPECT_EQ(stepText->toolTip(),
              QStringLiteral("L'accessibilité du bureau ne répond pas : aucun texte ne peut "
                             "être proposé."));
    EXPECT_TRUE(stepText->isChecked());  // the choice itself stays
    dialog.setStepTextAvailable(true);
    EXPECT_TRUE(stepText->isEnabled());
    EXPECT_TRUE(stepText->toolTip().isEmpty());
}

// The capture key is chosen by pressing it: keys that type nothing qualify, alone; one
// another program holds, or that this keyboard lacks, is told at once and not taken.
TEST_F(frmOptionsTest, TheCaptureKeyIsTheNextKeyPressedAndOneHeldElsewhereIsTold) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::optional<CaptureKey::Registration> answer;  // none: no desktop to try it on
        QString saved;
        bool told;
    };
    const Case cases[] = {
        {Qt::Key_F12, Qt::NoModifier, CaptureKey::Registration::Held, "F12", false},
        {Qt::Key_Pause, Qt::NoModifier, std::nullopt, "Pause", false},
        {Qt::Key_ScrollLock, Qt::NoModifier, CaptureKey::Registration::Held, "Scroll_Lock", false},
        {Qt::Key_A, Qt::NoModifier, CaptureKey::Registration::Held, "Print", false},
        {Qt::Key_F5, Qt::ControlModifier, CaptureKey::Registration::Held, "Print", false},
        {Qt::Key_F9, Qt::NoModifier, CaptureKey::Registration::Taken, "Print", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.toStdString());
        ProgramSettings::open().remove(QStringLiteral("Capture"));
        ScriptedMessageBoxes boxes;
        if (c.told) boxes.push(MessageBoxes::Answer::Ok);
        frmOptions dialog(tour);
        dialog.setPlatformSource([&]() -> std::unique_ptr<CapturePlatform> {
            if (!c.answer) return nullptr;
            auto platform = NullCapturePlatform::create();
            static_cast<NullCaptureKey&>(platform->key())
                .setTaken(*c.answer == CaptureKey::Registration::Taken);
            return platform;
        });
        auto* field = widget<QLineEdit>(dialog, "txtCaptureKey");
        EXPECT_EQ(field->text(), QStringLiteral("Print"));
        QTest::keyClick(field, c.key, c.modifiers);
        EXPECT_EQ(field->text(), c.saved);
        click(dialog, "OKButton");
        EXPECT_EQ(CaptureKeySetting::keyName(), c.saved);
        ASSERT_EQ(boxes.shown().size(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_EQ(boxes.shown()[0].text,
                      QStringLiteral("La touche « F9 » est déjà prise par un autre programme : "
                                     "choisissez-en une autre."));
        }
    }
}

TEST_F(frmOptionsTest, ColourButtonsSetTheirOwnColourAndCancelKeepsIt) {
    TestDialogs dialogs;
    dialogs.chooseColor(0x112233);
    dialogs.cancel();
    dialogs.chooseColor(0x445566);
    {
        frmOptions dialog(tour);
        click(dialog, "cmdNoteColor");
        click(dialog, "cmdBallColor");
        click(dialog, "cmdBkgColor");
        EXPECT_EQ(widget<QFrame>(dialog, "pictNoteColor")->palette().color(QPalette::Window),
                  OleColor::toQColor(0x112233));
        ASSERT_EQ(dialogs.asked().size(), 3);
        for (const auto& shown : dialogs.asked()) {
            EXPECT_EQ(shown.kind, ScriptedDialogs::Kind::Color);
        }
        // Each dialog opens on the colour its swatch shows.
        EXPECT_EQ(dialogs.asked()[1].color, 0x80FF80);
        click(dialog, "OKButton");
    }
    EXPECT_EQ(tour.NoteColor(), 0x112233);
    EXPECT_EQ(tour.BalloonColor(), 0x80FF80);
    EXPECT_EQ(tour.bkColor(), 0x445566);
}

// The first character's format of the text new annotations start from.
QTextCharFormat emptyTextFormat(const QString& rtf, QString* text) {
    QTextDocument document;
    RtfReader::read(rtf, &document);
    *text = document.toPlainText();
    QTextCursor cursor(&document);
    cursor.movePosition(QTextCursor::NextCharacter);
    return cursor.charFormat();
}

TEST_F(frmOptionsTest, OkStoresOneSpaceInTheDefaultFontAsTheEmptyText) {
    build.setDefFont(
        StdFont{QStringLiteral("DejaVu Sans"), 100000, false, false, false, false, 0, 400, {}});
    {
        frmOptions dialog(tour);
        click(dialog, "OKButton");
    }
    QString text;
    const QTextCharFormat format = emptyTextFormat(tour.rtfDefEmptyText(), &text);
    EXPECT_EQ(text, QStringLiteral(" "));
    EXPECT_EQ(format.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(format.fontPointSize(), 10.0);
    EXPECT_NE(format.fontWeight(), QFont::Bold);
}

TEST_F(frmOptionsTest, ChosenFontBecomesTheDefaultFontAndTheEmptyTextsFont) {
    build.setDefFont(
        StdFont{QStringLiteral("DejaVu Sans"), 100000, false, false, false, false, 0, 400, {}});
    TestDialogs dialogs;
    dialogs.chooseFont({QStringLiteral("DejaVu Serif"), 12, true, true, false, 0x0000FF});
    {
        frmOptions dialog(tour);
        click(dialog, "cmdFont");
        ASSERT_EQ(dialogs.asked().size(), 1);
        const auto& shown = dialogs.asked().first().font;
        EXPECT_EQ(shown.name, QStringLiteral("DejaVu Sans"));
        EXPECT_DOUBLE_EQ(shown.size, 10.0);
        EXPECT_FALSE(shown.bold);
        click(dialog, "OKButton");
    }
    const StdFont font = tour.defFont();
    EXPECT_EQ(font.name, QStringLiteral("DejaVu Serif"));
    EXPECT_DOUBLE_EQ(font.pointSize(), 12.0);
    EXPECT_TRUE(font.bold);
    EXPECT_EQ(font.weight, 700);
    EXPECT_TRUE(font.italic);
    EXPECT_FALSE(font.underline);

    QString text;
    const QTextCharFormat format = emptyTextFormat(tour.rtfDefEmptyText(), &text);
    EXPECT_EQ(text, QStringLiteral(" "));
    EXPECT_EQ(format.fontFamilies().toStringList().value(0), QStringLiteral("DejaVu Serif"));
    EXPECT_DOUBLE_EQ(format.fontPointSize(), 12.0);
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_TRUE(format.fontItalic());
    EXPECT_EQ(format.foreground().color(), OleColor::toQColor(0x0000FF));
}

TEST_F(frmOptionsTest, CancelledFontDialogKeepsTheOldDefaultFont) {
    const StdFont original{
        QStringLiteral("DejaVu Sans"), 82500, false, false, true, false, 1, 400, {}};
    build.setDefFont(original);
    TestDialogs dialogs;
    dialogs.chooseColor(0x010203);
    dialogs.cancel();
    {
        frmOptions dialog(tour);
        // A colour dialog first: the shared component still reports Cancel as Cancel.
        click(dialog, "cmdBkgColor");
        click(dialog, "cmdFont");
        click(dialog, "OKButton");
    }
    EXPECT_EQ(tour.defFont(), original);
    EXPECT_TRUE(dialogs.scriptUsedUp());
}

}  // namespace

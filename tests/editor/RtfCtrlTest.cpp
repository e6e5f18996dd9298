#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include "common/TestDialogs.h"
#include "common/WidgetInput.h"
#include "editor/RtfCtrl.h"
#include "editor/SelectionFormat.h"
#include "imaging/OleColor.h"
#include "richtext/RtfReader.h"

namespace {

using namespace WidgetInput;

using FontChoice = Dialogs::FontChoice;

QTextCharFormat boldFormat() {
    QTextCharFormat f;
    f.setFontWeight(QFont::Bold);
    return f;
}

class RtfCtrlTest : public ::testing::Test {
  protected:
    void SetUp() override { editor.resize(200, 80); }

    // Puts runs of text into the editor, each with its own format, without going
    // through RTF.
    void fill(const QList<std::pair<QString, QTextCharFormat>>& runs) {
        QSignalBlocker quiet(&editor);
        editor.clear();
        QTextCursor cursor(editor.document());
        for (const auto& [text, format] : runs) cursor.insertText(text, format);
    }

    void select(int start, int end) {
        QTextCursor cursor(editor.document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        editor.setTextCursor(cursor);
    }

    // Shows the window with the keyboard in `host`, which holds "abc" put in without a
    // signal; false when the window never became active.
    static bool showFocusedWithText(QWidget& window, RtfCtrl& host) {
        window.show();
        window.activateWindow();
        host.setFocus();
        if (!QTest::qWaitForWindowActive(&window)) return false;
        QSignalBlocker quiet(&host);
        QTextCursor(host.document()).insertText(QStringLiteral("abc"));
        return true;
    }

    QTextCharFormat formatAt(int position) const {
        QTextCursor cursor(editor.document());
        cursor.setPosition(position + 1);
        return cursor.charFormat();
    }

    std::unique_ptr<QMenu> menu() { return std::unique_ptr<QMenu>(editor.buildContextMenu()); }

    static QAction* action(QMenu& menu, const char* name) {
        QAction* found = menu.findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    bool contextMenuOpens() {
        const QPoint at(5, 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, editor.viewport()->mapToGlobal(at));
        return opensPopup([&] { QApplication::sendEvent(editor.viewport(), &event); });
    }

    RtfCtrl editor;
};

// ---- content in and out ----------------------------------------------------------------

TEST_F(RtfCtrlTest, LoadingATextIsNotAnEditAndCannotBeUndone) {
    QSignalSpy changed(&editor, &RtfCtrl::RTFChanged);
    const QString loaded = QStringLiteral(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Bonjour "
        "{\\b le} monde\\par}");
    editor.setRtfText(loaded);
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(editor.Text(), QStringLiteral("Bonjour le monde"));
    EXPECT_EQ(RtfReader::plainText(editor.rtfText()), editor.Text());
    EXPECT_EQ(editor.property("rtfText").toString(), editor.rtfText());
    EXPECT_EQ(editor.knownRtf(), loaded);

    // Ctrl+Z in the text undoes only what the author typed, never the load.
    editor.setFocus();
    editor.moveCursor(QTextCursor::End);
    QTest::keyClicks(&editor, QStringLiteral("!"));
    ASSERT_EQ(changed.size(), 1);
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.Text(), QStringLiteral("Bonjour le monde"));
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.Text(), QStringLiteral("Bonjour le monde"));
    EXPECT_FALSE(editor.document()->isUndoAvailable());
}

TEST_F(RtfCtrlTest, EveryEditByTheAuthorRaisesRtfChangedWithTheWholeText) {
    editor.setRtfText(QStringLiteral("{\\rtf1 ab}"));
    editor.moveCursor(QTextCursor::End);
    QSignalSpy changed(&editor, &RtfCtrl::RTFChanged);
    QTest::keyClicks(&editor, QStringLiteral("cd"));
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(RtfReader::plainText(changed.last().at(0).toString()), QStringLiteral("abcd"));
    // A change of format alone must reach the document too.
    select(0, 2);
    QTest::keyClick(&editor, Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(changed.size(), 3);
    QTextDocument reread;
    RtfReader::read(changed.last().at(0).toString(), &reread);
    QTextCursor first(&reread);
    first.setPosition(1);
    EXPECT_EQ(first.charFormat().fontWeight(), QFont::Bold);
}

// ---- toggles ----------------------------------------------------------------------------

struct Toggle {
    const char* name;
    Qt::Key key;
    const char* menuItem;
    std::function<void(QTextCharFormat&)> set;
    std::function<bool(const QTextCharFormat&)> isOn;
};

class RtfCtrlToggleTest : public RtfCtrlTest, public ::testing::WithParamInterface<Toggle> {};

TEST_P(RtfCtrlToggleTest, PartlySetBecomesAllSetThenAllSetBecomesUnset) {
    const Toggle& toggle = GetParam();
    QTextCharFormat on;
    toggle.set(on);
    fill({{"abc", {}}, {"def", on}, {"ghi", {}}});
    select(1, 6);  // "bcdef": partly formatted

    QTest::keyClick(&editor, toggle.key, Qt::ControlModifier);
    for (int i = 1; i < 6; ++i) EXPECT_TRUE(toggle.isOn(formatAt(i))) << "char " << i;
    EXPECT_FALSE(toggle.isOn(formatAt(0)));
    EXPECT_TRUE(toggle.isOn(formatAt(3)));
    EXPECT_FALSE(toggle.isOn(formatAt(6)));
    // The selection survives the toggle, so the menu item now finds it all set.
    action(*menu(), toggle.menuItem)->trigger();
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(toggle.isOn(formatAt(i))) << "char " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, RtfCtrlToggleTest,
    ::testing::Values(Toggle{
                          "Bold", Qt::Key_G, "mnuTextBold",
                          [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); },
                          [](const QTextCharFormat& f) { return f.fontWeight() > QFont::Medium; }},
                      Toggle{"Italic", Qt::Key_I, "mnuTextItalic",
                             [](QTextCharFormat& f) { f.setFontItalic(true); },
                             [](const QTextCharFormat& f) { return f.fontItalic(); }},
                      Toggle{"Underline", Qt::Key_U, "mnuTextUnderline",
                             [](QTextCharFormat& f) { f.setFontUnderline(true); },
                             [](const QTextCharFormat& f) { return f.fontUnderline(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RtfCtrlTest, ToggleWithoutSelectionSetsTheFormatOfWhatIsTypedNext) {
    fill({{"abc", {}}});
    select(3, 3);
    QTest::keyClick(&editor, Qt::Key_G, Qt::ControlModifier);
    QTest::keyClicks(&editor, QStringLiteral("d"));
    EXPECT_FALSE(formatAt(2).fontWeight() > QFont::Medium);
    EXPECT_EQ(formatAt(3).fontWeight(), QFont::Bold);
}

// ---- context menu -----------------------------------------------------------------------

TEST_F(RtfCtrlTest, MenuChecksOnlyAttributesTrueOverTheWholeSelection) {
    QTextCharFormat boldItalic = boldFormat();
    boldItalic.setFontItalic(true);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    fill({{"ab", boldItalic}, {"cd", italic}});

    struct Case {
        int start, end;
        bool bold, italic;
    };
    for (const Case& c : {Case{0, 2, true, true}, Case{0, 4, false, true}, Case{2, 4, false, true},
                          Case{1, 3, false, true}}) {
        select(c.start, c.end);
        auto m = menu();
        EXPECT_EQ(action(*m, "mnuTextBold")->isChecked(), c.bold) << c.start << "-" << c.end;
        EXPECT_EQ(action(*m, "mnuTextItalic")->isChecked(), c.italic) << c.start << "-" << c.end;
        EXPECT_FALSE(action(*m, "mnuTextUnderline")->isChecked());
    }
}

TEST_F(RtfCtrlTest, MenuChecksTheSelectionsAlignmentAndNoneWhenMixed) {
    fill({{"un", {}}});
    QTextCursor cursor(editor.document());
    cursor.movePosition(QTextCursor::End);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    cursor.insertBlock(centred);
    cursor.insertText(QStringLiteral("deux"));
    const int second = editor.document()->lastBlock().position();

    const auto checked = [&] {
        auto m = menu();
        QStringList names;
        for (const char* n : {"mnuTextAlignLeft", "mnuTextAlignCenter", "mnuTextAlignRight"})
            if (action(*m, n)->isChecked()) names << QString::fromLatin1(n);
        return names;
    };
    select(0, 1);
    EXPECT_EQ(checked(), QStringList{"mnuTextAlignLeft"});
    select(second, second + 2);
    EXPECT_EQ(checked(), QStringList{"mnuTextAlignCenter"});
    select(1, second + 1);
    EXPECT_EQ(checked(), QStringList{});

    // The items act on every selected paragraph.
    action(*menu(), "mnuTextAlignRight")->trigger();
    EXPECT_EQ(
        SelectionFormat::alignmentOf(editor.document()->firstBlock().blockFormat().alignment()),
        SelectionFormat::Right);
    EXPECT_EQ(
        SelectionFormat::alignmentOf(editor.document()->lastBlock().blockFormat().alignment()),
        SelectionFormat::Right);
    EXPECT_EQ(checked(), QStringList{"mnuTextAlignRight"});
}

TEST_F(RtfCtrlTest, MenuCarriesTheCaptionsAndShortcutsTheAuthorSees) {
    auto m = menu();
    EXPECT_EQ(action(*m, "mnuTextBold")->text(), QStringLiteral("Gras\tCtrl+G"));
    EXPECT_EQ(action(*m, "mnuTextItalic")->text(), QStringLiteral("Italique\tCtrl+I"));
    EXPECT_EQ(action(*m, "mnuTextUnderline")->text(), QStringLiteral("Souligné\tCtrl+U"));
    EXPECT_EQ(action(*m, "mnuTextAlign")->text(), QStringLiteral("Alignement"));
    EXPECT_EQ(action(*m, "mnuTextAlignLeft")->text(), QStringLiteral("Gauche"));
    EXPECT_EQ(action(*m, "mnuTextAlignCenter")->text(), QStringLiteral("Centré"));
    EXPECT_EQ(action(*m, "mnuTextAlignRight")->text(), QStringLiteral("Droite"));
    EXPECT_TRUE(action(*m, "mnuSep0")->isSeparator());
    EXPECT_EQ(action(*m, "mnuFont")->text(), QStringLiteral("Police..."));
    EXPECT_EQ(action(*m, "mnuDefFont")->text(), QStringLiteral("Police par défaut"));
}

// ---- design and execution modes ---------------------------------------------------------

TEST_F(RtfCtrlTest, ExecutionModeDiscardsTypingButKeepsTheShortcuts) {
    fill({{"texte", {}}});
    editor.setDesignMode(false);
    select(0, 0);
    QSignalSpy changed(&editor, &RtfCtrl::RTFChanged);

    QTest::keyClicks(&editor, QStringLiteral("xyz"));
    QTest::keyClick(&editor, Qt::Key_Delete);
    QTest::keyClick(&editor, Qt::Key_Return);
    QTest::keyClick(&editor, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(editor.Text(), QStringLiteral("texte"));
    EXPECT_EQ(changed.size(), 0);

    QTest::keyClick(&editor, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor.textCursor().selectionStart(), 0);
    EXPECT_EQ(editor.textCursor().selectionEnd(), 5);
    QTest::keyClick(&editor, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(formatAt(2).fontWeight(), QFont::Bold);
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(editor.Text(), QStringLiteral("texte"));

    editor.setDesignMode(true);
    select(5, 5);
    QTest::keyClicks(&editor, QStringLiteral("s"));
    EXPECT_EQ(editor.Text(), QStringLiteral("textes"));
}

// An empty text is one space in its font; the space gives way to what comes in, and to
// nothing else. (Typing, pasting and input methods are tried on real balloons and notes
// in the main window's tests.)
TEST_F(RtfCtrlTest, OnlyTheLoneSpaceOfAnEmptyTextGivesWayToWhatComesIn) {
    QTextCharFormat serif;
    serif.setFontFamilies({QStringLiteral("Serif")});
    serif.setFontPointSize(17);
    const struct {
        const char* what;
        QString before;
        std::function<void(RtfCtrl&)> act;
        QString after;
    } cases[] = {
        {"a dropped text", " ",
         [](RtfCtrl& e) {
             QMimeData data;
             data.setText(QStringLiteral("glissé"));
             // Qt delivers a drop to the widget that took the drag's entry.
             QDragEnterEvent enter({2, 2}, Qt::CopyAction, &data, Qt::LeftButton, {});
             QApplication::sendEvent(e.viewport(), &enter);
             QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, {});
             QApplication::sendEvent(e.viewport(), &drop);
         },
         "glissé"},
        {"an arrow key moves the caret only", " ",
         [](RtfCtrl& e) { QTest::keyClick(&e, Qt::Key_Right); }, " "},
        {"a text that starts with a space", " a",
         [](RtfCtrl& e) { QTest::keyClicks(&e, QStringLiteral("b")); }, " ab"},
        {"two spaces", "  ", [](RtfCtrl& e) { QTest::keyClicks(&e, QStringLiteral("b")); }, "  b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fill({{c.before, serif}});
        select(int(c.before.size()), int(c.before.size()));
        c.act(editor);
        EXPECT_EQ(editor.Text(), c.after);
        EXPECT_EQ(formatAt(1).fontPointSize(), 17) << "in the font the text had";
    }
}

TEST_F(RtfCtrlTest, ContextMenuOpensInDesignModeOnly) {
    editor.show();
    fill({{"texte", {}}});
    EXPECT_TRUE(contextMenuOpens());
    editor.setDesignMode(false);
    EXPECT_FALSE(contextMenuOpens());
}

TEST_F(RtfCtrlTest, LosingTheFocusDropsTheSelectionAndShowsTheFirstLine) {
    fill({{QString("ligne\n").repeated(40), {}}});
    editor.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    editor.show();
    select(100, 120);
    editor.verticalScrollBar()->setValue(editor.verticalScrollBar()->maximum());
    ASSERT_GT(editor.verticalScrollBar()->value(), 0);

    // A popup (the editor's own menu) leaves the selection to act on.
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(&editor, &popup);
    EXPECT_TRUE(editor.textCursor().hasSelection());

    QFocusEvent away(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&editor, &away);
    EXPECT_FALSE(editor.textCursor().hasSelection());
    EXPECT_EQ(editor.textCursor().position(), 0);
    EXPECT_EQ(editor.verticalScrollBar()->value(), 0);
}

TEST_F(RtfCtrlTest, ShortcutsBeatAWindowShortcutOnTheSameKeys) {
    QWidget window;
    auto* host = new RtfCtrl(&window);
    auto* print = new QAction(&window);
    print->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    window.addAction(print);
    QSignalSpy stolen(print, &QAction::triggered);
    ASSERT_TRUE(showFocusedWithText(window, *host));

    host->selectAll();
    QTest::keyClick(host, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(stolen.size(), 0);
    EXPECT_EQ(SelectionFormat(host->textCursor()).bold(), true);
}

// ---- fonts ------------------------------------------------------------------------------

TEST_F(RtfCtrlTest, CtrlShiftPAppliesTheToursDefaultFontAndKeepsTheColour) {
    StdFont tourFont;
    tourFont.name = QStringLiteral("Courier New");
    tourFont.setPointSize(14);
    tourFont.bold = true;
    tourFont.underline = true;
    editor.setDefaultFontSource([&] { return tourFont; });
    QTextCharFormat red;
    red.setForeground(QColor(200, 0, 0));
    red.setFontItalic(true);
    fill({{"abc", red}, {"def", {}}});
    select(0, 3);

    QTest::keyClick(&editor, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    const QTextCharFormat f = formatAt(1);
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 14.0);
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_FALSE(f.fontItalic());
    EXPECT_TRUE(f.fontUnderline());
    EXPECT_EQ(f.foreground().color(), QColor(200, 0, 0));
    EXPECT_FALSE(formatAt(4).fontUnderline());
}

TEST_F(RtfCtrlTest, CtrlPOpensTheFontDialogPresetFromTheSelectionAndAppliesTheChoice) {
    QTextCharFormat preset;
    preset.setFontFamilies({QStringLiteral("Arial")});
    preset.setFontPointSize(12);
    preset.setFontItalic(true);
    preset.setForeground(QColor(0x11, 0x22, 0x33));
    fill({{"abc", preset}, {"def", {}}});
    select(0, 3);

    TestDialogs dialogs;
    dialogs.chooseFont(FontChoice{"Times", 20, true, false, true, 0x00FF0000});
    QTest::keyClick(&editor, Qt::Key_P, Qt::ControlModifier);

    ASSERT_EQ(dialogs.asked().size(), 1);
    const auto& shown = dialogs.asked().first().font;
    EXPECT_EQ(shown.name, QStringLiteral("Arial"));
    EXPECT_DOUBLE_EQ(shown.size, 12.0);
    EXPECT_FALSE(shown.bold);
    EXPECT_TRUE(shown.italic);
    EXPECT_FALSE(shown.underline);
    EXPECT_EQ(shown.color, 0x00332211);

    const QTextCharFormat f = formatAt(1);
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{"Times"});
    EXPECT_DOUBLE_EQ(f.fontPointSize(), 20.0);
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_FALSE(f.fontItalic());
    EXPECT_TRUE(f.fontUnderline());
    EXPECT_EQ(f.foreground().color(), QColor(0, 0, 255));  // 0x00FF0000 is blue
    EXPECT_FALSE(formatAt(4).fontUnderline());
}

TEST_F(RtfCtrlTest, CancelledFontDialogChangesNothingAndSaysNothing) {
    fill({{"abc", boldFormat()}, {"def", {}}});
    select(0, 6);
    const QString before = editor.rtfText();
    QSignalSpy changed(&editor, &RtfCtrl::RTFChanged);

    TestDialogs dialogs;
    dialogs.cancel();
    action(*menu(), "mnuFont")->trigger();

    EXPECT_EQ(dialogs.asked().size(), 1);
    EXPECT_EQ(editor.rtfText(), before);
    EXPECT_EQ(changed.size(), 0);
}

// Answers the font dialog with the font it was opened on, changed as a test says.
class EchoFontDialogs final : public Dialogs {
  public:
    explicit EchoFontDialogs(std::function<void(FontChoice&)> change)
        : m_change(std::move(change)), m_previous(&Dialogs::current()) {
        Dialogs::install(this);
    }
    ~EchoFontDialogs() override { Dialogs::install(m_previous); }
    std::optional<QString> askOpenFile(const FileRequest&) override { return std::nullopt; }
    std::optional<QString> askSaveFile(const FileRequest&) override { return std::nullopt; }
    std::optional<qint32> askColor(qint32) override { return std::nullopt; }
    std::optional<FontChoice> askFont(const FontChoice& initial) override {
        FontChoice answer = initial;
        m_change(answer);
        return answer;
    }

  private:
    std::function<void(FontChoice&)> m_change;
    Dialogs* m_previous;
};

TEST_F(RtfCtrlTest, FontDialogChangesOnlyWhatTheAuthorChangedInIt) {
    QTextCharFormat boldItalic;
    boldItalic.setFontFamilies({QStringLiteral("Arial")});
    boldItalic.setFontPointSize(12);
    boldItalic.setFontWeight(QFont::Bold);
    boldItalic.setFontItalic(true);
    boldItalic.setForeground(QColor(200, 0, 0));
    QTextCharFormat italic;
    italic.setFontFamilies({QStringLiteral("Times")});
    italic.setFontPointSize(10);
    italic.setFontItalic(true);

    struct Run {
        const char* family;
        double size;
        bool bold;
        bool italic;
        QColor color;
    };
    struct Case {
        const char* name;
        int start, end;
        std::function<void(FontChoice&)> change;
        bool edits;         // whether the text changes at all
        Run first, second;  // the two runs afterwards
    };
    const QColor automatic = editor.palette().color(QPalette::Text);
    const Case cases[] = {
        {"bold italic, OK unchanged",
         0,
         3,
         [](FontChoice&) {},
         false,
         {"Arial", 12, true, true, QColor(200, 0, 0)},
         {"Times", 10, false, true, automatic}},
        {"mixed runs, OK unchanged",
         0,
         6,
         [](FontChoice&) {},
         false,
         {"Arial", 12, true, true, QColor(200, 0, 0)},
         {"Times", 10, false, true, automatic}},
        {"mixed runs, size only",
         0,
         6,
         [](FontChoice& f) { f.size = 20; },
         true,
         {"Arial", 20, true, true, QColor(200, 0, 0)},
         {"Times", 20, false, true, automatic}},
        {"bold italic, bold off",
         0,
         3,
         [](FontChoice& f) { f.bold = false; },
         true,
         {"Arial", 12, false, true, QColor(200, 0, 0)},
         {"Times", 10, false, true, automatic}},
    };
    for (const Case& c : cases) {
        fill({{"abc", boldItalic}, {"def", italic}});
        const QString before = editor.rtfText();
        select(c.start, c.end);
        QSignalSpy changed(&editor, &RtfCtrl::RTFChanged);
        {
            EchoFontDialogs dialogs(c.change);
            editor.chooseFont();
        }
        for (const auto& [position, run] : {std::pair{1, c.first}, std::pair{4, c.second}}) {
            const QTextCharFormat f = formatAt(position);
            EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{run.family}) << c.name;
            EXPECT_DOUBLE_EQ(f.fontPointSize(), run.size) << c.name;
            EXPECT_EQ(f.fontWeight() > QFont::Medium, run.bold) << c.name;
            EXPECT_EQ(f.fontItalic(), run.italic) << c.name;
            EXPECT_EQ(
                f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : automatic,
                run.color)
                << c.name;
        }
        // OK without a change is no edit at all.
        EXPECT_EQ(editor.rtfText() != before, c.edits) << c.name;
        EXPECT_EQ(changed.size(), c.edits ? 1 : 0) << c.name;
    }
}

TEST_F(RtfCtrlTest, FontDialogLeavesWhatTheSelectionMixesToItsOwnDefault) {
    QTextCharFormat arial;
    arial.setFontFamilies({QStringLiteral("Arial")});
    QTextCharFormat times;
    times.setFontFamilies({QStringLiteral("Times")});
    fill({{"abc", arial}, {"def", times}});
    select(0, 6);

    TestDialogs dialogs;
    dialogs.cancel();
    editor.chooseFont();
    ASSERT_EQ(dialogs.asked().size(), 1);
    EXPECT_TRUE(dialogs.asked().first().font.name.isEmpty());
}

// ---- text colour ------------------------------------------------------------------------

TEST_F(RtfCtrlTest, TextColourAppliesToTheSelectionUnlessCancelledOrUnchanged) {
    QTextCharFormat blue;
    blue.setForeground(QColor(0, 0, 255));
    fill({{"abc", blue}, {"def", {}}});
    select(0, 3);
    QSignalSpy changed(&editor, &RtfCtrl::RTFChanged);
    const QString before = editor.rtfText();

    TestDialogs dialogs;
    dialogs.cancel();
    action(*menu(), "mnuTextColor")->trigger();
    dialogs.chooseColor(0x00FF0000);  // the blue it already has
    action(*menu(), "mnuTextColor")->trigger();
    EXPECT_EQ(editor.rtfText(), before);
    EXPECT_EQ(changed.size(), 0);

    select(1, 5);
    dialogs.chooseColor(0x000000FF);  // red
    action(*menu(), "mnuTextColor")->trigger();
    ASSERT_EQ(dialogs.asked().size(), 3);
    EXPECT_EQ(dialogs.asked().at(0).color, 0x00FF0000) << "the selection's colour";
    EXPECT_EQ(dialogs.asked().at(2).color,
              OleColor::fromQColor(editor.palette().color(QPalette::Text)))
        << "a mixed selection starts from the automatic colour";
    EXPECT_EQ(formatAt(0).foreground().color(), QColor(0, 0, 255));
    for (int i = 1; i < 5; ++i) EXPECT_EQ(formatAt(i).foreground().color(), QColor(255, 0, 0));
    EXPECT_FALSE(formatAt(5).hasProperty(QTextFormat::ForegroundBrush));
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(action(*menu(), "mnuTextColor")->text(), QStringLiteral("Couleur du texte..."));
}

// ---- clipboard --------------------------------------------------------------------------

TEST_F(RtfCtrlTest, ClipboardItemsFollowTheSelectionAndTheClipboard) {
    QClipboard* clipboard = QApplication::clipboard();
    fill({{"texte", {}}});
    struct Case {
        const char* name;
        bool selection;
        std::function<void()> clip;
        bool cut, copy, paste;
    };
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const Case cases[] = {
        {"nothing", false, [&] { clipboard->clear(); }, false, false, false},
        {"selection", true, [&] { clipboard->clear(); }, true, true, false},
        {"text", false, [&] { clipboard->setText(QStringLiteral("x")); }, false, false, true},
        {"picture", true, [&] { clipboard->setImage(picture); }, true, true, false},
        {"files", false,
         [&] {
             auto* files = new QMimeData;
             files->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.png"))});
             files->setText(QStringLiteral("/tmp/a.png"));
             clipboard->setMimeData(files);
         },
         false, false, false},
    };
    for (const Case& c : cases) {
        c.clip();
        select(c.selection ? 1 : 2, 2);
        auto m = menu();
        EXPECT_EQ(action(*m, "mnuTextCut")->isEnabled(), c.cut) << c.name;
        EXPECT_EQ(action(*m, "mnuTextCopy")->isEnabled(), c.copy) << c.name;
        EXPECT_EQ(action(*m, "mnuTextPaste")->isEnabled(), c.paste) << c.name;
    }
    auto m = menu();
    EXPECT_EQ(action(*m, "mnuTextCut")->text(), QStringLiteral("Couper\tCtrl+X"));
    EXPECT_EQ(action(*m, "mnuTextCopy")->text(), QStringLiteral("Copier\tCtrl+C"));
    EXPECT_EQ(action(*m, "mnuTextPaste")->text(), QStringLiteral("Coller\tCtrl+V"));
    clipboard->clear();
}

TEST_F(RtfCtrlTest, CutAndPasteMoveTextWithItsFormatsAndReportEachChange) {
    QTextCharFormat red = boldFormat();
    red.setForeground(QColor(255, 0, 0));
    red.setFontFamilies({QStringLiteral("Courier New")});
    fill({{"un ", {}}, {"gras", red}, {" mot", {}}});
    QSignalSpy changed(&editor, &RtfCtrl::RTFChanged);

    select(3, 7);
    action(*menu(), "mnuTextCut")->trigger();
    EXPECT_EQ(editor.Text(), QStringLiteral("un  mot"));
    EXPECT_EQ(changed.size(), 1);

    select(7, 7);
    action(*menu(), "mnuTextPaste")->trigger();
    EXPECT_EQ(editor.Text(), QStringLiteral("un  motgras"));
    EXPECT_EQ(changed.size(), 2);
    const QTextCharFormat f = formatAt(8);
    EXPECT_EQ(f.fontWeight(), QFont::Bold);
    EXPECT_EQ(f.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(f.fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_EQ(RtfReader::plainText(changed.last().at(0).toString()), QStringLiteral("un  motgras"));
    QApplication::clipboard()->clear();
}

TEST_F(RtfCtrlTest, ClipboardKeysWinOverWindowShortcutsInDesignModeOnly) {
    QWidget window;
    auto* host = new RtfCtrl(&window);
    QList<QAction*> windowActions;
    for (const char* keys : {"Ctrl+X", "Ctrl+C", "Ctrl+V"}) {
        auto* a = new QAction(&window);
        a->setShortcut(QKeySequence(QString::fromLatin1(keys)));
        window.addAction(a);
        windowActions << a;
    }
    int stolen = 0;
    for (QAction* a : windowActions) QObject::connect(a, &QAction::triggered, [&] { ++stolen; });
    ASSERT_TRUE(showFocusedWithText(window, *host));
    QApplication::clipboard()->clear();

    host->selectAll();
    QTest::keyClick(host, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abc"));
    QTest::keyClick(host, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(host->Text(), QString());
    QTest::keyClick(host, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(host, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(host->Text(), QStringLiteral("abcabc"));
    EXPECT_EQ(stolen, 0);

    // Shown only: the text cannot be cut or pasted into.
    host->setDesignMode(false);
    host->selectAll();
    QTest::keyClick(host, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(host, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(host->Text(), QStringLiteral("abcabc"));
    QApplication::clipboard()->clear();
}

}  // namespace

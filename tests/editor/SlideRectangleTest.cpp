#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include "common/WidgetInput.h"
#include "editor/BalloonCtrl.h"
#include "editor/NoteCtrl.h"
#include "editor/RtfCtrl.h"

namespace {

using namespace WidgetInput;

// The balloon and the note share their drags, their limits and their text; each case
// below runs on both.
struct Kind {
    const char* name;
    const char* body;  // the drag area's object name
    std::function<std::unique_ptr<TextAnnotationCtrl>()> make;
    // Gives the control the shape whose outline leaves its lower-right corner out, if any.
    std::function<void(TextAnnotationCtrl&)> cutCorner;
};

void PrintTo(const Kind& kind, std::ostream* os) {
    *os << kind.name;
}

class TextAnnotationKindTest : public ::testing::TestWithParam<Kind> {
  protected:
    void SetUp() override {
        control = GetParam().make();
        control->resize(200, 100);
        control->show();
    }

    QWidget* child(const char* name) const {
        QWidget* w = control->findChild<QWidget*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QWidget* body() const { return child(GetParam().body); }
    QWidget* grip() const { return child("imgHandle"); }
    // A point of the body clear of the text, the grip and (for the balloon) the arrow.
    static QPoint onBody() { return {197, 50}; }

    std::unique_ptr<TextAnnotationCtrl> control;
};

TEST_P(TextAnnotationKindTest, TheGripIsVisibleAndOnTopInDesignModeOnly) {
    GetParam().cutCorner(*control);
    const QPoint middle = grip()->geometry().center();
    EXPECT_TRUE(grip()->isVisible());
    EXPECT_EQ(control->childAt(middle), grip());
    EXPECT_TRUE(control->mask().isEmpty() || control->mask().contains(middle))
        << "the window shows the grip";

    control->setDesignMode(false);
    EXPECT_FALSE(grip()->isVisible());
    EXPECT_NE(control->childAt(middle), grip());
}

TEST_P(TextAnnotationKindTest, DragsAndResizesOnlyInDesignModeAndNeverBelowFortyPixels) {
    struct Case {
        const char* what;
        QPoint to;  // from a press at (4, 4) on the grip of a 200 x 100 control
        int dw, dh;
    };
    const Case cases[] = {
        {"grows", {14, 24}, 10, 20},
        {"down to 40 x 40", {-156, -56}, -160, -60},
        {"39 wide keeps the width", {-157, -56}, 0, -60},
        {"39 high keeps the height", {-156, -57}, -160, 0},
        {"far past both", {-300, -300}, 0, 0},
    };
    QSignalSpy started(control.get(), &SlideRectangle::DragStarted);
    QSignalSpy moved(control.get(), &SlideRectangle::MoveBy);
    QSignalSpy sized(control.get(), &SlideRectangle::SizeBy);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sized.clear();
        press(grip(), {4, 4});
        moveTo(grip(), c.to);
        ASSERT_EQ(sized.size(), 1);
        EXPECT_EQ(sized.at(0), (QList<QVariant>{c.dw, c.dh}));
    }
    press(body(), onBody());
    moveTo(body(), onBody() + QPoint(-7, 11));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved.at(0), (QList<QVariant>{-7, 11}));
    EXPECT_EQ(started.size(), qsizetype(std::size(cases)) + 1) << "each press starts a drag";

    started.clear();
    moved.clear();
    sized.clear();
    control->setDesignMode(false);
    press(body(), onBody());
    moveTo(body(), onBody() + QPoint(-20, 5));
    press(grip(), {4, 4});
    moveTo(grip(), {20, 20});
    EXPECT_EQ(started.size() + moved.size() + sized.size(), 0);
    EXPECT_EQ(control->size(), QSize(200, 100)) << "the container alone resizes it";
}

// A new balloon or note holds one space in the tour's font: the first character typed
// takes its place and its font, wherever the caret stands.
TEST_P(TextAnnotationKindTest, TheFirstCharacterTypedReplacesThePlaceholderSpace) {
    const QString placeholder =
        QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Serif;}}\\f0\\fs34  }");
    for (const auto caret : {QTextCursor::Start, QTextCursor::End}) {
        SCOPED_TRACE(caret == QTextCursor::Start ? "caret before" : "caret after");
        control->setRtfText(placeholder);
        ASSERT_EQ(control->TextLen(), 1);
        QSignalSpy text(control.get(), &TextAnnotationCtrl::rtfTextChanged);
        RtfCtrl* editor = control->editor();
        editor->setFocus();
        editor->moveCursor(caret);
        QTest::keyClicks(editor, QStringLiteral("a"));

        EXPECT_EQ(editor->Text(), QStringLiteral("a"));
        ASSERT_EQ(text.size(), 1);
        EXPECT_EQ(text.at(0).at(0).toString(), control->rtfText());
        EXPECT_EQ(control->loadedText(), control->rtfText());
        const QTextCharFormat typed = editor->document()->begin().begin().fragment().charFormat();
        EXPECT_EQ(typed.fontPointSize(), 17);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TextAnnotationKindTest,
    ::testing::Values(
        Kind{"Balloon", "ImgDragBalloon", [] { return std::make_unique<BalloonCtrl>(); },
             // An arrow to the north-east: the body stops short of the right edge.
             [](TextAnnotationCtrl& c) { static_cast<BalloonCtrl&>(c).setArrowPosition(1); }},
        Kind{"Note", "ImgDragNote", [] { return std::make_unique<NoteCtrl>(); },
             [](TextAnnotationCtrl&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

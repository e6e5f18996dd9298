#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>
#include <ostream>

#include "app/DockPane.h"
#include "app/DockPaneGrip.h"
#include "frame/PeloramaError.h"

namespace {

using Align = DockPane::Align;
using Arrow = DockPane::Arrow;

QString sideName(Align side) {
    return QString::fromLatin1(QMetaEnum::fromType<Align>().valueToKey(int(side)));
}

bool isSideways(Align side) {
    return side == Align::Left || side == Align::Right;
}

// A shown window holding one pane, and the pane's own parts as its owner never sees them.
class DockPaneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host.resize(640, 480);
        host.show();
        pane = new DockPane(&host);
        pane->show();
    }

    void place(Align side, const QRect& geometry) {
        pane->setDockSide(side);
        pane->setGeometry(geometry);
    }

    QToolButton* button() const { return pane->findChild<QToolButton*>("ToolbarDblArrow"); }
    QLabel* caption() const { return pane->findChild<QLabel*>("LabelCaption"); }
    DockPaneGrip* verticalGrip() const { return pane->findChild<DockPaneGrip*>("Image_VdblLine"); }
    DockPaneGrip* horizontalGrip() const {
        return pane->findChild<DockPaneGrip*>("Image_HdblLine");
    }
    DockPaneGrip* innerGrip() const {
        return isSideways(pane->DockSide()) ? verticalGrip() : horizontalGrip();
    }
    int dockedSize() const { return isSideways(pane->DockSide()) ? pane->width() : pane->height(); }

    // Drags the inner grip like a pointer does: press at its centre, then moves to points
    // given on the screen (the grip may move under the pointer), then release.
    void pressGrip() {
        DockPaneGrip* grip = innerGrip();
        pressGlobal = grip->mapToGlobal(grip->rect().center());
        QTest::mousePress(grip, Qt::LeftButton, {}, grip->rect().center());
    }
    void movePointerBy(int outward) {
        DockPaneGrip* grip = innerGrip();
        QPoint target = pressGlobal;
        switch (pane->DockSide()) {
            case Align::Left:
                target.rx() += outward;
                break;
            case Align::Right:
                target.rx() -= outward;
                break;
            case Align::Top:
                target.ry() += outward;
                break;
            case Align::Bottom:
                target.ry() -= outward;
                break;
        }
        QTest::mouseMove(grip, grip->mapFromGlobal(target));
    }
    void releaseGrip() {
        QTest::mouseRelease(innerGrip(), Qt::LeftButton, {}, innerGrip()->rect().center());
    }

    QWidget host;
    DockPane* pane = nullptr;
    QPoint pressGlobal;
};

// --- Collapse and expand -------------------------------------------------------------

struct SideCase {
    Align side;
    QRect geometry;
    Arrow openArrow;
    Arrow closedArrow;
};

const SideCase sideCases[] = {
    {Align::Left, QRect(0, 30, 120, 300), Arrow::Left, Arrow::Right},
    {Align::Right, QRect(500, 30, 120, 300), Arrow::Right, Arrow::Left},
    {Align::Top, QRect(0, 0, 400, 90), Arrow::Up, Arrow::Down},
    {Align::Bottom, QRect(0, 380, 400, 90), Arrow::Down, Arrow::Up},
};

void PrintTo(const SideCase& c, std::ostream* os) {
    *os << sideName(c.side).toStdString();
}

class DockPaneSideTest : public DockPaneTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(DockPaneSideTest, CollapseThenExpandRestoresSizeAndEveryChildInPlace) {
    const SideCase c = GetParam();
    place(c.side, c.geometry);
    pane->setCaption("Outils");
    auto* first = new QWidget(pane);
    first->setGeometry(10, 20, 30, 15);
    first->show();
    auto* second = new QWidget(pane);
    second->setGeometry(50, 40, 20, 20);
    second->hide();
    EXPECT_EQ(pane->ArrowImage(), c.openArrow);

    pane->ClosePane();
    ASSERT_TRUE(pane->Closed());
    EXPECT_EQ(pane->ExposedSize(), isSideways(c.side) ? 120 : 90);
    const int expectedStrip = isSideways(c.side)
                                  ? button()->width() + 2
                                  : std::max(button()->height(), caption()->height()) + 2;
    EXPECT_EQ(dockedSize(), expectedStrip);
    // The other dimension and the docked edge stay as the owner set them.
    EXPECT_EQ(isSideways(c.side) ? pane->height() : pane->width(), isSideways(c.side) ? 300 : 400);
    EXPECT_EQ(pane->pos(), c.geometry.topLeft());
    EXPECT_FALSE(first->geometry().intersects(pane->rect()));
    EXPECT_FALSE(second->geometry().intersects(pane->rect()));
    EXPECT_TRUE(first->isVisible()) << "parking is not hiding: visibility is the owner's";
    EXPECT_FALSE(verticalGrip()->isVisible());
    EXPECT_FALSE(horizontalGrip()->isVisible());
    EXPECT_TRUE(pane->rect().contains(button()->geometry()));
    EXPECT_EQ(pane->ArrowImage(), c.closedArrow);

    pane->OpenPane();
    EXPECT_FALSE(pane->Closed());
    EXPECT_EQ(pane->geometry(), c.geometry);
    EXPECT_EQ(first->geometry(), QRect(10, 20, 30, 15));
    EXPECT_EQ(second->geometry(), QRect(50, 40, 20, 20));
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(verticalGrip()->isVisible());
    EXPECT_TRUE(horizontalGrip()->isVisible());
    EXPECT_EQ(pane->ArrowImage(), c.openArrow);
}

TEST_P(DockPaneSideTest, CollapsedSidePanesHideTheirCaptionTopAndBottomKeepIt) {
    const SideCase c = GetParam();
    place(c.side, c.geometry);
    pane->setCaption("Commandes");
    ASSERT_TRUE(caption()->isVisible());

    pane->ClosePane();
    pane->setCaption("Aperçus");  // a new caption while collapsed obeys the same rule
    if (isSideways(c.side)) {
        EXPECT_FALSE(caption()->isVisible());
    } else {
        EXPECT_TRUE(caption()->isVisible());
        EXPECT_EQ(caption()->pos(), QPoint(DockPane::CaptionIndent, 1));
        EXPECT_TRUE(pane->rect().contains(caption()->geometry()));
    }

    pane->OpenPane();
    EXPECT_TRUE(caption()->isVisible());
    EXPECT_EQ(caption()->text(), "Aperçus");
}

TEST_P(DockPaneSideTest, DraggingTheGripFollowsThePointerAndStopsAtTheLimits) {
    const SideCase c = GetParam();
    place(c.side, c.geometry);
    pane->setMinSize(60);
    pane->setMaxSize(200);
    const int start = dockedSize();

    pressGrip();
    movePointerBy(30);
    EXPECT_EQ(dockedSize(), start + 30);
    // The grip moved with the edge (or not, for an unanchored right or bottom pane): the
    // same pointer position keeps the same size.
    movePointerBy(30);
    EXPECT_EQ(dockedSize(), start + 30);
    movePointerBy(-25);
    EXPECT_EQ(dockedSize(), start - 25);
    movePointerBy(1000);
    EXPECT_EQ(dockedSize(), 200);
    movePointerBy(-1000);
    EXPECT_EQ(dockedSize(), 60);
    releaseGrip();

    // Without a button down the pointer no longer drags.
    QTest::mouseMove(innerGrip(), innerGrip()->rect().center() + QPoint(40, 40));
    EXPECT_EQ(dockedSize(), 60);
    EXPECT_EQ(pane->MinSize(), 60);
    EXPECT_EQ(pane->MaxSize(), 200);
}

TEST_P(DockPaneSideTest, OnlyTheInnerEdgeGripReactsAndItSitsOnThatEdge) {
    const SideCase c = GetParam();
    place(c.side, c.geometry);
    DockPaneGrip* inner = innerGrip();
    DockPaneGrip* other = inner == verticalGrip() ? horizontalGrip() : verticalGrip();
    EXPECT_TRUE(inner->isEnabled());
    EXPECT_FALSE(other->isEnabled());

    const QRect grip = inner->geometry();
    const QRect r = pane->rect();
    const int g = DockPane::GripMargin;
    switch (c.side) {
        case Align::Left:
            EXPECT_EQ(grip.right(), r.right() - g);
            break;
        case Align::Right:
            EXPECT_EQ(grip.left(), g);
            break;
        case Align::Top:
            EXPECT_EQ(grip.bottom(), r.bottom() - g);
            break;
        case Align::Bottom:
            EXPECT_EQ(grip.top(), g);
            break;
    }
    // The grip spans the whole edge inside the margins.
    if (isSideways(c.side))
        EXPECT_EQ(grip.height(), r.height() - 2 * g);
    else
        EXPECT_EQ(grip.width(), r.width() - 2 * g);
    EXPECT_TRUE(r.contains(button()->geometry()));
}

INSTANTIATE_TEST_SUITE_P(Sides, DockPaneSideTest, ::testing::ValuesIn(sideCases),
                         [](const auto& info) { return sideName(info.param.side).toStdString(); });

// --- The ways to toggle --------------------------------------------------------------

TEST_F(DockPaneTest, ArrowButtonCollapsesAndExpands) {
    place(Align::Right, QRect(500, 0, 140, 400));
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_TRUE(pane->Closed());
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_FALSE(pane->Closed());
    EXPECT_EQ(pane->width(), 140);
}

TEST_F(DockPaneTest, DoubleClickOnTheGripCollapses) {
    place(Align::Left, QRect(0, 0, 140, 400));
    QTest::mouseDClick(innerGrip(), Qt::LeftButton);
    EXPECT_TRUE(pane->Closed());
}

TEST_F(DockPaneTest, DoubleClickOnTheCaptionTogglesBothWays) {
    place(Align::Bottom, QRect(0, 380, 400, 90));
    pane->setCaption("Commandes");
    QTest::mouseDClick(caption(), Qt::LeftButton);
    EXPECT_TRUE(pane->Closed());
    QTest::mouseDClick(caption(), Qt::LeftButton);
    EXPECT_FALSE(pane->Closed());
    EXPECT_EQ(pane->height(), 90);
}

TEST_F(DockPaneTest, DoubleClickOnTheSurfaceOnlyExpands) {
    place(Align::Left, QRect(0, 0, 140, 400));
    const QPoint empty(40, 200);
    ASSERT_EQ(pane->childAt(empty), nullptr);
    QTest::mouseDClick(pane, Qt::LeftButton, {}, empty);
    EXPECT_FALSE(pane->Closed());

    pane->ClosePane();
    QTest::mouseDClick(pane, Qt::LeftButton, {}, QPoint(5, 200));
    EXPECT_FALSE(pane->Closed());
    EXPECT_EQ(pane->width(), 140);
}

// --- Resizing refused, limits that follow the window -----------------------------------

class DockPaneFixedTest : public DockPaneTest, public ::testing::WithParamInterface<Align> {};

TEST_P(DockPaneFixedTest, CanResizeFalseRefusesDragsButTheButtonStillWorks) {
    const Align side = GetParam();
    // The owner may choose the side after forbidding resizing: the grip stays inert.
    pane->setCanResize(false);
    place(side, isSideways(side) ? QRect(0, 0, 100, 300) : QRect(0, 380, 400, 60));
    const int start = dockedSize();
    EXPECT_FALSE(verticalGrip()->isEnabled());
    EXPECT_FALSE(horizontalGrip()->isEnabled());

    pressGrip();
    movePointerBy(50);
    releaseGrip();
    QTest::mouseDClick(innerGrip(), Qt::LeftButton);
    EXPECT_EQ(dockedSize(), start);
    EXPECT_FALSE(pane->Closed());

    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_TRUE(pane->Closed());
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_FALSE(pane->Closed());
    EXPECT_EQ(dockedSize(), start);

    pane->setCanResize(true);
    pressGrip();
    movePointerBy(20);
    releaseGrip();
    EXPECT_EQ(dockedSize(), start + 20);
}

INSTANTIATE_TEST_SUITE_P(MainWindowPanes, DockPaneFixedTest,
                         ::testing::Values(Align::Left, Align::Bottom),
                         [](const auto& info) { return sideName(info.param).toStdString(); });

TEST_F(DockPaneTest, SizesImposedByTheWindowWidenTheLimits) {
    place(Align::Left, QRect(0, 0, 120, 400));
    pane->setMinSize(60);
    pane->setMaxSize(200);

    pane->resize(250, 400);
    EXPECT_EQ(pane->MaxSize(), 250);
    EXPECT_EQ(pane->MinSize(), 60);
    pane->resize(30, 400);
    EXPECT_EQ(pane->MinSize(), 30);
    EXPECT_EQ(pane->MaxSize(), 250);

    pane->resize(120, 400);
    pane->ClosePane();  // the strip is no size the author chose
    EXPECT_EQ(pane->MinSize(), 30);
}

TEST_F(DockPaneTest, PropertiesSetBeforeTheWindowShowsKeepTheirLimits) {
    QWidget window;
    window.resize(640, 480);
    auto* hidden = new DockPane(&window);
    hidden->setMaxSize(473);
    hidden->setMinSize(144);
    hidden->setDockSide(Align::Right);  // lays out at the pane's first, arbitrary size
    hidden->setGeometry(440, 0, 200, 480);
    window.show();
    EXPECT_EQ(hidden->MinSize(), 144);
    EXPECT_EQ(hidden->MaxSize(), 473);
    EXPECT_EQ(hidden->width(), 200);
}

// --- Refused assignments ----------------------------------------------------------------

struct RefusalCase {
    const char* name;
    std::function<void(DockPane&)> assign;
    qint32 number;
    std::function<bool(const DockPane&)> unchanged;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.name;
}

class DockPaneRefusalTest : public DockPaneTest,
                            public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DockPaneRefusalTest, RefusedAssignmentRaisesItsNumberAndKeepsTheValue) {
    const RefusalCase& c = GetParam();
    place(Align::Left, QRect(0, 0, 120, 400));
    pane->setMinSize(60);
    pane->setMaxSize(200);
    try {
        c.assign(*pane);
        FAIL() << "assignment accepted";
    } catch (const PeloramaError& e) {
        EXPECT_EQ(e.number(), c.number);
        EXPECT_EQ(e.source(), "DockPane");
        if (c.number == ErrNo::InvalidPropertyValue)
            EXPECT_EQ(e.description(), "Valeur de propriété non valide");
        else
            EXPECT_FALSE(e.description().isEmpty());
    }
    EXPECT_TRUE(c.unchanged(*pane));
}

const RefusalCase refusalCases[] = {
    {"MinSizeBelowZero", [](DockPane& p) { p.setMinSize(-1); }, ErrNo::InvalidPropertyValue,
     [](const DockPane& p) { return p.MinSize() == 60; }},
    {"MinSizeAboveMaxSize", [](DockPane& p) { p.setMinSize(201); }, ErrNo::InvalidPropertyValue,
     [](const DockPane& p) { return p.MinSize() == 60; }},
    {"MaxSizeBelowMinSize", [](DockPane& p) { p.setMaxSize(59); }, ErrNo::InvalidPropertyValue,
     [](const DockPane& p) { return p.MaxSize() == 200; }},
    {"MinSizeThroughTheProperty", [](DockPane& p) { p.setProperty("MinSize", -5); },
     ErrNo::InvalidPropertyValue, [](const DockPane& p) { return p.MinSize() == 60; }},
    {"DockSideOutOfRange", [](DockPane& p) { p.setDockSide(Align(7)); },
     ErrNo::InvalidPropertyValue, [](const DockPane& p) { return p.DockSide() == Align::Left; }},
    {"ClosedAtRunTime", [](DockPane& p) { p.setClosed(true); }, ErrNo::CannotSetAtRunTime,
     [](const DockPane& p) { return !p.Closed(); }},
    {"ClosedInTheDesigner",
     [](DockPane& p) {
         p.setInFormDesigner(true);
         p.setClosed(false);
     },
     ErrNo::CannotSetAtDesignTime, [](const DockPane& p) { return !p.Closed(); }},
    {"ExposedSizeInTheDesigner",
     [](DockPane& p) {
         p.setInFormDesigner(true);
         p.setExposedSize(90);
     },
     ErrNo::CannotSetAtDesignTime, [](const DockPane& p) { return p.ExposedSize() == 40; }},
};

INSTANTIATE_TEST_SUITE_P(Assignments, DockPaneRefusalTest, ::testing::ValuesIn(refusalCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DockPaneTest, LimitsAcceptTheirBoundsAndExposedSizeIsStoredAtRunTime) {
    pane->setMinSize(0);
    pane->setMaxSize(0);
    pane->setMaxSize(500);
    pane->setMinSize(500);
    EXPECT_EQ(pane->MinSize(), 500);
    EXPECT_EQ(pane->MaxSize(), 500);

    place(Align::Left, QRect(0, 0, 100, 400));
    pane->ClosePane();
    pane->setExposedSize(180);
    pane->OpenPane();
    EXPECT_EQ(pane->width(), 180);
}

// --- Events ---------------------------------------------------------------------------

TEST_F(DockPaneTest, EventsComeBeforeEachChangeAndResizeAfterEveryLayout) {
    place(Align::Right, QRect(500, 0, 140, 400));
    auto* child = new QWidget(pane);
    child->setGeometry(10, 14, 100, 300);
    QStringList log;
    const auto record = [&](const char* event) {
        log << QStringLiteral("%1 closed=%2 width=%3 child=%4")
                   .arg(event)
                   .arg(pane->Closed())
                   .arg(pane->width())
                   .arg(child->x() == 10 ? "in" : "parked");
    };
    QObject::connect(pane, &DockPane::Collapse, [&] { record("Collapse"); });
    QObject::connect(pane, &DockPane::Expand, [&] { record("Expand"); });
    QObject::connect(pane, &DockPane::Resize, [&] { record("Resize"); });
    const QString strip = QString::number(button()->width() + 2);

    pane->ClosePane();
    pane->ClosePane();
    EXPECT_EQ(log, QStringList({"Collapse closed=0 width=140 child=in",
                                "Resize closed=1 width=" + strip + " child=in"}));
    log.clear();

    pane->OpenPane();
    pane->OpenPane();
    EXPECT_EQ(log, QStringList({"Expand closed=1 width=" + strip + " child=parked",
                                "Resize closed=0 width=140 child=in"}));
    log.clear();

    pane->resize(160, 400);
    pane->resize(160, 400);
    pane->setDockSide(Align::Right);
    EXPECT_EQ(log, QStringList({"Resize closed=0 width=160 child=in",
                                "Resize closed=0 width=160 child=in"}));
}

TEST_F(DockPaneTest, ChildTheOwnerHidesOnCollapseIsBackAndShownAfterExpand) {
    // The main window hides the thumbnail strip on Collapse and shows it on Expand.
    place(Align::Right, QRect(500, 0, 140, 400));
    auto* strip = new QWidget(pane);
    strip->setGeometry(10, 14, 128, 385);
    strip->show();
    QObject::connect(pane, &DockPane::Collapse, strip, &QWidget::hide);
    QObject::connect(pane, &DockPane::Expand, strip, &QWidget::show);

    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_FALSE(strip->isVisible());
    QTest::mouseClick(button(), Qt::LeftButton);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_EQ(strip->geometry(), QRect(10, 14, 128, 385));
}

TEST_F(DockPaneTest, ChildrenChangedWhileCollapsedAreLeftAlone) {
    place(Align::Left, QRect(0, 0, 140, 400));
    auto* kept = new QWidget(pane);
    kept->setGeometry(5, 5, 10, 10);
    auto* deleted = new QWidget(pane);
    deleted->move(20, 20);
    auto* replaced = new QWidget(pane);
    replaced->move(30, 30);
    auto* taken = new QWidget(pane);
    taken->move(40, 40);

    pane->ClosePane();
    delete deleted;
    replaced->move(60, 70);
    taken->setParent(&host);
    taken->move(300, 300);
    auto* added = new QWidget(pane);
    added->move(80, 90);
    pane->OpenPane();

    EXPECT_EQ(kept->pos(), QPoint(5, 5));
    EXPECT_EQ(replaced->pos(), QPoint(60, 70));
    EXPECT_EQ(taken->pos(), QPoint(300, 300));
    EXPECT_EQ(added->pos(), QPoint(80, 90));
}

// --- Caption and border -------------------------------------------------------------------

TEST_F(DockPaneTest, EmptyCaptionIsNeverShown) {
    place(Align::Top, QRect(0, 0, 400, 90));
    EXPECT_FALSE(caption()->isVisible());
    pane->setCaption("Outils");
    EXPECT_TRUE(caption()->isVisible());
    pane->setCaption("");
    EXPECT_FALSE(caption()->isVisible());
    pane->ClosePane();
    pane->OpenPane();
    pane->Refresh();
    EXPECT_FALSE(caption()->isVisible());
}

TEST_F(DockPaneTest, CaptionFontTakesOnlyNameSizeBoldAndItalic) {
    place(Align::Top, QRect(0, 0, 400, 90));
    pane->setCaption("Aperçus");
    EXPECT_EQ(pane->Font().family(), "MS Sans Serif");
    EXPECT_DOUBLE_EQ(pane->Font().pointSizeF(), 8.0);
    const int smallWidth = caption()->width();

    QFont given("DejaVu Sans");
    given.setPointSizeF(16.123456);
    given.setBold(true);
    given.setItalic(true);
    given.setUnderline(true);
    given.setStrikeOut(true);
    pane->setCaptionFont(given);

    const QFont f = pane->Font();
    EXPECT_EQ(f.family(), "DejaVu Sans");
    EXPECT_DOUBLE_EQ(f.pointSizeF(), 16.1235);
    EXPECT_TRUE(f.bold());
    EXPECT_TRUE(f.italic());
    EXPECT_FALSE(f.underline());
    EXPECT_FALSE(f.strikeOut());
    EXPECT_EQ(caption()->font(), f);
    EXPECT_GT(caption()->width(), smallWidth) << "the label sizes itself to its text";
    // An open top pane keeps its caption on the band above the inner edge.
    EXPECT_EQ(caption()->geometry().bottom(), pane->height() - 1 - 1);

    QFont pixelSized("DejaVu Sans");
    pixelSized.setPixelSize(30);
    pane->setCaptionFont(pixelSized);
    EXPECT_DOUBLE_EQ(pane->Font().pointSizeF(), 16.1235);
}

TEST_F(DockPaneTest, BorderDrawsLightTopLeftAndDarkRightBottomLines) {
    place(Align::Top, QRect(0, 0, 300, 80));
    const QRgb light = pane->palette().color(QPalette::Light).rgb();
    const QRgb dark = pane->palette().color(QPalette::Dark).rgb();
    ASSERT_NE(light, dark);
    const auto pixel = [&](int x, int y) { return pane->grab().toImage().pixel(x, y); };

    EXPECT_EQ(pixel(150, 0), light);
    EXPECT_EQ(pixel(0, 40), light);
    EXPECT_EQ(pixel(299, 40), dark);
    EXPECT_EQ(pixel(150, 79), dark);

    pane->setBorder(false);
    EXPECT_NE(pixel(150, 0), light);
    EXPECT_NE(pixel(299, 40), dark);
}

}  // namespace

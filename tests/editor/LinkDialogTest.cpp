#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "editor/LinkDialog.h"
#include "model/TourBuilder.h"
#include "model/WebAddress.h"

namespace {

using Link = SlideExtras::Link;
using Target = Link::Target;

// Four slides; the second is the one being edited.
class LinkDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Slide* first = addSlide("k1");
        build.balloon(first).setRtfText(
            QStringLiteral("{\\rtf1\\ansi Ouvrez le menu\\par Fichier\\par}"));
        build.balloon(first).setVisible(true);
        addSlide("k2");
        // A hidden balloon names nothing: the note's text does.
        Slide* third = addSlide("k3");
        build.balloon(third).setRtfText(QStringLiteral("{\\rtf1 ancien texte}"));
        build.balloon(third).setVisible(false);
        build.note(third).setRtfText(QStringLiteral(
            "{\\rtf1\\ansi Choisissez ensuite l'imprimante dans la liste déroulante}"));
        build.note(third).setVisible(true);
        Slide* fourth = addSlide("k4");
        build.slide(fourth).setMasked(true);
    }

    Slide* addSlide(const char* key) {
        Slide* s = build.addSlide(QString::fromLatin1(key));
        build.slide(s).Init();
        return s;
    }

    template <typename Widget>
    static Widget* child(const QDialog& dialog, const char* name) {
        auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    static QPushButton* ok(const QDialog& dialog) {
        return child<QDialogButtonBox>(dialog, "buttons")->button(QDialogButtonBox::Ok);
    }

    // A new link, as the author draws it.
    Link nextSlide() const {
        Link link;
        link.area = area;
        return link;
    }

    TourBuilder build;
    Tour& tour = build.tour();
    const QRect area{40, 50, 120, 30};
};

TEST_F(LinkDialogTest, ListsTheOtherSlidesByNumberAndFirstWords) {
    const LinkDialog dialog(tour, QStringLiteral("k2"), nextSlide());
    auto* slides = child<QComboBox>(dialog, "slides");
    ASSERT_EQ(slides->count(), 3);
    EXPECT_EQ(slides->itemText(0), QStringLiteral("1 — Ouvrez le menu Fichier"));
    EXPECT_EQ(slides->itemText(1), QStringLiteral("3 — Choisissez ensuite l'imprimante dans la…"));
    EXPECT_EQ(slides->itemText(2), QStringLiteral("4 (vue masquée)"));
    EXPECT_EQ(slides->itemData(0).toString(), QStringLiteral("k1"));
    EXPECT_EQ(slides->itemData(1).toString(), QStringLiteral("k3"));
    EXPECT_EQ(slides->itemData(2).toString(), QStringLiteral("k4"));
}

TEST_F(LinkDialogTest, ShowsAndGivesBackTheLinkItOpensOn) {
    const Link cases[] = {
        {area, Target::NextSlide, {}, {}, false},
        {area, Target::NextSlide, {}, {}, true},
        {area, Target::Slide, QStringLiteral("k3"), {}, true},
        {area, Target::Slide, QStringLiteral("k4"), {}, false},
        {area, Target::Web, {}, QStringLiteral("https://example.org/aide?p=1"), true},
        {area, Target::Web, {}, QStringLiteral("mailto:aide@example.org"), false},
    };
    for (const Link& initial : cases) {
        SCOPED_TRACE((initial.slideKey + initial.url).toStdString());
        const LinkDialog dialog(tour, QStringLiteral("k2"), initial);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Lien"));
        EXPECT_EQ(child<QRadioButton>(dialog, "nextSlide")->isChecked(),
                  initial.target == Target::NextSlide);
        EXPECT_EQ(child<QRadioButton>(dialog, "slide")->isChecked(),
                  initial.target == Target::Slide);
        EXPECT_EQ(child<QComboBox>(dialog, "slides")->isEnabled(), initial.target == Target::Slide);
        EXPECT_EQ(child<QRadioButton>(dialog, "web")->isChecked(), initial.target == Target::Web);
        EXPECT_EQ(child<QLineEdit>(dialog, "url")->isEnabled(), initial.target == Target::Web);
        EXPECT_EQ(child<QCheckBox>(dialog, "waitForClick")->isChecked(), initial.waitForClick);
        EXPECT_TRUE(ok(dialog)->isEnabled());
        EXPECT_EQ(dialog.link(), initial);
    }
}

TEST_F(LinkDialogTest, ATargetNoLongerOfferedShowsTheNextSlide) {
    // A slide deleted since, and the slide being edited itself.
    for (const char* key : {"gone", "k2"}) {
        SCOPED_TRACE(key);
        const LinkDialog dialog(tour, QStringLiteral("k2"),
                                Link{area, Target::Slide, QString::fromLatin1(key), {}, true});
        EXPECT_TRUE(child<QRadioButton>(dialog, "nextSlide")->isChecked());
        EXPECT_EQ(dialog.link(), (Link{area, Target::NextSlide, {}, {}, true}));
    }
}

TEST_F(LinkDialogTest, TheAuthorChoosesAnotherSlide) {
    const LinkDialog dialog(tour, QStringLiteral("k2"), nextSlide());
    child<QRadioButton>(dialog, "slide")->click();
    auto* slides = child<QComboBox>(dialog, "slides");
    EXPECT_TRUE(slides->isEnabled());
    slides->setCurrentIndex(2);
    EXPECT_EQ(dialog.link(), (Link{area, Target::Slide, QStringLiteral("k4"), {}, false}));
}

TEST_F(LinkDialogTest, OkWaitsForAnAddressALinkMayOpen) {
    struct Case {
        const char* typed;
        bool allowed;
    };
    const Case cases[] = {
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"https://", false},
        {"https://example.org/aide", true},
        {"http://example.org", true},
        {"mailto:aide@example.org", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        LinkDialog dialog(tour, QStringLiteral("k2"), nextSlide());
        child<QRadioButton>(dialog, "web")->click();
        QTest::keyClicks(child<QLineEdit>(dialog, "url"), QString::fromLatin1(c.typed));
        auto* refusal = child<QLabel>(dialog, "refusal");
        EXPECT_EQ(ok(dialog)->isEnabled(), c.allowed);
        EXPECT_EQ(refusal->isVisibleTo(&dialog), !c.allowed);
        if (!c.allowed) {
            const QString reason = WebAddress::refusal(QString::fromLatin1(c.typed));
            ASSERT_FALSE(reason.isEmpty());
            EXPECT_EQ(refusal->text(), QStringLiteral("Adresse refusée : ") + reason);
        }
        // Enter reaches accept() whatever the button's state.
        dialog.accept();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.allowed);
        if (c.allowed) {
            EXPECT_EQ(dialog.link(),
                      (Link{area, Target::Web, {}, QString::fromLatin1(c.typed), false}));
        }
    }
}

TEST_F(LinkDialogTest, LeavingARefusedAddressForAnotherTargetAllowsOk) {
    LinkDialog dialog(tour, QStringLiteral("k2"),
                      Link{area, Target::Web, {}, QStringLiteral("javascript:alert(1)")});
    EXPECT_FALSE(ok(dialog)->isEnabled());
    child<QRadioButton>(dialog, "nextSlide")->click();
    EXPECT_TRUE(ok(dialog)->isEnabled());
    EXPECT_FALSE(child<QLabel>(dialog, "refusal")->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.link(), nextSlide());
}

TEST_F(LinkDialogTest, WaitingForTheClickIsExplained) {
    const LinkDialog dialog(tour, QStringLiteral("k2"), nextSlide());
    auto* wait = child<QCheckBox>(dialog, "waitForClick");
    EXPECT_EQ(wait->text(), QStringLiteral("Attendre le clic"));
    EXPECT_EQ(
        wait->toolTip(),
        QStringLiteral("La vue reste affichée jusqu'à ce que le spectateur clique sur ce lien"));
    EXPECT_EQ(child<QLineEdit>(dialog, "url")->placeholderText(), QStringLiteral("https://..."));
}

TEST_F(LinkDialogTest, ATourOfOneSlideOffersNoOtherSlide) {
    TourBuilder alone;
    Slide* s = alone.addSlide(QStringLiteral("only"));
    alone.slide(s).Init();
    const LinkDialog dialog(alone.tour(), QStringLiteral("only"), nextSlide());
    EXPECT_EQ(child<QComboBox>(dialog, "slides")->count(), 0);
    EXPECT_FALSE(child<QRadioButton>(dialog, "slide")->isEnabled());
}

}  // namespace

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "capture/AccessibleLookup.h"
#include "capture/AccessibleLookupFactory.h"
#include "capture/AccessibleLookupNull.h"
#include "capture/AccessibleTarget.h"

namespace {

using R = AccessibleRole;
using Chain = std::vector<AccessibleNode>;

struct ChainCase {
    const char* what;
    Chain chain;
    AccessibleNode expected;
};

// The objects a toolkit reports under a point, window first, and the one the click was for.
TEST(AccessibleTarget, ChoosesWhatTheClickWasFor) {
    const AccessibleNode window{R::Other, "Pelorama test"};
    const std::vector<ChainCase> cases{
        {"nothing under the point", {}, {}},
        {"a button",
         {window, {R::Other, ""}, {R::PushButton, "Enregistrer"}},
         {R::PushButton, "Enregistrer"}},
        {"the label inside a button",
         {window, {R::PushButton, "Enregistrer"}, {R::Label, "Enregistrer"}},
         {R::PushButton, "Enregistrer"}},
        {"the icon of a nameless button, under a filler",
         {window, {R::PushButton, ""}, {R::Other, ""}, {R::Label, "Imprimer"}},
         {R::PushButton, "Imprimer"}},
        {"a label far inside a button's page is its own",
         {window, {R::PushButton, "Ok"}, {R::Other, ""}, {R::Other, ""}, {R::Label, "Texte"}},
         {R::Label, "Texte"}},
        {"a label on a tab's page is not the tab",
         {window, {R::PageTab, "Général"}, {R::Label, "Texte"}},
         {R::Label, "Texte"}},
        {"the window's background", {window}, window},
        {"a menu's title in a menu bar",
         {window, {R::MenuBar, ""}, {R::MenuItem, "Fichier"}},
         {R::Menu, "Fichier"}},
        {"an item of an open menu",
         {{R::Other, ""}, {R::Other, ""}, {R::MenuItem, "Ouvrir…"}},
         {R::MenuItem, "Ouvrir…"}},
        {"a check menu item", {{R::Other, ""}, {R::CheckBox, "Grille"}}, {R::CheckBox, "Grille"}},
        {"a field", {window, {R::TextField, "Nom"}}, {R::TextField, "Nom"}},
    };
    for (const ChainCase& c : cases) {
        const AccessibleNode chosen = AccessibleTarget::choose(c.chain);
        EXPECT_EQ(chosen.role, c.expected.role) << c.what;
        EXPECT_EQ(chosen.name, c.expected.name) << c.what;
    }
}

TEST(AccessibleHit, WritesTheSentenceOfItsRoleAndName) {
    const AccessibleHit menu{R::Menu, "&Fichier", {4, 5}, {}};
    EXPECT_EQ(menu.sentence(), "Cliquez sur le menu « Fichier »");
    EXPECT_EQ(AccessibleHit{}.sentence(), QString());
}

TEST(AccessibleLookupNull, NeverAnswers) {
    AccessibleLookupNull lookup;
    lookup.pointerRested({10, 10});
    QTest::qWait(int(2 * AccessibleLookup::RestDelay.count()));
    EXPECT_FALSE(lookup.available());
    EXPECT_FALSE(lookup.latest().has_value());
}

// A desktop without any session bus: the look-up says it cannot answer, and the caller
// never waits for it. Each test runs in a process of its own, which this one's bus settings
// do not outlive.
TEST(AccessibleLookupWithoutBus, SaysItIsUnavailableAndNeverBlocks) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pelorama-test-bus");
    qunsetenv("AT_SPI_BUS_ADDRESS");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    auto lookup = makeAccessibleLookup();
    QSignalSpy availability(lookup.get(), &AccessibleLookup::availabilityChanged);
    for (int i = 0; i < 20; ++i) lookup->pointerRested({i, i});
    EXPECT_FALSE(lookup->available());
    // The null look-up never reports; the AT-SPI one reports that it cannot answer.
    if (!qobject_cast<AccessibleLookupNull*>(lookup.get())) {
        ASSERT_TRUE(availability.wait(10000) || availability.size() == 1);
        EXPECT_FALSE(availability.front().front().toBool());
    }
    QTest::qWait(int(3 * AccessibleLookup::RestDelay.count()));
    EXPECT_FALSE(lookup->available());
    EXPECT_FALSE(lookup->latest().has_value());
    lookup.reset();
}

}  // namespace

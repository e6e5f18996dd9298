#include <gtest/gtest.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QSignalSpy>

#include "FakePortal.h"
#include "capture/PortalCaptureKey.h"

namespace {

using Answer = FakePortal::Answer;
using Registration = CaptureKey::Registration;
using namespace std::chrono_literals;

// A shortcut as the portal lists those it bound.
struct BoundShortcut {
    QString id;
    QVariantMap properties;
};

}  // namespace

Q_DECLARE_METATYPE(BoundShortcut)

namespace {

QDBusArgument& operator<<(QDBusArgument& out, const BoundShortcut& shortcut) {
    out.beginStructure();
    out << shortcut.id << shortcut.properties;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, BoundShortcut& shortcut) {
    in.beginStructure();
    in >> shortcut.id >> shortcut.properties;
    in.endStructure();
    return in;
}

class PortalCaptureKeyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(portal.isRunning());
        portal.offer(QStringLiteral("GlobalShortcuts"), {{QStringLiteral("version"), 1u}});
        qDBusRegisterMetaType<BoundShortcut>();
        qDBusRegisterMetaType<QList<BoundShortcut>>();
    }

    // The presses `spy` saw before one more activation of our shortcut, whose arrival
    // proves that every earlier signal was delivered.
    int pressesAfterOneMore(QSignalSpy& spy) {
        const int before = spy.count();
        portal.activate(portal.lastSession(), QStringLiteral("capture"));
        processEventsUntil([&] { return spy.count() > before; });
        return spy.count() - 1;
    }

    FakePortal portal;
};

TEST_F(PortalCaptureKeyTest, TheBoundShortcutsActivationIsAPress) {
    PortalCaptureKey key(QDBusConnection::sessionBus());
    QSignalSpy presses(&key, &CaptureKey::pressed);
    ASSERT_EQ(key.registerKey(QStringLiteral("Print")), Registration::Held);
    EXPECT_TRUE(key.isHeld());

    // One shortcut, in the session the portal made, with the key as the wish.
    const auto binds = portal.calls(QStringLiteral("GlobalShortcuts.BindShortcuts"));
    ASSERT_EQ(binds.size(), 1);
    EXPECT_EQ(qdbus_cast<QDBusObjectPath>(binds[0].arguments().value(0)).path(),
              portal.lastSession());
    const auto shortcuts = qdbus_cast<QList<BoundShortcut>>(binds[0].arguments().value(1));
    ASSERT_EQ(shortcuts.size(), 1);
    EXPECT_EQ(shortcuts[0].id, QStringLiteral("capture"));
    EXPECT_EQ(shortcuts[0].properties.value(QStringLiteral("preferred_trigger")),
              QVariant(QStringLiteral("Print")));
    EXPECT_EQ(shortcuts[0].properties.value(QStringLiteral("description")),
              QVariant(QStringLiteral("Capturer l'écran")));

    portal.activate(portal.lastSession(), QStringLiteral("capture"));
    ASSERT_TRUE(processEventsUntil([&] { return presses.count() == 1; }));

    // Another program's session, or another shortcut of ours, is no press.
    portal.activate(QStringLiteral("/org/freedesktop/portal/desktop/session/1_99/other"),
                    QStringLiteral("capture"));
    portal.activate(portal.lastSession(), QStringLiteral("something-else"));
    EXPECT_EQ(pressesAfterOneMore(presses), 1);
}

TEST_F(PortalCaptureKeyTest, LettingTheKeyGoClosesTheSessionAndEndsThePresses) {
    PortalCaptureKey key(QDBusConnection::sessionBus());
    QSignalSpy presses(&key, &CaptureKey::pressed);
    ASSERT_EQ(key.registerKey(QStringLiteral("F12")), Registration::Held);
    const QString session = portal.lastSession();

    key.unregisterKey();
    EXPECT_FALSE(key.isHeld());
    ASSERT_TRUE(processEventsUntil(
        [&] { return !portal.calls(QStringLiteral("Session.Close")).isEmpty(); }));
    EXPECT_EQ(portal.calls(QStringLiteral("Session.Close")).constFirst().path(), session);

    portal.activate(session, QStringLiteral("capture"));
    // A second key taken afterwards hears its own press, and the first one was not heard.
    ASSERT_EQ(key.registerKey(QStringLiteral("F12")), Registration::Held);
    EXPECT_EQ(pressesAfterOneMore(presses), 0);
}

TEST_F(PortalCaptureKeyTest, ARefusalAnywhereLeavesTheKeyTaken) {
    struct Case {
        const char* name;
        const char* method;
        Answer answer;
        bool sessionMade;  // a session to close afterwards
    };
    const Answer cancelled = Answer::cancelled();
    const Answer failed = Answer::failed();
    const Answer busError = Answer::busError(QStringLiteral("refused"));
    const Answer silent = Answer::silent();
    Answer otherBound;
    otherBound.results.insert(
        QStringLiteral("shortcuts"),
        QVariant::fromValue(QList<BoundShortcut>{{QStringLiteral("other"), {}}}));
    const QList<Case> cases{
        {"sessionCancelled", "GlobalShortcuts.CreateSession", cancelled, false},
        {"sessionError", "GlobalShortcuts.CreateSession", busError, false},
        {"bindCancelled", "GlobalShortcuts.BindShortcuts", cancelled, true},
        {"bindFailed", "GlobalShortcuts.BindShortcuts", failed, true},
        {"bindSilent", "GlobalShortcuts.BindShortcuts", silent, true},
        {"oursNotBound", "GlobalShortcuts.BindShortcuts", otherBound, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        portal.setAnswer(QStringLiteral("GlobalShortcuts.CreateSession"), {});
        portal.setAnswer(QStringLiteral("GlobalShortcuts.BindShortcuts"), {});
        portal.setAnswer(QLatin1String(c.method), c.answer);
        const int closedBefore = portal.calls(QStringLiteral("Session.Close")).size();

        PortalCaptureKey key(QDBusConnection::sessionBus(), 300ms);
        EXPECT_EQ(key.registerKey(QStringLiteral("Print")), Registration::Taken);
        EXPECT_FALSE(key.isHeld());
        if (c.sessionMade) {
            EXPECT_TRUE(processEventsUntil([&] {
                return portal.calls(QStringLiteral("Session.Close")).size() == closedBefore + 1;
            }));
        }
    }
}

TEST_F(PortalCaptureKeyTest, APortalListingOurShortcutHoldsIt) {
    Answer bound;
    bound.results.insert(QStringLiteral("shortcuts"),
                         QVariant::fromValue(QList<BoundShortcut>{
                             {QStringLiteral("capture"),
                              {{QStringLiteral("trigger_description"), QStringLiteral("Impr")}}}}));
    portal.setAnswer(QStringLiteral("GlobalShortcuts.BindShortcuts"), bound);
    PortalCaptureKey key(QDBusConnection::sessionBus());
    EXPECT_EQ(key.registerKey(QStringLiteral("Print")), Registration::Held);
}

}  // namespace

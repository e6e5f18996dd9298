#include <gtest/gtest.h>
#include <unistd.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QTemporaryDir>
#include <QUrl>

#include "FakePortal.h"
#include "capture/WaylandCapturePlatform.h"

namespace {

using Answer = FakePortal::Answer;
using namespace std::chrono_literals;

struct Stream {
    uint node = 0;
    QVariantMap properties;
};

}  // namespace

Q_DECLARE_METATYPE(Stream)

namespace {

QDBusArgument& operator<<(QDBusArgument& out, const Stream& stream) {
    out.beginStructure();
    out << stream.node << stream.properties;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, Stream& stream) {
    in.beginStructure();
    in >> stream.node >> stream.properties;
    in.endStructure();
    return in;
}

// The pointer's stream always opens, with the pointer nowhere yet.
std::unique_ptr<CursorSource> anyCursor(int fd, quint32) {
    struct Hidden final : CursorSource {
        std::optional<PointerState> latest() const override { return std::nullopt; }
    };
    ::close(fd);
    return std::make_unique<Hidden>();
}

std::unique_ptr<CapturePlatform> createPlatform() {
    return WaylandCapturePlatform::create(QDBusConnection::sessionBus(), 2s, anyCursor);
}

TEST(WaylandCapturePlatform, NothingWithoutAPortal) {
    EXPECT_FALSE(createPlatform());
}

TEST(WaylandCapturePlatform, NothingFromAPortalThatTakesNoScreenshots) {
    FakePortal portal;
    ASSERT_TRUE(portal.isRunning());
    portal.offer(QStringLiteral("ScreenCast"), {{QStringLiteral("AvailableCursorModes"), 7u}});
    portal.offer(QStringLiteral("GlobalShortcuts"), {{QStringLiteral("version"), 1u}});
    EXPECT_FALSE(createPlatform());
}

TEST(WaylandCapturePlatform, TheAbilitiesAreWhatThePortalOffers) {
    qDBusRegisterMetaType<Stream>();
    qDBusRegisterMetaType<QList<Stream>>();
    struct Case {
        const char* name;
        uint screenshotVersion;
        bool shortcuts;
        std::optional<uint> cursorModes;  // no ScreenCast portal when none
        bool asksEachTime;
        bool pointer;
    };
    const QList<Case> cases{
        {"everything", 2, true, 7u, false, true},
        {"oldScreenshot", 1, true, 7u, true, true},
        {"noShortcuts", 2, false, 7u, false, true},
        {"cursorEmbeddedOnly", 2, true, 3u, false, false},
        {"noScreenCast", 1, false, std::nullopt, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePortal portal;
        ASSERT_TRUE(portal.isRunning());
        portal.offer(QStringLiteral("Screenshot"),
                     {{QStringLiteral("version"), c.screenshotVersion}});
        if (c.shortcuts)
            portal.offer(QStringLiteral("GlobalShortcuts"), {{QStringLiteral("version"), 1u}});
        if (c.cursorModes)
            portal.offer(QStringLiteral("ScreenCast"),
                         {{QStringLiteral("AvailableCursorModes"), *c.cursorModes}});
        Answer started;
        started.results.insert(QStringLiteral("streams"),
                               QVariant::fromValue(QList<Stream>{{7, {}}}));
        portal.setAnswer(QStringLiteral("ScreenCast.Start"), started);

        const std::unique_ptr<CapturePlatform> platform = createPlatform();
        ASSERT_TRUE(platform);
        const CaptureAbilities abilities = platform->abilities();
        EXPECT_EQ(abilities.asksEachTime, c.asksEachTime);
        EXPECT_EQ(abilities.captureKey, c.shortcuts);
        EXPECT_EQ(abilities.pointer, c.pointer);
        EXPECT_FALSE(abilities.clicks);
        EXPECT_FALSE(abilities.frame);
        EXPECT_FALSE(platform->clicks().canWatch());
        // The key offered is the portal's: registering it binds a shortcut there.
        platform->key().registerKey(QStringLiteral("Print"));
        EXPECT_EQ(portal.calls(QStringLiteral("GlobalShortcuts.BindShortcuts")).size(),
                  c.shortcuts ? 1 : 0);
    }
}

TEST(WaylandCapturePlatform, ItsScreenIsThePortalsScreenshot) {
    FakePortal portal;
    ASSERT_TRUE(portal.isRunning());
    portal.offer(QStringLiteral("Screenshot"), {{QStringLiteral("version"), 2u}});
    QTemporaryDir folder;
    QImage screen(16, 9, QImage::Format_RGB32);
    screen.fill(qRgb(200, 100, 50));
    screen.setPixel(3, 2, qRgb(1, 2, 3));
    ASSERT_TRUE(screen.save(folder.filePath(QStringLiteral("shot.png"))));
    Answer shot;
    shot.results.insert(
        QStringLiteral("uri"),
        QUrl::fromLocalFile(folder.filePath(QStringLiteral("shot.png"))).toString());
    portal.setAnswer(QStringLiteral("Screenshot.Screenshot"), shot);

    const std::unique_ptr<CapturePlatform> platform = createPlatform();
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->screen().grab(QRect(2, 1, 4, 4)), screen.copy(2, 1, 4, 4));
}

}  // namespace

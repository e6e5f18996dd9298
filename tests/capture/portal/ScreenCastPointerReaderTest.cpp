#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>

#include "FakePortal.h"
#include "capture/ScreenCastPointerReader.h"

namespace {

// One stream as Start lists them: its PipeWire node and its properties.
struct StartedStream {
    uint node = 0;
    QVariantMap properties;
};

}  // namespace

Q_DECLARE_METATYPE(StartedStream)

namespace {

using Answer = FakePortal::Answer;
using namespace std::chrono_literals;

QDBusArgument& operator<<(QDBusArgument& out, const StartedStream& stream) {
    out.beginStructure();
    out << stream.node << stream.properties;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, StartedStream& stream) {
    in.beginStructure();
    in >> stream.node >> stream.properties;
    in.endStructure();
    return in;
}

// A pointer that says what the test sets.
class FakeCursor final : public CursorSource {
  public:
    explicit FakeCursor(std::shared_ptr<std::optional<PointerState>> state)
        : m_state(std::move(state)) {}
    std::optional<PointerState> latest() const override { return *m_state; }

  private:
    std::shared_ptr<std::optional<PointerState>> m_state;
};

Answer startedWith(QList<StartedStream> streams) {
    Answer answer;
    answer.results.insert(QStringLiteral("streams"), QVariant::fromValue(streams));
    return answer;
}

class ScreenCastPointerReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(portal.isRunning());
        qDBusRegisterMetaType<StartedStream>();
        qDBusRegisterMetaType<QList<StartedStream>>();
        portal.offer(QStringLiteral("ScreenCast"), {{QStringLiteral("version"), 4u},
                                                    {QStringLiteral("AvailableCursorModes"), 7u}});
        portal.setAnswer(QStringLiteral("ScreenCast.Start"),
                         startedWith({{42, {{QStringLiteral("position"), QPoint(1920, 0)}}}}));
    }

    // Opens the reader with a factory that records what it was given and hands out a
    // FakeCursor showing `state`, or nothing when `giveNothing`.
    std::unique_ptr<ScreenCastPointerReader> open(bool giveNothing = false) {
        return ScreenCastPointerReader::open(
            QDBusConnection::sessionBus(),
            [this, giveNothing](int fd, quint32 node) -> std::unique_ptr<CursorSource> {
                fdWasOpen = ::fcntl(fd, F_GETFD) != -1;
                ::close(fd);
                openedNode = node;
                ++opened;
                if (giveNothing) return nullptr;
                return std::make_unique<FakeCursor>(state);
            },
            2s);
    }

    bool sessionClosed() {
        return processEventsUntil([&] {
            const auto closes = portal.calls(QStringLiteral("Session.Close"));
            return !closes.isEmpty() && closes.constLast().path() == portal.lastSession();
        });
    }

    FakePortal portal;
    std::shared_ptr<std::optional<PointerState>> state =
        std::make_shared<std::optional<PointerState>>();
    int opened = 0;
    bool fdWasOpen = false;
    quint32 openedNode = 0;
};

TEST_F(ScreenCastPointerReaderTest, ThePointerOfTheStreamIsPlacedWhereTheMonitorIs) {
    std::unique_ptr<ScreenCastPointerReader> reader = open();
    ASSERT_TRUE(reader);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(fdWasOpen);
    EXPECT_EQ(openedNode, 42u);

    // One monitor, the pointer apart from the pictures, in the session the portal made.
    const auto select = portal.calls(QStringLiteral("ScreenCast.SelectSources"));
    ASSERT_EQ(select.size(), 1);
    EXPECT_EQ(qdbus_cast<QDBusObjectPath>(select[0].arguments().value(0)).path(),
              portal.lastSession());
    const auto options = qdbus_cast<QVariantMap>(select[0].arguments().value(1));
    EXPECT_EQ(options.value(QStringLiteral("types")).toUInt(), 1u);
    EXPECT_EQ(options.value(QStringLiteral("cursor_mode")).toUInt(), 4u);
    EXPECT_EQ(options.value(QStringLiteral("multiple")), QVariant(false));

    QImage arrow(8, 12, QImage::Format_ARGB32);
    arrow.fill(qRgba(10, 20, 30, 200));
    *state = PointerState{QPoint(15, 40), arrow, QPoint(1, 2), true};
    PointerState read = reader->read();
    EXPECT_EQ(read.position, QPoint(1935, 40));
    EXPECT_EQ(read.image, arrow);
    EXPECT_EQ(read.hotSpot, QPoint(1, 2));
    EXPECT_FALSE(read.overOwnWindow);

    // Hidden: no image, where it was last seen.
    state->reset();
    read = reader->read();
    EXPECT_TRUE(read.image.isNull());
    EXPECT_EQ(read.position, QPoint(1935, 40));

    reader.reset();
    EXPECT_TRUE(sessionClosed());
}

TEST_F(ScreenCastPointerReaderTest, WithoutPointerMetadataNoSessionIsAskedFor) {
    for (uint modes : {0u, 1u, 2u, 3u}) {
        SCOPED_TRACE(modes);
        portal.offer(QStringLiteral("ScreenCast"),
                     {{QStringLiteral("AvailableCursorModes"), modes}});
        EXPECT_FALSE(open());
    }
    EXPECT_TRUE(portal.calls(QStringLiteral("ScreenCast.CreateSession")).isEmpty());
}

TEST_F(ScreenCastPointerReaderTest, AFailureAtAnyStepGivesNoReaderAndClosesTheSession) {
    struct Case {
        const char* name;
        const char* method;
        Answer answer;
        bool remoteRefused = false;
        bool giveNothing = false;
    };
    const Answer cancelled = Answer::cancelled();
    const Answer failed = Answer::failed();
    const Answer busError = Answer::busError(QStringLiteral("no"));
    const QList<Case> cases{
        {"selectCancelled", "ScreenCast.SelectSources", cancelled},
        {"selectError", "ScreenCast.SelectSources", busError},
        {"startCancelled", "ScreenCast.Start", cancelled},
        {"startFailed", "ScreenCast.Start", failed},
        {"noStream", "ScreenCast.Start", startedWith({})},
        {"noStreamsAtAll", "ScreenCast.Start", Answer{}},
        {"remoteRefused", "ScreenCast.Start",
         startedWith({{42, {{QStringLiteral("position"), QPoint(0, 0)}}}}), true},
        {"streamNotOpened", "ScreenCast.Start",
         startedWith({{42, {{QStringLiteral("position"), QPoint(0, 0)}}}}), false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        portal.setAnswer(QStringLiteral("ScreenCast.SelectSources"), {});
        portal.setAnswer(QStringLiteral("ScreenCast.Start"), startedWith({{42, {}}}));
        portal.setAnswer(QLatin1String(c.method), c.answer);
        portal.setRemoteRefused(c.remoteRefused);
        EXPECT_FALSE(open(c.giveNothing));
        EXPECT_TRUE(sessionClosed());
    }
}

TEST_F(ScreenCastPointerReaderTest, NoSessionNoReader) {
    const Answer cancelled = Answer::cancelled();
    portal.setAnswer(QStringLiteral("ScreenCast.CreateSession"), cancelled);
    EXPECT_FALSE(open());
    EXPECT_TRUE(portal.calls(QStringLiteral("ScreenCast.SelectSources")).isEmpty());
}

}  // namespace

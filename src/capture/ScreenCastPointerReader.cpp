#include "capture/ScreenCastPointerReader.h"

#include <unistd.h>

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <optional>

#include "capture/PipeWireCursor.h"
#include "capture/PortalBus.h"

namespace {

const QString ScreenCast = QStringLiteral("org.freedesktop.portal.ScreenCast");
constexpr uint MonitorSource = 1;

struct Stream {
    quint32 node = 0;
    QPoint position;  // the monitor's top-left on the desktop
};

QPoint pointOf(const QVariant& value) {
    if (value.metaType() == QMetaType::fromType<QPoint>()) return value.toPoint();
    if (!value.canConvert<QDBusArgument>()) return {};
    const auto argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("(ii)")) return {};
    int x = 0;
    int y = 0;
    argument.beginStructure();
    argument >> x >> y;
    argument.endStructure();
    return {x, y};
}

// The first stream of Start's results (one monitor was asked for).
std::optional<Stream> firstStream(const QVariantMap& results) {
    const QVariant streams = results.value(QStringLiteral("streams"));
    if (!streams.canConvert<QDBusArgument>()) return std::nullopt;
    const auto argument = streams.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a(ua{sv})")) return std::nullopt;
    std::optional<Stream> first;
    argument.beginArray();
    while (!argument.atEnd()) {
        Stream stream;
        QVariantMap properties;
        argument.beginStructure();
        argument >> stream.node >> properties;
        argument.endStructure();
        stream.position = pointOf(properties.value(QStringLiteral("position")));
        if (!first) first = stream;
    }
    argument.endArray();
    return first;
}

// A copy of the PipeWire remote the portal opened for the session; -1 when it refused.
int openRemote(const QDBusConnection& bus, const QString& session,
               std::chrono::milliseconds timeout) {
    const QDBusMessage reply = Portal::callWithin(
        bus,
        Portal::methodCall(ScreenCast, QStringLiteral("OpenPipeWireRemote"),
                           {QVariant::fromValue(QDBusObjectPath(session)), QVariantMap()}),
        timeout);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return -1;
    const auto remote = qdbus_cast<QDBusUnixFileDescriptor>(reply.arguments().constFirst());
    // The descriptor of the reply closes with it.
    return remote.isValid() ? ::dup(remote.fileDescriptor()) : -1;
}

}  // namespace

std::unique_ptr<ScreenCastPointerReader> ScreenCastPointerReader::open(
    QDBusConnection bus, CursorFactory openCursor, std::chrono::milliseconds timeout) {
    if (!openCursor) openCursor = openPipeWireCursor;
    const std::optional<QVariant> modes =
        Portal::property(bus, ScreenCast, QStringLiteral("AvailableCursorModes"));
    if (!modes || (modes->toUInt() & MetadataCursorMode) == 0) return nullptr;

    PortalRequest request(bus, timeout);
    const QString session = request.createSession(ScreenCast);
    if (session.isEmpty()) return nullptr;
    // Any failure from here leaves a session to close.
    const auto fail = [&] {
        Portal::closeSession(bus, session);
        return nullptr;
    };
    const QVariant sessionArgument = QVariant::fromValue(QDBusObjectPath(session));

    const PortalRequest::Reply selected =
        request.call(ScreenCast, QStringLiteral("SelectSources"), {sessionArgument},
                     {{QStringLiteral("types"), MonitorSource},
                      {QStringLiteral("cursor_mode"), MetadataCursorMode},
                      {QStringLiteral("multiple"), false}});
    if (selected.outcome != PortalRequest::Outcome::Success) return fail();

    const PortalRequest::Reply started =
        request.call(ScreenCast, QStringLiteral("Start"), {sessionArgument, QString()});
    if (started.outcome != PortalRequest::Outcome::Success) return fail();
    const std::optional<Stream> stream = firstStream(started.results);
    if (!stream) return fail();

    const int fd = openRemote(bus, session, timeout);
    if (fd < 0) return fail();
    std::unique_ptr<CursorSource> cursor = openCursor(fd, stream->node);
    if (!cursor) return fail();
    return std::unique_ptr<ScreenCastPointerReader>(
        new ScreenCastPointerReader(std::move(bus), session, std::move(cursor), stream->position));
}

ScreenCastPointerReader::ScreenCastPointerReader(QDBusConnection bus, QString session,
                                                 std::unique_ptr<CursorSource> cursor,
                                                 QPoint streamOrigin)
    : m_bus(std::move(bus)),
      m_session(std::move(session)),
      m_cursor(std::move(cursor)),
      m_streamOrigin(streamOrigin) {}

ScreenCastPointerReader::~ScreenCastPointerReader() {
    // The stream goes before the session that feeds it.
    m_cursor.reset();
    Portal::closeSession(m_bus, m_session);
}

PointerState ScreenCastPointerReader::read() {
    std::optional<PointerState> latest = m_cursor->latest();
    if (!latest) {
        // Hidden, or not reported yet: no image, where it was last seen.
        PointerState hidden;
        hidden.position = m_lastPosition;
        return hidden;
    }
    latest->position += m_streamOrigin;
    latest->overOwnWindow = false;
    m_lastPosition = latest->position;
    return *latest;
}

#pragma once

#include <QDBusConnection>
#include <QPoint>
#include <chrono>
#include <functional>
#include <memory>

#include "capture/CursorSource.h"
#include "capture/PointerReader.h"
#include "capture/PortalRequest.h"

// The pointer as a screen-cast stream of the monitor reports it in its metadata: a session
// of the ScreenCast portal asking for the pointer apart from the pictures, its stream
// opened through PipeWire. The desktop tells where the monitor stands, which turns the
// stream's positions into the screen's.
class ScreenCastPointerReader final : public PointerReader {
  public:
    // Opens the stream `node` of the PipeWire remote `fd` (taken by the call).
    using CursorFactory = std::function<std::unique_ptr<CursorSource>(int fd, quint32 node)>;

    // The cursor mode that sends the pointer apart from the pictures.
    static constexpr uint MetadataCursorMode = 4;

    // Nothing when the portal offers no pointer metadata, refuses or fails at one step, or
    // the stream cannot be opened: capture then does without the pointer.
    static std::unique_ptr<ScreenCastPointerReader> open(
        QDBusConnection bus = QDBusConnection::sessionBus(), CursorFactory openCursor = {},
        std::chrono::milliseconds timeout = PortalRequest::DefaultTimeout);
    ~ScreenCastPointerReader() override;

    PointerState read() override;

  private:
    ScreenCastPointerReader(QDBusConnection bus, QString session,
                            std::unique_ptr<CursorSource> cursor, QPoint streamOrigin);

    QDBusConnection m_bus;
    QString m_session;
    std::unique_ptr<CursorSource> m_cursor;
    QPoint m_streamOrigin;
    QPoint m_lastPosition;
};

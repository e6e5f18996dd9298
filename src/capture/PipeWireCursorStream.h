#pragma once

#include <QtGlobal>
#include <memory>

#include "capture/CursorSource.h"

// The pointer reported in the cursor metadata of a PipeWire video stream: the stream is
// taken in on a thread of its own, its pictures left aside, and each buffer's cursor
// metadata read as it arrives.
class PipeWireCursorStream : public CursorSource {
  public:
    // Connects to the stream `nodeId` through the PipeWire remote `fd` (taken in every case).
    // Nothing when the remote does not answer or refuses the stream.
    static std::unique_ptr<PipeWireCursorStream> open(int fd, quint32 nodeId);
    ~PipeWireCursorStream() override;

    std::optional<PointerState> latest() const override;

  private:
    struct Connection;
    explicit PipeWireCursorStream(std::unique_ptr<Connection> connection);
    std::unique_ptr<Connection> m_connection;
};

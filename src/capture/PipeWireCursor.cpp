#include "capture/PipeWireCursor.h"

#include <unistd.h>

#include "capture/PipeWireCursorStream.h"

std::unique_ptr<CursorSource> openPipeWireCursor(int fd, quint32 nodeId) {
#ifdef PELORAMA_HAVE_PIPEWIRE
    return PipeWireCursorStream::open(fd, nodeId);
#else
    Q_UNUSED(nodeId);
    if (fd >= 0) ::close(fd);
    return nullptr;
#endif
}

#include "capture/PipeWireCursor.h"

#include <unistd.h>

std::unique_ptr<CursorSource> openPipeWireCursor(int fd, quint32) {
    if (fd >= 0) ::close(fd);
    return nullptr;
}

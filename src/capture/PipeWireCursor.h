#pragma once

#include <QtGlobal>
#include <memory>

#include "capture/CursorSource.h"

// The pointer reported in the cursor metadata of the PipeWire stream `nodeId`, reached
// through the PipeWire remote `fd` a ScreenCast portal handed over (taken, closed on
// failure). Nothing where PipeWire is not available or the stream cannot be opened.
std::unique_ptr<CursorSource> openPipeWireCursor(int fd, quint32 nodeId);

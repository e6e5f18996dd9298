#pragma once

#include <memory>

#include "capture/ClickWatcher.h"

struct xcb_connection_t;

// Hears the left button through the raw button events of XInput 2 on the root window,
// on the application's own xcb connection. Raw events are sent to every client that asks,
// besides the normal event going to the window clicked, so the click is not taken from
// it, and they still come while another client holds a pointer grab.
class X11ClickWatcher {
  public:
    // A watcher that cannot watch when the server has no XInput 2.1 or later.
    static std::unique_ptr<ClickWatcher> create(xcb_connection_t* connection, quint32 root);
};

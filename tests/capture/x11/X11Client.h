#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <QPoint>
#include <cstdlib>
#include <memory>

// Another program on the same X server: grabs keys and moves the pointer the way a
// desktop's own tools would, on a connection of its own.
class X11Client {
  public:
    explicit X11Client(const QByteArray& display)
        : m_connection(xcb_connect(display.constData(), nullptr)) {
        if (!xcb_connection_has_error(m_connection))
            m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    ~X11Client() { xcb_disconnect(m_connection); }
    X11Client(const X11Client&) = delete;
    X11Client& operator=(const X11Client&) = delete;

    bool connected() const { return m_root != 0; }

    // Grabs the key of that code, no modifier; false when someone holds it already.
    bool grabKey(xcb_keycode_t code) {
        const xcb_void_cookie_t cookie = xcb_grab_key_checked(
            m_connection, 1, m_root, 0, code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        xcb_generic_error_t* error = xcb_request_check(m_connection, cookie);
        const bool held = !error;
        std::free(error);
        return held;
    }
    void ungrabKey(xcb_keycode_t code) {
        xcb_ungrab_key(m_connection, code, m_root, 0);
        sync();
    }

    void warpPointer(QPoint to) {
        xcb_warp_pointer(m_connection, XCB_NONE, m_root, 0, 0, 0, 0, qint16(to.x()),
                         qint16(to.y()));
        sync();
    }

    // The first key code that carries `keysym` on this server's keyboard.
    xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
        const xcb_setup_t* setup = xcb_get_setup(m_connection);
        const int first = setup->min_keycode;
        const int count = setup->max_keycode - first + 1;
        std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
            xcb_get_keyboard_mapping_reply(
                m_connection, xcb_get_keyboard_mapping(m_connection, xcb_keycode_t(first), count),
                nullptr),
            &std::free);
        if (!map) return 0;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
        const int per = map->keysyms_per_keycode;
        for (int i = 0; i < count * per; ++i)
            if (syms[i] == keysym) return xcb_keycode_t(first + i / per);
        return 0;
    }

  private:
    // A round trip: everything asked before has been done once it returns.
    void sync() {
        std::free(
            xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root = 0;
};

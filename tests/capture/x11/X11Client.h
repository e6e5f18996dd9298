#pragma once

#include <xcb/xcb.h>

#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <cstdlib>
#include <memory>

// Another program on the same X server: grabs keys, moves and grabs the pointer the way
// a desktop's own tools would, and shows windows of its own, on a connection of its own.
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

    // Takes every pointer event, as an open menu does; false when refused.
    bool grabPointer() {
        std::unique_ptr<xcb_grab_pointer_reply_t, decltype(&std::free)> reply(
            xcb_grab_pointer_reply(
                m_connection,
                xcb_grab_pointer(m_connection, 0, m_root,
                                 XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                                 XCB_CURRENT_TIME),
                nullptr),
            &std::free);
        return reply && reply->status == XCB_GRAB_STATUS_SUCCESS;
    }
    void ungrabPointer() {
        xcb_ungrab_pointer(m_connection, XCB_CURRENT_TIME);
        sync();
    }

    // A window of this program at `geometry` that listens to the mouse buttons, shown.
    xcb_window_t showWindow(const QRect& geometry) {
        const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
        const xcb_window_t window = xcb_generate_id(m_connection);
        const uint32_t values[] = {screen->white_pixel, 1,
                                   XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE};
        xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, window, m_root, qint16(geometry.x()),
                          qint16(geometry.y()), quint16(geometry.width()),
                          quint16(geometry.height()), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                          XCB_COPY_FROM_PARENT,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, values);
        xcb_map_window(m_connection, window);
        sync();
        return window;
    }
    void destroyWindow(xcb_window_t window) {
        xcb_destroy_window(m_connection, window);
        sync();
    }

    // How many presses of each button this program has been sent since the last call.
    QList<int> takeButtonPresses() {
        QList<int> buttons;
        sync();
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            if ((event->response_type & 0x7F) == XCB_BUTTON_PRESS)
                buttons.append(reinterpret_cast<xcb_button_press_event_t*>(event)->detail);
            std::free(event);
        }
        return buttons;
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

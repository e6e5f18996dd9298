#include "capture/X11ClickWatcher.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <cstdlib>

#if PELORAMA_HAVE_XCB

#include "capture/XcbPtr.h"

// The X11 headers come last: their macros clash with Qt's names.
#include <xcb/xcb.h>
#include <xcb/xinput.h>

namespace {

// One device's entry of an XISelectEvents request: the header and one word of bits.
struct RawPressMask {
    xcb_input_event_mask_t head;
    uint32_t bits;
};

class Watcher final : public ClickWatcher, public QAbstractNativeEventFilter {
  public:
    Watcher(xcb_connection_t* connection, xcb_window_t root)
        : m_connection(connection), m_root(root) {
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(connection, &xcb_input_id);
        if (!ext || !ext->present) return;
        // Qt has announced its version on this connection already; the same question
        // again is harmless, and tells whether raw events come during grabs (2.1).
        xcb_generic_error_t* rawError = nullptr;
        const XcbPtr<xcb_input_xi_query_version_reply_t> version(xcb_input_xi_query_version_reply(
            connection, xcb_input_xi_query_version(connection, 2, 2), &rawError));
        std::free(rawError);
        if (!version || version->major_version < 2 ||
            (version->major_version == 2 && version->minor_version < 1))
            return;
        m_opcode = ext->major_opcode;
    }
    ~Watcher() override { stop(); }

    bool canWatch() const override { return m_opcode != 0; }
    bool isWatching() const override { return m_watching; }

    bool start() override {
        if (m_watching) return true;
        if (!canWatch()) return false;
        readButtonMap();
        // Master devices only: each press comes once, whichever mouse made it. Qt keeps
        // its own root selection under "all devices", which this one leaves alone.
        if (!select(XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS)) return false;
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_watching = true;
        return true;
    }

    void stop() override {
        if (!m_watching) return;
        m_watching = false;
        QCoreApplication::instance()->removeNativeEventFilter(this);
        select(0);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (!m_watching || eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_GE_GENERIC) return false;
        const auto* generic = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
        if (generic->extension != m_opcode || generic->event_type != XCB_INPUT_RAW_BUTTON_PRESS)
            return false;
        const qint64 heard = monotonicNs();
        const auto* raw = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event);
        if (!isLeftButton(raw->detail)) return false;

        // Raw events carry no position: the pointer has hardly moved since the press.
        const XcbPtr<xcb_query_pointer_reply_t> pointer(xcb_query_pointer_reply(
            m_connection, xcb_query_pointer(m_connection, m_root), nullptr));
        if (!pointer) return false;
        emit pressed(
            {QPoint(pointer->root_x, pointer->root_y), pressedAt(raw->time, heard), heard});
        // Qt may have its own use for the event.
        return false;
    }

  private:
    bool select(uint32_t bits) {
        RawPressMask mask{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, bits};
        const XcbPtr<xcb_generic_error_t> error(xcb_request_check(
            m_connection, xcb_input_xi_select_events_checked(m_connection, m_root, 1, &mask.head)));
        return !error;
    }

    // Raw events name the button before the pointer's mapping: a left-handed mouse
    // presses physical button 3 for what the programs see as button 1.
    void readButtonMap() {
        m_leftButtons = {1};
        const XcbPtr<xcb_get_pointer_mapping_reply_t> map(xcb_get_pointer_mapping_reply(
            m_connection, xcb_get_pointer_mapping(m_connection), nullptr));
        if (!map) return;
        const uint8_t* logical = xcb_get_pointer_mapping_map(map.get());
        const int count = xcb_get_pointer_mapping_map_length(map.get());
        QList<uint32_t> left;
        for (int physical = 0; physical < count; ++physical)
            if (logical[physical] == 1) left.append(uint32_t(physical + 1));
        if (!left.isEmpty()) m_leftButtons = left;
    }

    bool isLeftButton(uint32_t button) const { return m_leftButtons.contains(button); }

    // The server stamps events in milliseconds of the same monotonic clock, cut to 32
    // bits; a stamp that does not fit (another clock, a remote server) is left unknown.
    static qint64 pressedAt(xcb_timestamp_t serverTime, qint64 heardNs) {
        const qint64 heardMs = heardNs / 1'000'000;
        const uint32_t ago = uint32_t(heardMs) - serverTime;
        if (ago > 10'000) return 0;
        return (heardMs - ago) * 1'000'000;
    }

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    uint8_t m_opcode = 0;
    bool m_watching = false;
    QList<uint32_t> m_leftButtons{1};
};

}  // namespace

std::unique_ptr<ClickWatcher> X11ClickWatcher::create(xcb_connection_t* connection, quint32 root) {
    return std::make_unique<Watcher>(connection, root);
}

#else

#include "capture/NullClickWatcher.h"

std::unique_ptr<ClickWatcher> X11ClickWatcher::create(xcb_connection_t*, quint32) {
    return std::make_unique<NullClickWatcher>();
}

#endif

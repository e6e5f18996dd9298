#include "capture/X11CapturePlatform.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QList>
#include <QPixmap>
#include <QScreen>
#include <QSet>
#include <QWindow>
#include <cstdlib>
#include <cstring>

#include "capture/X11ClickWatcher.h"
#include "frame/PeloramaError.h"

#if PELORAMA_HAVE_XCB

#include "capture/XcbPtr.h"

// The X11 headers come last: their macros (None, Bool, Status...) clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xfixes.h>

namespace {

struct KeySymbolsDeleter {
    void operator()(xcb_key_symbols_t* syms) const { xcb_key_symbols_free(syms); }
};
using KeySymbols = std::unique_ptr<xcb_key_symbols_t, KeySymbolsDeleter>;

PeloramaError screenError(const QString& what) {
    return PeloramaError(ErrNo::Internal, QStringLiteral("Pelorama.Capture"), what);
}

// The connection and the screen all three parts work on.
struct XDesktop {
    xcb_connection_t* connection = nullptr;
    xcb_screen_t* screen = nullptr;
    xcb_window_t root() const { return screen->root; }
};

// ---------------------------------------------------------------------------------------

class X11ScreenGrabber final : public ScreenGrabber {
  public:
    explicit X11ScreenGrabber(XDesktop display) : m_display(display) {}

    QImage grab(const QRect& area) override {
        const QRect screen(0, 0, m_display.screen->width_in_pixels,
                           m_display.screen->height_in_pixels);
        const QRect shown = area & screen;
        if (shown.isEmpty()) return blackImage(area.size());
        if (!canCopyDirectly()) return grabThroughQt(area);

        xcb_connection_t* c = m_display.connection;
        const xcb_get_image_cookie_t cookie =
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_display.root(), qint16(shown.x()),
                          qint16(shown.y()), quint16(shown.width()), quint16(shown.height()), ~0u);
        xcb_generic_error_t* rawError = nullptr;
        const XcbPtr<xcb_get_image_reply_t> reply(xcb_get_image_reply(c, cookie, &rawError));
        const XcbPtr<xcb_generic_error_t> error(rawError);
        if (!reply || error)
            throw screenError(QStringLiteral("Lecture de l'écran impossible (erreur X %1).")
                                  .arg(error ? error->error_code : 0));
        const int length = xcb_get_image_data_length(reply.get());
        const uint8_t* data = xcb_get_image_data(reply.get());
        const int stride = length / shown.height();
        if (stride < shown.width() * 4)
            throw screenError(QStringLiteral("Lecture de l'écran incomplète."));

        // Every pixel of the shown part is written below: only the rest needs black.
        QImage pixels =
            shown == area ? QImage(area.size(), QImage::Format_RGB32) : blackImage(area.size());
        if (pixels.isNull())
            throw screenError(QStringLiteral("Mémoire insuffisante pour la capture."));
        // The root's pixels are 0x00RRGGBB words: make them opaque on the way.
        const QPoint at = shown.topLeft() - area.topLeft();
        for (int y = 0; y < shown.height(); ++y) {
            const auto* from = reinterpret_cast<const quint32*>(data + qsizetype(y) * stride);
            auto* to = reinterpret_cast<quint32*>(pixels.scanLine(at.y() + y)) + at.x();
            for (int x = 0; x < shown.width(); ++x) to[x] = from[x] | 0xFF000000u;
        }
        return pixels;
    }

  private:
    // True for the usual true-colour screens: 32 bits a pixel, least significant byte
    // first, 8 bits a channel in RGB order.
    bool canCopyDirectly() const {
        const xcb_setup_t* setup = xcb_get_setup(m_display.connection);
        if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST) return false;
        const xcb_screen_t* s = m_display.screen;
        bool bits32 = false;
        for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
            if (f.data->depth == s->root_depth) bits32 = f.data->bits_per_pixel == 32;
        if (!bits32) return false;
        for (auto d = xcb_screen_allowed_depths_iterator(s); d.rem; xcb_depth_next(&d)) {
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id != s->root_visual) continue;
                return v.data->red_mask == 0xFF0000 && v.data->green_mask == 0xFF00 &&
                       v.data->blue_mask == 0xFF;
            }
        }
        return false;
    }

    static QImage blackImage(QSize size) {
        QImage pixels(size, QImage::Format_RGB32);
        pixels.fill(Qt::black);
        return pixels;
    }

    // Any other screen format: Qt knows how to read it.
    static QImage grabThroughQt(const QRect& area) {
        QScreen* screen = QGuiApplication::primaryScreen();
        if (!screen) throw screenError(QStringLiteral("Aucun écran à lire."));
        QImage image = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
        if (image.size() != area.size())
            throw screenError(QStringLiteral("Lecture de l'écran incomplète."));
        return image;
    }

    XDesktop m_display;
};

// ---------------------------------------------------------------------------------------

class X11PointerReader final : public PointerReader {
  public:
    explicit X11PointerReader(XDesktop display) : m_display(display) {
        // A client must announce the XFixes version it speaks before using it.
        const xcb_query_extension_reply_t* ext =
            xcb_get_extension_data(display.connection, &xcb_xfixes_id);
        if (!ext || !ext->present) return;
        const XcbPtr<xcb_xfixes_query_version_reply_t> version(xcb_xfixes_query_version_reply(
            display.connection, xcb_xfixes_query_version(display.connection, 4, 0), nullptr));
        m_hasXFixes = version && version->major_version >= 1;
    }

    PointerState read() override {
        xcb_connection_t* c = m_display.connection;
        PointerState state;
        const XcbPtr<xcb_query_pointer_reply_t> pointer(
            xcb_query_pointer_reply(c, xcb_query_pointer(c, m_display.root()), nullptr));
        if (!pointer) return state;
        state.position = QPoint(pointer->root_x, pointer->root_y);
        state.overOwnWindow = isOwnWindowUnder(pointer->child);
        if (!m_hasXFixes) return state;

        const XcbPtr<xcb_xfixes_get_cursor_image_reply_t> cursor(
            xcb_xfixes_get_cursor_image_reply(c, xcb_xfixes_get_cursor_image(c), nullptr));
        if (!cursor || cursor->width == 0 || cursor->height == 0) return state;
        const int w = cursor->width;
        const int h = cursor->height;
        if (xcb_xfixes_get_cursor_image_cursor_image_length(cursor.get()) < w * h) return state;
        // XFixes gives premultiplied ARGB words, row after row.
        QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
        const uint32_t* argb = xcb_xfixes_get_cursor_image_cursor_image(cursor.get());
        for (int y = 0; y < h; ++y)
            std::memcpy(image.scanLine(y), argb + qsizetype(y) * w, size_t(w) * 4);
        state.image = image.convertToFormat(QImage::Format_ARGB32);
        state.hotSpot = QPoint(cursor->xhot, cursor->yhot);
        return state;
    }

  private:
    // Walks down from the root's child under the pointer (a window manager's frame, say)
    // until it meets one of our windows or the deepest window there.
    bool isOwnWindowUnder(xcb_window_t child) const {
        QSet<xcb_window_t> own;
        for (const QWindow* window : QGuiApplication::allWindows())
            if (window->handle() && window->isVisible()) own.insert(xcb_window_t(window->winId()));
        xcb_connection_t* c = m_display.connection;
        for (int depth = 0; child != XCB_NONE && depth < 16; ++depth) {
            if (own.contains(child)) return true;
            const XcbPtr<xcb_query_pointer_reply_t> below(
                xcb_query_pointer_reply(c, xcb_query_pointer(c, child), nullptr));
            if (!below) return false;
            child = below->child;
        }
        return false;
    }

    XDesktop m_display;
    bool m_hasXFixes = false;
};

// ---------------------------------------------------------------------------------------

class X11CaptureKey final : public CaptureKey, public QAbstractNativeEventFilter {
  public:
    explicit X11CaptureKey(XDesktop display) : m_display(display) {}
    ~X11CaptureKey() override { unregisterKey(); }

    Registration registerKey(const QString& keyName) override {
        unregisterKey();
        const QByteArray name = keyName.toLatin1();
        const KeySym keysym = XStringToKeysym(name.constData());
        if (keysym == NoSymbol) return Registration::Unknown;

        xcb_connection_t* c = m_display.connection;
        const KeySymbols symbols(xcb_key_symbols_alloc(c));
        if (!symbols) return Registration::Unknown;
        QList<xcb_keycode_t> codes = keycodesOf(symbols.get(), xcb_keysym_t(keysym));
        if (codes.isEmpty()) return Registration::Unknown;
        const QList<quint16> masks = lockVariants(symbols.get());

        // Ask for every grab first, then look at the answers: one round trip.
        QList<xcb_void_cookie_t> cookies;
        for (xcb_keycode_t code : codes)
            for (quint16 mask : masks)
                cookies.append(xcb_grab_key_checked(c, 1, m_display.root(), mask, code,
                                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        bool taken = false;
        for (const xcb_void_cookie_t& cookie : cookies) {
            const XcbPtr<xcb_generic_error_t> error(xcb_request_check(c, cookie));
            if (error) taken = true;  // BadAccess: another client grabbed it first
        }
        m_codes = codes;
        m_masks = masks;
        if (taken) {
            unregisterKey();
            return Registration::Taken;
        }
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_held = true;
        return Registration::Held;
    }

    void unregisterKey() override {
        if (m_codes.isEmpty()) return;
        QCoreApplication::instance()->removeNativeEventFilter(this);
        xcb_connection_t* c = m_display.connection;
        // Ungrabbing never touches another client's grab of the same key.
        for (xcb_keycode_t code : m_codes)
            for (quint16 mask : m_masks) xcb_ungrab_key(c, code, m_display.root(), mask);
        xcb_flush(c);
        m_codes.clear();
        m_held = false;
    }

    bool isHeld() const override { return m_held; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_KEY_PRESS) return false;
        const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
        if (key->event != m_display.root() || !m_codes.contains(key->detail)) return false;
        // The capture runs message boxes of its own: not inside the event dispatch.
        QMetaObject::invokeMethod(
            this, [this] { emit pressed(); }, Qt::QueuedConnection);
        return true;
    }

  private:
    static QList<xcb_keycode_t> keycodesOf(xcb_key_symbols_t* symbols, xcb_keysym_t keysym) {
        QList<xcb_keycode_t> codes;
        const XcbPtr<xcb_keycode_t> list(xcb_key_symbols_get_keycode(symbols, keysym));
        for (const xcb_keycode_t* code = list.get(); code && *code != XCB_NO_SYMBOL; ++code)
            if (!codes.contains(*code)) codes.append(*code);
        return codes;
    }

    // No modifier, Caps Lock, Num Lock and both: the lock keys must not turn capture off.
    QList<quint16> lockVariants(xcb_key_symbols_t* symbols) const {
        const quint16 numLock = numLockMask(symbols);
        QList<quint16> masks;
        for (quint16 mask : {quint16(0), quint16(XCB_MOD_MASK_LOCK), numLock,
                             quint16(numLock | XCB_MOD_MASK_LOCK)})
            if (!masks.contains(mask)) masks.append(mask);
        return masks;
    }

    // The modifier bit that Num Lock sets on this keyboard (usually Mod2); 0 if none.
    quint16 numLockMask(xcb_key_symbols_t* symbols) const {
        xcb_connection_t* c = m_display.connection;
        const QList<xcb_keycode_t> numLockCodes = keycodesOf(symbols, XK_Num_Lock);
        const XcbPtr<xcb_get_modifier_mapping_reply_t> map(
            xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
        if (!map || numLockCodes.isEmpty()) return 0;
        const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(map.get());
        const int perModifier = map->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8; ++modifier)
            for (int i = 0; i < perModifier; ++i)
                if (numLockCodes.contains(codes[modifier * perModifier + i]))
                    return quint16(1u << modifier);
        return 0;
    }

    XDesktop m_display;
    QList<xcb_keycode_t> m_codes;
    QList<quint16> m_masks;
    bool m_held = false;
};

}  // namespace

std::unique_ptr<CapturePlatform> X11CapturePlatform::create() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection()) return nullptr;
    XDesktop display;
    display.connection = x11->connection();
    display.screen = xcb_setup_roots_iterator(xcb_get_setup(display.connection)).data;
    if (!display.screen) return nullptr;
    return std::make_unique<CapturePlatform>(
        std::make_unique<X11ScreenGrabber>(display), std::make_unique<X11PointerReader>(display),
        std::make_unique<X11CaptureKey>(display),
        X11ClickWatcher::create(display.connection, display.root()));
}

#else

std::unique_ptr<CapturePlatform> X11CapturePlatform::create() {
    return nullptr;
}

#endif

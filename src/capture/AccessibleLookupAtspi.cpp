#include "capture/AccessibleLookupAtspi.h"

#ifdef PELORAMA_HAVE_ATSPI

#include <unistd.h>

#include <QMetaObject>
#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "capture/AccessibleTarget.h"

// GLib names a structure member "signals", which Qt defines as a word of its own.
#pragma push_macro("signals")
#undef signals
#include <atspi/atspi.h>
#pragma pop_macro("signals")

using Clock = std::chrono::steady_clock;

namespace {

// libatspi keeps one connection for the whole process, and it can be set up only once:
// when that fails, every later call would end the program. What it did is kept here, and
// only one thread uses the library at a time.
struct AtspiProcess {
    std::mutex mutex;
    bool tried = false;
    bool connected = false;
    GMainContext* context = nullptr;  // where the library's own D-Bus traffic is handled
};

// Never destroyed: a look-up still running at exit may hold it.
AtspiProcess& atspiProcess() {
    static auto* process = new AtspiProcess;
    return *process;
}

// A reference from libatspi, given back when done with.
template <typename T>
struct Ref {
    T* p = nullptr;
    explicit Ref(T* taken = nullptr) : p(taken) {}
    Ref(Ref&& other) noexcept : p(std::exchange(other.p, nullptr)) {}
    Ref& operator=(Ref&& other) noexcept {
        std::swap(p, other.p);
        return *this;
    }
    Ref(const Ref&) = delete;
    ~Ref() {
        if (p) g_object_unref(p);
    }
    explicit operator bool() const { return p != nullptr; }
};

// Every call may fail (the application went, timed out, sent nonsense): the error only
// means "no answer".
struct Error {
    GError* e = nullptr;
    ~Error() { g_clear_error(&e); }
    GError** operator&() {
        g_clear_error(&e);
        return &e;
    }
    bool failed() const { return e != nullptr; }
};

AccessibleRole roleOf(AtspiRole role) {
    switch (role) {
        case ATSPI_ROLE_PUSH_BUTTON:
        case ATSPI_ROLE_TOGGLE_BUTTON:
        case ATSPI_ROLE_PUSH_BUTTON_MENU:
            return AccessibleRole::PushButton;
        case ATSPI_ROLE_MENU:
            return AccessibleRole::Menu;
        case ATSPI_ROLE_MENU_ITEM:
        case ATSPI_ROLE_RADIO_MENU_ITEM:
        case ATSPI_ROLE_TEAROFF_MENU_ITEM:
            return AccessibleRole::MenuItem;
        case ATSPI_ROLE_CHECK_BOX:
        case ATSPI_ROLE_CHECK_MENU_ITEM:
            return AccessibleRole::CheckBox;
        case ATSPI_ROLE_PAGE_TAB:
            return AccessibleRole::PageTab;
        case ATSPI_ROLE_LINK:
            return AccessibleRole::Link;
        case ATSPI_ROLE_ENTRY:
        case ATSPI_ROLE_TEXT:
        case ATSPI_ROLE_PASSWORD_TEXT:
        case ATSPI_ROLE_SPIN_BUTTON:
            return AccessibleRole::TextField;
        case ATSPI_ROLE_MENU_BAR:
            return AccessibleRole::MenuBar;
        case ATSPI_ROLE_LABEL:
        case ATSPI_ROLE_ICON:
        case ATSPI_ROLE_IMAGE:
        case ATSPI_ROLE_STATIC:
            return AccessibleRole::Label;
        default:
            return AccessibleRole::Other;
    }
}

// How far above the deepest object the walk looks: enough for a button above its label,
// a menu bar above its titles.
constexpr int MaxLevelsAbove = 3;
// Submenus open one from another, at most this deep.
constexpr int MaxMenuLevels = 6;

class Walk {
  public:
    Walk(const AccessibleLookupAtspi::Limits& limits, QPoint point)
        : m_limits(limits), m_point(point), m_deadline(Clock::now() + limits.lookupTimeout) {}

    // The deepest object under the point and the few above it, outermost first. Some
    // toolkits answer the deepest object at once, others one level at a time: the walk
    // goes down until nothing lies deeper, then back up through the parents.
    std::vector<AccessibleNode> chain() {
        Ref<AtspiAccessible> window = topWindow();
        if (!window) return {};
        Ref<AtspiAccessible> deepest = openMenuIn(window.p);
        if (!deepest)
            deepest = Ref<AtspiAccessible>(static_cast<AtspiAccessible*>(g_object_ref(window.p)));
        for (int depth = 0; depth < m_limits.maxDepth && !late(); ++depth) {
            Ref<AtspiComponent> component(atspi_accessible_get_component_iface(deepest.p));
            if (!component) break;
            Error error;
            Ref<AtspiAccessible> child(atspi_component_get_accessible_at_point(
                component.p, m_point.x(), m_point.y(), ATSPI_COORD_TYPE_SCREEN, &error));
            if (!child || child.p == deepest.p) break;
            deepest = std::move(child);
        }
        std::vector<AccessibleNode> nodes{node(deepest.p)};
        Ref<AtspiAccessible> above(deepest.p == window.p ? nullptr : parentOf(deepest.p));
        for (int up = 0; above && up < MaxLevelsAbove && !late(); ++up) {
            nodes.insert(nodes.begin(), node(above.p));
            if (above.p == window.p) break;
            above = Ref<AtspiAccessible>(parentOf(above.p));
        }
        return nodes;
    }

  private:
    bool late() const { return Clock::now() > m_deadline; }

    int boundedCount(AtspiAccessible* parent) {
        Error error;
        const int count = atspi_accessible_get_child_count(parent, &error);
        return error.failed() ? 0 : std::clamp(count, 0, m_limits.maxChildren);
    }

    // The window under the point. Nothing tells which of two overlapping windows is on
    // top; the smaller is taken, as menus, tooltips and dialogs open over larger windows.
    // Our own windows are left out: the capture's own frame lies over everything.
    Ref<AtspiAccessible> topWindow() {
        Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
        if (!desktop) return Ref<AtspiAccessible>();
        Ref<AtspiAccessible> best;
        qint64 bestArea = 0;
        const int applications = boundedCount(desktop.p);
        for (int a = 0; a < applications && !late(); ++a) {
            Error error;
            Ref<AtspiAccessible> application(
                atspi_accessible_get_child_at_index(desktop.p, a, &error));
            if (!application) continue;
            const guint pid = atspi_accessible_get_process_id(application.p, &error);
            if (!error.failed() && pid == guint(::getpid())) continue;
            // Names and roles change as the user works: ask each time, not a copy.
            atspi_accessible_set_cache_mask(application.p, ATSPI_CACHE_NONE);
            const int windows = boundedCount(application.p);
            for (int w = 0; w < windows && !late(); ++w) {
                Ref<AtspiAccessible> window(
                    atspi_accessible_get_child_at_index(application.p, w, &error));
                if (!window || !showing(window.p)) continue;
                Ref<AtspiComponent> component(atspi_accessible_get_component_iface(window.p));
                if (!component) continue;
                const bool inside = atspi_component_contains(component.p, m_point.x(), m_point.y(),
                                                             ATSPI_COORD_TYPE_SCREEN, &error);
                if (error.failed() || !inside) continue;
                AtspiRect* extents =
                    atspi_component_get_extents(component.p, ATSPI_COORD_TYPE_SCREEN, &error);
                qint64 area = std::numeric_limits<qint64>::max();
                if (extents) {
                    area = qint64(std::max(0, extents->width)) * std::max(0, extents->height);
                    g_free(extents);
                }
                if (!best || area < bestArea) {
                    best = std::move(window);
                    bestArea = area;
                }
            }
        }
        return best;
    }

    // A menu open from the window's menu bar, under the point. Some toolkits (Qt) list
    // such a menu only as the child of its title, not as a window of its own, and the
    // window's answer for the point is then what lies beneath the menu.
    Ref<AtspiAccessible> openMenuIn(AtspiAccessible* window) {
        const int children = boundedCount(window);
        for (int i = 0; i < children && !late(); ++i) {
            Error error;
            Ref<AtspiAccessible> child(atspi_accessible_get_child_at_index(window, i, &error));
            if (child && atspi_accessible_get_role(child.p, &error) == ATSPI_ROLE_MENU_BAR)
                return openMenuUnder(child.p, 0);
        }
        return Ref<AtspiAccessible>();
    }

    // The innermost menu open from an item of `menu` (a menu bar, or a menu) and under
    // the point: a submenu lies over the menu it opens from.
    Ref<AtspiAccessible> openMenuUnder(AtspiAccessible* menu, int level) {
        if (level >= MaxMenuLevels) return Ref<AtspiAccessible>();
        const int items = boundedCount(menu);
        for (int i = 0; i < items && !late(); ++i) {
            Error error;
            Ref<AtspiAccessible> item(atspi_accessible_get_child_at_index(menu, i, &error));
            if (!item) continue;
            const int subs = boundedCount(item.p);
            for (int j = 0; j < subs && !late(); ++j) {
                Ref<AtspiAccessible> sub(atspi_accessible_get_child_at_index(item.p, j, &error));
                if (!sub || !showing(sub.p) || !contains(sub.p)) continue;
                Ref<AtspiAccessible> deeper = openMenuUnder(sub.p, level + 1);
                return deeper ? std::move(deeper) : std::move(sub);
            }
        }
        return Ref<AtspiAccessible>();
    }

    bool contains(AtspiAccessible* object) {
        Ref<AtspiComponent> component(atspi_accessible_get_component_iface(object));
        Error error;
        return component &&
               atspi_component_contains(component.p, m_point.x(), m_point.y(),
                                        ATSPI_COORD_TYPE_SCREEN, &error) &&
               !error.failed();
    }

    static AtspiAccessible* parentOf(AtspiAccessible* object) {
        Error error;
        return atspi_accessible_get_parent(object, &error);
    }

    static bool showing(AtspiAccessible* object) {
        Ref<AtspiStateSet> states(atspi_accessible_get_state_set(object));
        return states && atspi_state_set_contains(states.p, ATSPI_STATE_SHOWING);
    }

    AccessibleNode node(AtspiAccessible* object) const {
        Error error;
        AccessibleNode found;
        found.role = roleOf(atspi_accessible_get_role(object, &error));
        if (gchar* name = atspi_accessible_get_name(object, &error)) {
            std::size_t bytes = strnlen(name, std::size_t(m_limits.maxNameBytes));
            // Cut between two characters, not inside one.
            if (name[bytes] != '\0')
                while (bytes > 0 && (static_cast<unsigned char>(name[bytes]) & 0xC0) == 0x80)
                    --bytes;
            found.name = QString::fromUtf8(name, qsizetype(bytes));
            g_free(name);
        }
        return found;
    }

    const AccessibleLookupAtspi::Limits& m_limits;
    const QPoint m_point;
    const Clock::time_point m_deadline;
};

// Connects once per process; true when the desktop's registry answers.
bool connectOnce(const AccessibleLookupAtspi::Limits& limits) {
    AtspiProcess& process = atspiProcess();
    if (!process.tried) {
        process.tried = true;
        process.context = g_main_context_new();
        process.connected = atspi_init() == 0;
        if (process.connected) {
            // Its traffic on the look-up's context, not on the interface's. (Connections it
            // opens straight to a program stay on the default one; they carry only the
            // replies to our own calls, which the calls read themselves.)
            atspi_set_main_context(process.context);
        }
    }
    if (!process.connected) return false;
    // The library's timeout is the process's: each look-up sets its own.
    atspi_set_timeout(int(limits.callTimeout.count()), -1);
    Ref<AtspiAccessible> desktop(atspi_get_desktop(0));
    Error error;
    if (desktop) atspi_accessible_get_child_count(desktop.p, &error);
    return desktop && !error.failed();
}

// Handles what the desktop sent meanwhile (its cache updates), a bounded amount at a time.
void drain(GMainContext* context) {
    for (int i = 0; i < 256 && g_main_context_iteration(context, FALSE); ++i) {
    }
}

}  // namespace

struct AccessibleLookupAtspi::Shared {
    const Limits limits;
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<QPoint> pending;
    Clock::time_point pendingSince;
    bool stop = false;
    bool finished = false;
    bool available = false;
    std::optional<AccessibleHit> latest;
    AccessibleLookupAtspi* owner = nullptr;  // null once it has gone

    explicit Shared(const Limits& l) : limits(l) {}

    // Tells the owner, on its own thread, if it is still there.
    template <typename F>
    void post(F&& f) {
        if (owner) QMetaObject::invokeMethod(owner, std::forward<F>(f), Qt::QueuedConnection);
    }

    void run();
};

void AccessibleLookupAtspi::Shared::run() {
    AtspiProcess& process = atspiProcess();
    bool connected = false;
    {
        std::lock_guard atspi(process.mutex);
        connected = connectOnce(limits);
    }
    {
        std::lock_guard lock(mutex);
        available = connected;
        post([o = owner, connected] { emit o->availabilityChanged(connected); });
    }
    std::unique_lock lock(mutex);
    while (!stop) {
        if (!pending) {
            wake.wait_for(lock, std::chrono::milliseconds(250));
            if (connected && !stop && !pending) {
                lock.unlock();
                {
                    std::lock_guard atspi(process.mutex);
                    drain(process.context);
                }
                lock.lock();
            }
            continue;
        }
        const auto restedAt = pendingSince + RestDelay;
        if (Clock::now() < restedAt) {
            wake.wait_until(lock, restedAt);
            continue;
        }
        const QPoint point = *pending;
        pending.reset();
        // Without a desktop to ask there is no answer, not an empty one.
        if (!connected) continue;
        lock.unlock();
        std::vector<AccessibleNode> chain;
        {
            std::lock_guard atspi(process.mutex);
            g_main_context_push_thread_default(process.context);
            atspi_set_timeout(int(limits.callTimeout.count()), -1);
            chain = Walk(limits, point).chain();
            g_main_context_pop_thread_default(process.context);
            drain(process.context);
        }
        const AccessibleNode target = AccessibleTarget::choose(chain);
        const AccessibleHit hit{target.role, target.name, point, Clock::now()};
        lock.lock();
        latest = hit;
        post([o = owner, hit] { emit o->answered(hit); });
    }
    finished = true;
    wake.notify_all();
}

AccessibleLookupAtspi::AccessibleLookupAtspi(QObject* parent)
    : AccessibleLookupAtspi(Limits{}, parent) {}

AccessibleLookupAtspi::AccessibleLookupAtspi(const Limits& limits, QObject* parent)
    : AccessibleLookup(parent), m_shared(std::make_shared<Shared>(limits)) {
    m_shared->owner = this;
    std::thread([shared = m_shared] { shared->run(); }).detach();
}

AccessibleLookupAtspi::~AccessibleLookupAtspi() {
    std::unique_lock lock(m_shared->mutex);
    m_shared->owner = nullptr;
    m_shared->stop = true;
    m_shared->wake.notify_all();
    // A look-up under way ends within one call's time; one stuck longer (the first
    // connection can wait on the session bus) finishes on its own, holding its state.
    m_shared->wake.wait_for(lock, m_shared->limits.callTimeout + std::chrono::milliseconds(500),
                            [this] { return m_shared->finished; });
}

bool AccessibleLookupAtspi::available() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->available;
}

void AccessibleLookupAtspi::pointerRested(QPoint screenPoint) {
    std::lock_guard lock(m_shared->mutex);
    m_shared->pending = screenPoint;
    m_shared->pendingSince = Clock::now();
    m_shared->wake.notify_all();
}

std::optional<AccessibleHit> AccessibleLookupAtspi::latest() const {
    std::lock_guard lock(m_shared->mutex);
    return m_shared->latest;
}

#endif

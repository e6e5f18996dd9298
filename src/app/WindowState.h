#pragma once

#include <QList>
#include <QRect>
#include <array>
#include <optional>

class DockPane;
class RestorableWindow;

// How the author left the main window: its place and size, whether it was maximised, each
// pane's size and collapsed state, and the "&Affichage" check marks. Kept in the program's
// settings (section "Fenêtre") when the window closes, and given back at the next start.
struct WindowState {
    struct Pane {
        int size = 0;  // open width of a side pane, height of the bottom one; 0 for none
        bool collapsed = false;
        bool operator==(const Pane&) const = default;
    };
    static constexpr int PaneCount = 3;     // left, right, bottom
    static constexpr int DisplayItems = 5;  // "&Affichage" 0 to 4
    // Each item's check in a first session: everything but the "Textes" pane.
    static constexpr std::array<bool, DisplayItems> DefaultShown{true, true, true, true, false};

    QRect geometry;  // the window's normal (not maximised) geometry
    bool maximized = false;
    std::array<Pane, PaneCount> panes{};
    std::array<bool, DisplayItems> shown = DefaultShown;
    bool operator==(const WindowState&) const = default;

    static WindowState of(const RestorableWindow& window);
    // Panes and check marks; the geometry is placed on today's screens first.
    void applyTo(RestorableWindow& window) const;

    // What the last session stored; nothing when it stored nothing usable.
    static std::optional<WindowState> read();
    void store() const;

    // Shows the window as the last session left it, or maximised when nothing is stored.
    static void showRestored(RestorableWindow& window);

    // A stored geometry made usable on the screens there are now (available areas, the
    // primary first): one that no screen shows enough of to be grabbed comes back centred
    // on the primary screen; its size never exceeds the screen it lands on.
    static QRect placed(const QRect& stored, const QList<QRect>& screens);

    // Stored pane sizes (left, right, bottom; 0 for none) made to fit a screen of the
    // given size: each within its pane's limits, the side panes together at most half the
    // screen's width and the bottom one at most a third of its height, so that the slide
    // always keeps most of the room.
    struct Limits {
        int min = 0;
        int max = 0;
    };
    static std::array<int, PaneCount> fittedPaneSizes(const std::array<int, PaneCount>& stored,
                                                      const std::array<Limits, PaneCount>& limits,
                                                      QSize screen);
};

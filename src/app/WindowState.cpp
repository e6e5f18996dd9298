#include "app/WindowState.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

#include "app/DockPane.h"
#include "app/RestorableWindow.h"
#include "frame/ProgramSettings.h"

namespace {

const QString Group = QStringLiteral("Fenêtre");
const char* const PaneNames[WindowState::PaneCount] = {"Outils", "Aperçus", "Commandes"};

// A window shows at least this much of itself on some screen, or it is brought back.
constexpr int MinVisibleWidth = 100;
constexpr int MinVisibleHeight = 50;
constexpr QSize MinSize(320, 240);

std::array<DockPane*, WindowState::PaneCount> panesOf(const RestorableWindow& window) {
    return {window.DockPaneLeft(), window.DockPaneRight(), window.DockPaneBottom()};
}

bool sideways(const DockPane* pane) {
    return pane->DockSide() == DockPane::Align::Left || pane->DockSide() == DockPane::Align::Right;
}

QList<QRect> availableScreens() {
    QList<QRect> areas;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        areas << primary->availableGeometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen != QGuiApplication::primaryScreen()) areas << screen->availableGeometry();
    return areas;
}

// No screen lies this far out: coordinates beyond it (or that overflowed) are brought
// within it before any arithmetic.
constexpr qint64 FarAway = 1 << 24;

QRect withinReach(const QRect& stored) {
    const auto reach = [](qint64 value) { return int(std::clamp(value, -FarAway, FarAway)); };
    const qint64 width = qint64(stored.right()) - stored.left() + 1;
    const qint64 height = qint64(stored.bottom()) - stored.top() + 1;
    if (width <= 0 || height <= 0) return {};
    return {reach(stored.left()), reach(stored.top()), reach(width), reach(height)};
}

QSize screenSizeFor(const QRect& geometry) {
    const QScreen* screen = QGuiApplication::screenAt(geometry.center());
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

}  // namespace

WindowState WindowState::of(const RestorableWindow& window) {
    WindowState state;
    const QWidget& w = window.windowWidget();
    state.geometry = w.isMaximized() || w.isFullScreen() ? w.normalGeometry() : w.geometry();
    state.maximized = w.isMaximized();
    const auto panes = panesOf(window);
    for (int i = 0; i < PaneCount; ++i) {
        const DockPane* pane = panes[i];
        const int open = sideways(pane) ? pane->width() : pane->height();
        state.panes[i] = {pane->Closed() ? pane->ExposedSize() : open, pane->Closed()};
    }
    for (int i = 0; i < DisplayItems; ++i) state.shown[i] = window.mnu_aff(i)->isChecked();
    return state;
}

void WindowState::applyTo(RestorableWindow& window) const {
    const auto panes = panesOf(window);
    const QRect onScreen = placed(geometry, availableScreens());
    std::array<int, PaneCount> stored{};
    std::array<Limits, PaneCount> limits{};
    for (int i = 0; i < PaneCount; ++i) {
        stored[i] = this->panes[i].size;
        limits[i] = {panes[i]->MinSize(), panes[i]->MaxSize()};
    }
    const std::array<int, PaneCount> sizes =
        fittedPaneSizes(stored, limits, screenSizeFor(onScreen));
    for (int i = 0; i < PaneCount; ++i) {
        DockPane* pane = panes[i];
        // Collapsing keeps the open size to expand back to: set that size first.
        pane->OpenPane();
        if (const int size = sizes[i]; size > 0) {
            if (sideways(pane))
                pane->resize(size, pane->height());
            else
                pane->resize(pane->width(), size);
        }
        if (this->panes[i].collapsed) pane->ClosePane();
    }
    for (int i = 0; i < DisplayItems; ++i) window.mnu_aff(i)->setChecked(shown[i]);
    if (onScreen.isValid()) window.windowWidget().setGeometry(onScreen);
    window.UpdateControls();
}

std::optional<WindowState> WindowState::read() {
    QSettings settings = ProgramSettings::open();
    settings.beginGroup(Group);
    const QRect geometry = withinReach(settings.value(QStringLiteral("Géométrie")).toRect());
    if (!geometry.isValid()) return std::nullopt;
    WindowState state;
    state.geometry = geometry;
    state.maximized = settings.value(QStringLiteral("Agrandie"), false).toBool();
    for (int i = 0; i < PaneCount; ++i) {
        settings.beginGroup(QString::fromUtf8(PaneNames[i]));
        bool ok = false;
        const int size = settings.value(QStringLiteral("Taille")).toInt(&ok);
        // No size, or one that is no number, leaves the pane as the window builds it.
        state.panes[i] = {ok ? size : 0, settings.value(QStringLiteral("Fermé"), false).toBool()};
        settings.endGroup();
    }
    const QList<QVariant> shown = settings.value(QStringLiteral("Affichage")).toList();
    for (int i = 0; i < DisplayItems; ++i)
        state.shown[i] = shown.value(i, DefaultShown[i]).toBool();
    return state;
}

void WindowState::store() const {
    QSettings settings = ProgramSettings::open();
    settings.beginGroup(Group);
    settings.setValue(QStringLiteral("Géométrie"), geometry);
    settings.setValue(QStringLiteral("Agrandie"), maximized);
    for (int i = 0; i < PaneCount; ++i) {
        settings.beginGroup(QString::fromUtf8(PaneNames[i]));
        settings.setValue(QStringLiteral("Taille"), panes[i].size);
        settings.setValue(QStringLiteral("Fermé"), panes[i].collapsed);
        settings.endGroup();
    }
    QList<QVariant> marks;
    for (bool on : shown) marks << on;
    settings.setValue(QStringLiteral("Affichage"), marks);
}

void WindowState::showRestored(RestorableWindow& window) {
    QWidget& w = window.windowWidget();
    const std::optional<WindowState> state = read();
    if (!state) {
        w.showMaximized();
        return;
    }
    state->applyTo(window);
    if (state->maximized)
        w.showMaximized();
    else
        w.show();
}

QRect WindowState::placed(const QRect& stored, const QList<QRect>& screens) {
    if (!stored.isValid() || screens.isEmpty()) return {};
    // The screen that shows most of the window, if it shows enough to grab it.
    const QRect* home = nullptr;
    qint64 shownArea = 0;
    for (const QRect& screen : screens) {
        const QRect seen = stored.intersected(screen);
        if (seen.width() < MinVisibleWidth || seen.height() < MinVisibleHeight) continue;
        const qint64 area = qint64(seen.width()) * seen.height();
        if (area > shownArea) {
            shownArea = area;
            home = &screen;
        }
    }
    const QRect& screen = home ? *home : screens.first();
    QRect result(stored.topLeft(), stored.size().expandedTo(MinSize).boundedTo(screen.size()));
    if (!home) {
        result.moveCenter(screen.center());
    } else {
        // The top edge, where the window is grabbed, stays on the screen.
        if (result.top() < screen.top()) result.moveTop(screen.top());
    }
    return result;
}

std::array<int, WindowState::PaneCount> WindowState::fittedPaneSizes(
    const std::array<int, PaneCount>& stored, const std::array<Limits, PaneCount>& limits,
    QSize screen) {
    enum { Left, Right, Bottom };
    const auto fit = [&](int i, int room) {
        if (stored[i] == 0) return 0;
        const int most = std::max(std::min(limits[i].max, room), limits[i].min);
        return std::clamp(stored[i], limits[i].min, most);
    };
    const int sides = screen.isValid() ? screen.width() / 2 : limits[Left].max + limits[Right].max;
    const int below = screen.isValid() ? screen.height() / 3 : limits[Bottom].max;
    std::array<int, PaneCount> sizes{};
    // The left pane leaves the right one at least its smallest size.
    sizes[Left] = fit(Left, sides - limits[Right].min);
    sizes[Right] = fit(Right, sides - (sizes[Left] > 0 ? sizes[Left] : limits[Left].min));
    sizes[Bottom] = fit(Bottom, below);
    return sizes;
}

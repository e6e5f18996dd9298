#include "app/WindowState.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "app/DockPane.h"
#include "app/frmMain.h"
#include "frame/ProgramSettings.h"

namespace {

const QString Group = QStringLiteral("Fenêtre");
const char* const PaneNames[WindowState::PaneCount] = {"Outils", "Aperçus", "Commandes"};

// A window shows at least this much of itself on some screen, or it is brought back.
constexpr int MinVisibleWidth = 100;
constexpr int MinVisibleHeight = 50;
constexpr QSize MinSize(320, 240);

std::array<DockPane*, WindowState::PaneCount> panesOf(const frmMain& window) {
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

}  // namespace

WindowState WindowState::of(const frmMain& window) {
    WindowState state;
    state.geometry =
        window.isMaximized() || window.isFullScreen() ? window.normalGeometry() : window.geometry();
    state.maximized = window.isMaximized();
    const auto panes = panesOf(window);
    for (int i = 0; i < PaneCount; ++i) {
        const DockPane* pane = panes[i];
        const int open = sideways(pane) ? pane->width() : pane->height();
        state.panes[i] = {pane->Closed() ? pane->ExposedSize() : open, pane->Closed()};
    }
    for (int i = 0; i < DisplayItems; ++i) state.shown[i] = window.mnu_aff(i)->isChecked();
    return state;
}

void WindowState::applyTo(frmMain& window) const {
    const auto panes = panesOf(window);
    for (int i = 0; i < PaneCount; ++i) {
        DockPane* pane = panes[i];
        // Collapsing keeps the open size to expand back to: set that size first.
        pane->OpenPane();
        const int stored = this->panes[i].size;
        if (stored > 0) {
            const int size = std::clamp(stored, pane->MinSize(), pane->MaxSize());
            if (sideways(pane))
                pane->resize(size, pane->height());
            else
                pane->resize(pane->width(), size);
        }
        if (this->panes[i].collapsed) pane->ClosePane();
    }
    for (int i = 0; i < DisplayItems; ++i) window.mnu_aff(i)->setChecked(shown[i]);
    const QRect onScreen = placed(geometry, availableScreens());
    if (onScreen.isValid()) window.setGeometry(onScreen);
    window.UpdateControls();
}

std::optional<WindowState> WindowState::read() {
    QSettings settings = ProgramSettings::open();
    settings.beginGroup(Group);
    const QRect geometry = settings.value(QStringLiteral("Géométrie")).toRect();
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
    for (int i = 0; i < DisplayItems; ++i) state.shown[i] = shown.value(i, true).toBool();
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

void WindowState::showRestored(frmMain& window) {
    const std::optional<WindowState> state = read();
    if (!state) {
        window.showMaximized();
        return;
    }
    state->applyTo(window);
    if (state->maximized)
        window.showMaximized();
    else
        window.show();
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

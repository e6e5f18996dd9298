#include "app/MainWindowLayout.h"

#include <QScopedValueRollback>
#include <QSlider>
#include <QSpinBox>
#include <QToolBar>
#include <algorithm>

#include "app/DockPane.h"
#include "editor/SlideViewer.h"
#include "editor/ThumbViewer.h"

namespace {
// The thumbnail strip sits below the pane's caption band.
constexpr int StripLeft = 10, StripTop = 14;
}  // namespace

MainWindowLayout::MainWindowLayout(const Parts& parts, std::function<bool()> inDesignMode)
    : m_parts(parts), m_inDesignMode(std::move(inDesignMode)) {}

void MainWindowLayout::layOut() {
    // Moving the panes resizes them, which asks for a layout again.
    if (m_layingOut) return;
    const QScopedValueRollback<bool> guard(m_layingOut, true);
    const Parts& p = m_parts;
    const int w = p.client->width();
    const int h = p.client->height();
    const int bottom = p.paneBottom->isVisibleTo(p.client) ? p.paneBottom->height() : 0;
    const int band = std::max(h - bottom, 0);
    p.paneBottom->setGeometry(0, h - p.paneBottom->height(), w, p.paneBottom->height());
    p.paneLeft->setGeometry(0, 0, p.paneLeft->width(), band);
    p.paneRight->setGeometry(w - p.paneRight->width(), 0, p.paneRight->width(), band);

    const bool design = m_inDesignMode();
    const bool left = design && p.paneLeft->isVisibleTo(p.client);
    const bool right = design && p.paneRight->isVisibleTo(p.client);
    const bool texts = design && p.paneTexts->isVisibleTo(p.client);
    const int rightWidth = right ? p.paneRight->width() : 0;
    const int textsWidth = texts ? p.paneTexts->width() : 0;
    p.paneTexts->setGeometry(w - rightWidth - p.paneTexts->width(), 0, p.paneTexts->width(), band);
    const int viewerLeft = left ? p.paneLeft->width() : 0;
    const int viewerWidth = w - viewerLeft - rightWidth - textsWidth;
    // Lent to full-screen playback, the viewer is placed there.
    if (p.viewer->parentWidget() == p.client)
        p.viewer->setGeometry(viewerLeft, p.paneLeft->y(), std::max(viewerWidth, 0),
                              p.paneLeft->height());
}

void MainWindowLayout::layOutRightPane() {
    const Parts& p = m_parts;
    if (m_inDesignMode() && !p.paneRight->Closed()) {
        p.thumbs->setGeometry(StripLeft, StripTop, p.paneRight->width() - 12,
                              p.paneRight->height() - 1 - StripTop);
        p.thumbs->EnsureThumbVisible(p.slider->value());
        p.viewer->update();
    }
    layOut();
}

void MainWindowLayout::layOutBottomPane() {
    // The panes' contents follow the pane; the side panes change height with it and lay
    // the window out themselves.
    const Parts& p = m_parts;
    const int top = PaneContentTop;
    p.play->move(4, top);
    const int spinWidth = p.upDown->sizeHint().width();
    const int sliderLeft = p.play->x() + p.play->width() + 8;
    const int sliderWidth = std::max(p.paneBottom->width() - sliderLeft - spinWidth - 40, 20);
    p.slider->setGeometry(sliderLeft, top, sliderWidth, p.play->height());
    p.upDown->setGeometry(sliderLeft + sliderWidth + 6, top, spinWidth,
                          p.upDown->sizeHint().height());
    p.viewer->update();
}

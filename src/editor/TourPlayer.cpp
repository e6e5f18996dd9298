#include "editor/TourPlayer.h"

#include <QPointer>

#include "editor/SlideViewer.h"
#include "frame/Proc.h"
#include "model/Tour.h"

TourPlayer::TourPlayer(SlideViewer& viewer, Window window)
    : m_viewer(viewer), m_window(std::move(window)) {}

void TourPlayer::Play() {
    Proc proc("frmMain.Play");
    m_window.setInDesignMode(false);
    m_viewer.setDesignMode(false);
    m_viewer.setFocus();

    // The window keeps handling events while slides play: hold the slides weakly.
    const QPointer<Slide> start = m_viewer.CurrentSlide();
    for (QPointer<Slide> s = start; s; s = s->nextSlide()) {
        if (s->Masked()) continue;
        m_viewer.PlaySlide(s);
        if (m_window.InDesignMode() || !s) break;
    }

    m_window.setInDesignMode(true);
    m_viewer.setDesignMode(true);
    m_viewer.ShowSlide(start);
    if (start && m_window.returnedTo && start->tour())
        m_window.returnedTo(start->tour()->slides()->SlidePos(start));
}

#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QSlider>
#include <QStringList>
#include <QWindow>
#include <functional>
#include <memory>

#include "app/frmMain.h"
#include "app/general.h"
#include "common/ModifiedTour.h"
#include "editor/SlideViewer.h"
#include "frame/ProgramSettings.h"
#include "model/SlideEdits.h"
#include "model/Tour.h"

// A shown main window over a fresh program state. Modal dialogs are closed at once
// (Cancel) unless a test installs its own runner.
class frmMainFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Recent files, window state and last folder of other tests stay with them.
        ProgramSettings::open().clear();
        CurrentTour.reset();
        window = std::make_unique<frmMain>();
        window->setDialogRunner([](QDialog&) {});
        window->resize(1000, 700);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override {
        window.reset();
        CurrentTour.reset();
        ProgramSettings::open().clear();
    }

    // New tour through the menu, named "demo" in its options, then `slides` slides added
    // with Ctrl+L and what `edit` does to them; the tour then counts as saved, though in
    // no file, so that nothing asks to save it and the title bar still shows its name.
    void newTour(int slides, const std::function<void(Tour&)>& edit = {}) {
        window->mnu_file(0)->trigger();
        renameTour(*CurrentTour, QStringLiteral("demo"));
        for (int i = 0; i < slides; ++i) window->mnu_dia(11)->trigger();
        if (edit) edit(*CurrentTour);
        markUnmodified(*CurrentTour);
        window->UpdateControls();
    }

    // Every slide's note shown.
    static void showNotes(Tour& tour) {
        for (const auto& entry : *tour.slides())
            tour.run(SlideEdits::setNoteVisible(tour, entry.value->key(), true));
    }

    // Slide keys in tour order.
    static QStringList order() {
        QStringList keys;
        for (const auto& entry : *CurrentTour->slides()) keys << entry.value->key();
        return keys;
    }
    // The caption as the title bar shows it: "[*]" turned into the mark of unsaved
    // changes, or gone.
    QString caption() const {
        return window->windowHandle() ? window->windowHandle()->title() : QString();
    }
    Slide* shown() const { return window->SlideViewer1()->CurrentSlide(); }
    int position() const { return CurrentTour->slides()->SlidePos(shown()); }
    void goTo(int n) { window->Slider1()->setValue(n); }

    std::unique_ptr<frmMain> window;
};

#include "app/SlideExtrasDialogs.h"

#include "editor/DisplayTimeDialog.h"
#include "editor/HiddenAreaDialog.h"
#include "editor/HighlightDialog.h"
#include "editor/LinkDialog.h"
#include "editor/SlideViewer.h"
#include "frame/ErrorEdge.h"
#include "model/SlideEdits.h"
#include "model/Tour.h"

SlideExtrasDialogs::SlideExtrasDialogs(QWidget* window, SlideViewer& viewer, RunnerSource runner)
    : m_window(window), m_viewer(viewer), m_runner(std::move(runner)) {
    m_viewer.marks()->setDialogs(markDialogs());
}

bool SlideExtrasDialogs::accepted(QDialog& dialog) const {
    m_runner()(dialog);
    return dialog.result() == QDialog::Accepted;
}

SlideMarksLayer::Dialogs SlideExtrasDialogs::markDialogs() {
    SlideMarksLayer::Dialogs dialogs;
    dialogs.link = [this](const Tour& tour, const QString& key,
                          const SlideExtras::Link& link) -> std::optional<SlideExtras::Link> {
        LinkDialog dialog(tour, key, link, m_window);
        if (!accepted(dialog)) return std::nullopt;
        return dialog.link();
    };
    dialogs.highlight =
        [this](const SlideExtras::Highlight& h) -> std::optional<SlideExtras::Highlight> {
        HighlightDialog dialog(h, m_window);
        if (!accepted(dialog)) return std::nullopt;
        return dialog.highlight();
    };
    dialogs.hiddenArea =
        [this](const SlideExtras::HiddenArea& a) -> std::optional<SlideExtras::HiddenArea> {
        HiddenAreaDialog dialog(a, m_window);
        if (!accepted(dialog)) return std::nullopt;
        return dialog.hiddenArea();
    };
    return dialogs;
}

void SlideExtrasDialogs::chooseDisplayTime() {
    const Slide* s = m_viewer.CurrentSlide();
    Tour* tour = m_viewer.tour();
    if (!s || !tour) return;
    const QString key = s->key();
    DisplayTimeDialog dialog(s->extras().displayTime(), m_window);
    if (!accepted(dialog)) return;
    const std::optional<int> chosen = dialog.displayTime();
    if (chosen == tour->slides()->Item(key)->extras().displayTime()) return;
    ErrorEdge::run([&] { tour->run(SlideEdits::setDisplayTime(*tour, key, chosen)); });
}

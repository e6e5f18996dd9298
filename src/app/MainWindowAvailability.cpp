#include "app/MainWindowAvailability.h"

#include <QAction>
#include <QWidget>

namespace {

using Cell = MainWindowAvailability::Cell;
using Is = MainWindowAvailability::Is;

constexpr Is K = Is::Keep;
constexpr Is Y = Is::Yes;
constexpr Is N = Is::No;

constexpr Cell keep{};
constexpr Cell on{Y, K, K};
constexpr Cell off{N, K, K};
constexpr Cell shown{K, Y, K};
constexpr Cell hidden{K, N, K};
constexpr Cell shownOn{Y, Y, K};
constexpr Cell checked{K, K, Y};
constexpr Cell unchecked{K, K, N};
constexpr Cell onChecked{Y, K, Y};
constexpr Cell onUnchecked{Y, K, N};
constexpr Cell offUnchecked{N, K, N};
constexpr Cell offChecked{N, K, Y};

constexpr Cell byView(Is view) {
    return {K, view, K};
}

}  // namespace

//                                           NoTour    NoSlide   OneSlide  Slides    Execution
const std::vector<MainWindowAvailability::Rule>& MainWindowAvailability::rules() {
    static const std::vector<Rule> table = {
        {"bar 0", {on, on, on, on, off}},
        {"file 0", {on, on, on, on, keep}},
        {"file 1", {on, on, on, on, keep}},
        {"file 99", {on, on, on, on, keep}},
        {"file 2", {off, on, on, on, keep}},
        {"file 3", {off, on, on, on, keep}},
        {"file 4", {off, on, on, on, keep}},
        {"file 12", {off, on, on, on, keep}},
        {"file 11", {off, off, on, on, keep}},
        {"bar 1", {hidden, shownOn, shownOn, shownOn, off}},
        {"dia 0", {keep, off, off, on, keep}},
        {"dia 1", {keep, off, off, on, keep}},
        {"dia 2", {keep, off, off, on, keep}},
        {"dia 3", {keep, off, off, on, keep}},
        {"dia 11", {keep, on, on, on, keep}},
        {"dia 12", {keep, off, on, on, keep}},
        {"dia 13", {keep, off, on, on, keep}},
        {"dia 16", {keep, off, on, on, keep}},
        {"dia 14", {keep, off, off, on, keep}},
        {"dia 15", {keep, off, off, on, keep}},
        {"dia 21", {keep, off, on, on, keep}},
        {"dia 22", {keep, off, on, on, keep}},
        {"dia 23", {keep, off, on, on, keep}},
        {"dia 24", {keep, off, on, on, keep}},
        {"bar 2", {hidden, hidden, shownOn, shownOn, off}},
        {"bar 3", {hidden, shown, shown, shownOn, shown}},
        {"tour 0", {keep, off, onChecked, onChecked, unchecked}},
        {"tour 1", {keep, off, onUnchecked, onUnchecked, checked}},
        {"tour 2", {keep, off, on, on, off}},
        {"tour 3", {keep, off, on, on, on}},
        {"tour 4", {keep, off, on, on, off}},
        {"tour 5", {keep, off, on, on, off}},
        {"tour 6", {keep, off, on, on, off}},
        {"tour 11", {keep, on, on, on, off}},
        {"bar 4", {hidden, hidden, shown, shown, hidden}},
        {"aff 0", {keep, on, on, on, keep}},
        {"aff 1", {keep, keep, on, on, keep}},
        {"aff 2", {keep, keep, on, on, keep}},
        {"aff 3", {keep, keep, on, on, keep}},
        {"aff 4", {keep, keep, on, on, keep}},
        {"aff 11", {keep, keep, on, on, keep}},
        {"ToolbarTop",
         {keep, byView(Is::ByView0), byView(Is::ByView0), byView(Is::ByView0), hidden}},
        {"tbr tbrNew", {on, on, on, on, off}},
        {"tbr tbrOpen", {on, on, on, on, off}},
        {"tbr tbrSave", {off, on, on, on, off}},
        {"tbr tbrSnapshot", {off, on, on, on, off}},
        {"tbr tbrDup", {off, off, on, on, off}},
        {"tbr tbrMask", {off, off, on, on, off}},
        {"tbr tbrDelete", {off, off, on, on, off}},
        {"tbr tbrCopy", {off, off, off, on, off}},
        {"tbr tbrMove", {off, off, off, on, off}},
        {"DockPaneLeft", {hidden, hidden, byView(Is::ByView1), byView(Is::ByView1), hidden}},
        {"DockPaneRight", {hidden, hidden, byView(Is::ByView2), byView(Is::ByView2), hidden}},
        {"DockPaneTexts", {hidden, hidden, byView(Is::ByView4), byView(Is::ByView4), hidden}},
        {"DockPaneBottom",
         {hidden, hidden, byView(Is::ByView3), byView(Is::ByView3), byView(Is::ByView3)}},
        {"Slider1", {keep, keep, hidden, shown, hidden}},
        {"UpDown1", {keep, keep, hidden, shown, hidden}},
        {"play 1", {keep, keep, on, on, off}},
        {"play 2", {keep, keep, on, on, off}},
        {"play 5", {keep, keep, on, on, off}},
        {"play 3", {keep, keep, checked, checked, keep}},
        {"play 4", {keep, keep, keep, keep, checked}},
        {"SlideViewer1", {hidden, hidden, shown, shown, keep}},
    };
    return table;
}

MainWindowAvailability::Column MainWindowAvailability::columnOf(bool inDesignMode, bool hasTour,
                                                                int slides) {
    if (!inDesignMode) return Column::Execution;
    if (!hasTour) return Column::NoTour;
    switch (slides) {
        case 0:
            return Column::NoSlide;
        case 1:
            return Column::OneSlide;
        default:
            return Column::Slides;
    }
}

void MainWindowAvailability::apply(Column column, const Resolver& resolve,
                                   const ViewChecked& viewChecked) {
    const auto value = [&](Is is, bool& result) {
        switch (is) {
            case Is::Keep:
                return false;
            case Is::Yes:
                result = true;
                return true;
            case Is::No:
                result = false;
                return true;
            default:
                result = viewChecked(int(is) - int(Is::ByView0));
                return true;
        }
    };
    for (const Rule& rule : rules()) {
        const Cell& cell = rule.cells[size_t(column)];
        const Target target = resolve(QString::fromLatin1(rule.item));
        bool v = false;
        if (target.action) {
            if (value(cell.enabled, v)) target.action->setEnabled(v);
            if (value(cell.shown, v)) target.action->setVisible(v);
            if (value(cell.checked, v)) target.action->setChecked(v);
        } else if (target.widget) {
            if (value(cell.enabled, v)) target.widget->setEnabled(v);
            if (value(cell.shown, v)) target.widget->setVisible(v);
        }
    }
}

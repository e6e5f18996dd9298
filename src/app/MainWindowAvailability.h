#pragma once

#include <QString>
#include <array>
#include <functional>
#include <vector>

class QAction;
class QWidget;

// What the main window leaves to the author in each state of the document: which menu
// items, buttons, panes and controls are enabled, shown or checked. The rules are data,
// one row per item and one cell per state; a cell may leave a property as it was.
class MainWindowAvailability {
  public:
    // The states, in the table's column order.
    enum class Column { NoTour, NoSlide, OneSlide, Slides, Execution };

    // A property of a cell: left alone, set, cleared, or taken from the check mark of an
    // "&Affichage" item (toolbar, tools, previews, commands, texts).
    enum class Is : quint8 { Keep, Yes, No, ByView0, ByView1, ByView2, ByView3, ByView4 };

    struct Cell {
        Is enabled = Is::Keep;
        Is shown = Is::Keep;
        Is checked = Is::Keep;
    };

    // An item is named as "bar 3", "file 11", "dia 16", "tour 2", "aff 1", "tbr tbrSave",
    // "play 4", or a widget's object name ("DockPaneLeft", "Slider1"...).
    struct Rule {
        const char* item;
        std::array<Cell, 5> cells;
    };

    // Finds the action or the widget of an item; one of the two is set.
    struct Target {
        QAction* action = nullptr;
        QWidget* widget = nullptr;
    };
    using Resolver = std::function<Target(const QString& item)>;
    // The check mark of "&Affichage" item n.
    using ViewChecked = std::function<bool(int n)>;

    // The state of a window in design mode or not, with a tour of `slides` slides or none.
    static Column columnOf(bool inDesignMode, bool hasTour, int slides);

    static const std::vector<Rule>& rules();
    static void apply(Column column, const Resolver& resolve, const ViewChecked& viewChecked);
};

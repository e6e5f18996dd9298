#pragma once

#include <QString>
#include <vector>

#include "capture/AccessibleRole.h"

// One object of the chain the desktop reports under a point.
struct AccessibleNode {
    AccessibleRole role = AccessibleRole::Other;
    QString name;
    bool operator==(const AccessibleNode&) const = default;
};

namespace AccessibleTarget {

// What a click at a point was meant for, from the objects under that point, outermost
// (the window) first and deepest last: the deepest, unless it is only a part (a label, an
// icon) of a button, check box, link, menu item or field just above it, which is then
// taken; a menu item right in a menu bar is that menu's title. Empty name when the chain is
// empty.
AccessibleNode choose(const std::vector<AccessibleNode>& chain);

}  // namespace AccessibleTarget

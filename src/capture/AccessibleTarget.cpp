#include "capture/AccessibleTarget.h"

namespace {

// How many levels above the deepest object a control may be and still own it: a button's
// label and icon sit right under it; further up lie panels and pages, not the control.
constexpr std::size_t MaxLevelsUp = 2;

bool isControl(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::PushButton:
        case AccessibleRole::MenuItem:
        case AccessibleRole::CheckBox:
        case AccessibleRole::Link:
        case AccessibleRole::TextField:
            return true;
        default:
            return false;
    }
}

bool isPart(AccessibleRole role) {
    return role == AccessibleRole::Other || role == AccessibleRole::Label;
}

}  // namespace

namespace AccessibleTarget {

AccessibleNode choose(const std::vector<AccessibleNode>& chain) {
    if (chain.empty()) return {};
    std::size_t chosen = chain.size() - 1;
    if (isPart(chain[chosen].role)) {
        for (std::size_t up = 1; up <= MaxLevelsUp && up <= chosen; ++up) {
            if (isControl(chain[chosen - up].role)) {
                chosen -= up;
                break;
            }
        }
    }
    AccessibleNode node = chain[chosen];
    // A control with no name of its own is named by the part clicked on, if that has one.
    if (node.name.trimmed().isEmpty()) node.name = chain.back().name;
    if (node.role == AccessibleRole::MenuItem && chosen > 0 &&
        chain[chosen - 1].role == AccessibleRole::MenuBar)
        node.role = AccessibleRole::Menu;
    return node;
}

}  // namespace AccessibleTarget

#pragma once

#include <QString>

#include "capture/AccessibleRole.h"

// The sentence proposed for a capture's balloon from what the click landed on, in French:
// "Cliquez sur le bouton « Enregistrer »". Pure text, no desktop involved.
namespace StepText {

// The longest name kept whole, in characters; a longer one is cut and ends with "…".
inline constexpr int MaxNameLength = 80;

// The name as the sentence shows it: white space trimmed and collapsed, a keyboard
// shortcut shown after it and a "&" mnemonic marker taken off, cut when too long. Empty
// when nothing readable is left.
QString cleanName(const QString& name);

// The sentence for a click on an object of this role and name; empty when the name is
// empty once cleaned, as nothing useful can be said then.
QString sentence(AccessibleRole role, const QString& name);

}  // namespace StepText

#pragma once

#include "frame/MessageBoxes.h"

class QWidget;

// Message boxes shown as modal Qt dialogs over the active window.
class WidgetMessageBoxes final : public MessageBoxes {
  public:
    Answer show(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
    Answer showCaptioned(const QString& text, const QString& title, Buttons buttons, Icon icon,
                         const Captions& captions, std::optional<Answer> safe) override;
};

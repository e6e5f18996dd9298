#include "frame/MessageBoxes.h"

#include <cstdio>

namespace {
MessageBoxes* installed = nullptr;
}

MessageBoxes& MessageBoxes::current() {
    static ConsoleMessageBoxes console;
    return installed ? *installed : console;
}

void MessageBoxes::install(MessageBoxes* boxes) {
    installed = boxes;
}

MessageBoxes::Answer MessageBoxes::ask(const QString& text, Buttons buttons, Icon icon,
                                       const QString& title) {
    return current().show(text, title, buttons, icon);
}

MessageBoxes::Answer MessageBoxes::ask(const QString& text, Buttons buttons, Icon icon,
                                       const Captions& captions, const QString& title) {
    return current().showCaptioned(text, title, buttons, icon, captions, std::nullopt);
}

MessageBoxes::Answer MessageBoxes::askDestructive(const QString& text, Buttons buttons, Icon icon,
                                                  Answer safe, const Captions& captions,
                                                  const QString& title) {
    return current().showCaptioned(text, title, buttons, icon, captions, safe);
}

MessageBoxes::Answer ConsoleMessageBoxes::show(const QString& text, const QString& title,
                                               Buttons buttons, Icon) {
    std::fprintf(stderr, "%s: %s\n", qUtf8Printable(title), qUtf8Printable(text));
    switch (buttons) {
        case Buttons::Ok:
            return Answer::Ok;
        case Buttons::OkCancel:
            // Only the confirmation of the end of the program asks OK/Cancel without a
            // person to answer: ending is what a script wants after an error.
            return Answer::Ok;
        case Buttons::AbortRetryIgnore:
            return Answer::Abort;
        case Buttons::YesNoCancel:
        case Buttons::RetryCancel:
            return Answer::Cancel;
        case Buttons::YesNo:
            return Answer::No;
    }
    return Answer::Cancel;
}

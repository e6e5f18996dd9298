#include "app/WidgetMessageBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

namespace {

QMessageBox::StandardButtons standardButtons(MessageBoxes::Buttons buttons) {
    using B = MessageBoxes::Buttons;
    switch (buttons) {
        case B::Ok:
            return QMessageBox::Ok;
        case B::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case B::AbortRetryIgnore:
            return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
        case B::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case B::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case B::RetryCancel:
            return QMessageBox::Retry | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon messageIcon(MessageBoxes::Icon icon) {
    using I = MessageBoxes::Icon;
    switch (icon) {
        case I::Critical:
            return QMessageBox::Critical;
        case I::Question:
            return QMessageBox::Question;
        case I::Exclamation:
            return QMessageBox::Warning;
        case I::Information:
            return QMessageBox::Information;
        case I::None:
            break;
    }
    return QMessageBox::NoIcon;
}

MessageBoxes::Answer answerOf(int button) {
    using A = MessageBoxes::Answer;
    switch (button) {
        case QMessageBox::Ok:
            return A::Ok;
        case QMessageBox::Abort:
            return A::Abort;
        case QMessageBox::Retry:
            return A::Retry;
        case QMessageBox::Ignore:
            return A::Ignore;
        case QMessageBox::Yes:
            return A::Yes;
        case QMessageBox::No:
            return A::No;
        default:
            return A::Cancel;
    }
}

QMessageBox::StandardButton standardButtonOf(MessageBoxes::Answer answer) {
    using A = MessageBoxes::Answer;
    switch (answer) {
        case A::Ok:
            return QMessageBox::Ok;
        case A::Cancel:
            return QMessageBox::Cancel;
        case A::Abort:
            return QMessageBox::Abort;
        case A::Retry:
            return QMessageBox::Retry;
        case A::Ignore:
            return QMessageBox::Ignore;
        case A::Yes:
            return QMessageBox::Yes;
        case A::No:
            return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

}  // namespace

MessageBoxes::Answer WidgetMessageBoxes::show(const QString& text, const QString& title,
                                              Buttons buttons, Icon icon) {
    return showCaptioned(text, title, buttons, icon, {});
}

MessageBoxes::Answer WidgetMessageBoxes::showCaptioned(const QString& text, const QString& title,
                                                       Buttons buttons, Icon icon,
                                                       const Captions& captions) {
    QMessageBox box(messageIcon(icon), title, text, standardButtons(buttons),
                    QApplication::activeWindow());
    // French captions whatever the system's language, each with its key (Alt or not).
    const std::pair<QMessageBox::StandardButton, const char*> frenchCaptions[] = {
        {QMessageBox::Ok, "OK"},
        {QMessageBox::Cancel, "Annuler"},
        {QMessageBox::Abort, "&Abandonner"},
        {QMessageBox::Retry, "&Réessayer"},
        {QMessageBox::Ignore, "&Ignorer"},
        {QMessageBox::Yes, "&Oui"},
        {QMessageBox::No, "&Non"}};
    for (const auto& [button, caption] : frenchCaptions)
        if (QAbstractButton* b = box.button(button)) b->setText(QString::fromUtf8(caption));
    for (auto it = captions.cbegin(); it != captions.cend(); ++it)
        if (QAbstractButton* b = box.button(standardButtonOf(it.key()))) b->setText(it.value());
    // Closing the error box gives the command up, as Ignore does.
    if (buttons == Buttons::AbortRetryIgnore) box.setEscapeButton(QMessageBox::Ignore);
    return answerOf(box.exec());
}

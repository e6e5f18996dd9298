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

// Which button gives which answer, both ways.
constexpr std::pair<QMessageBox::StandardButton, MessageBoxes::Answer> buttonAnswers[] = {
    {QMessageBox::Ok, MessageBoxes::Answer::Ok},
    {QMessageBox::Cancel, MessageBoxes::Answer::Cancel},
    {QMessageBox::Abort, MessageBoxes::Answer::Abort},
    {QMessageBox::Retry, MessageBoxes::Answer::Retry},
    {QMessageBox::Ignore, MessageBoxes::Answer::Ignore},
    {QMessageBox::Yes, MessageBoxes::Answer::Yes},
    {QMessageBox::No, MessageBoxes::Answer::No}};

// A box closed without a button (Escape, the window's close) is a Cancel.
MessageBoxes::Answer answerOf(int button) {
    for (const auto& [standard, answer] : buttonAnswers)
        if (standard == button) return answer;
    return MessageBoxes::Answer::Cancel;
}

QMessageBox::StandardButton standardButtonOf(MessageBoxes::Answer wanted) {
    for (const auto& [standard, answer] : buttonAnswers)
        if (answer == wanted) return standard;
    return QMessageBox::NoButton;
}

}  // namespace

MessageBoxes::Answer WidgetMessageBoxes::show(const QString& text, const QString& title,
                                              Buttons buttons, Icon icon) {
    return showCaptioned(text, title, buttons, icon, {}, std::nullopt);
}

MessageBoxes::Answer WidgetMessageBoxes::showCaptioned(const QString& text, const QString& title,
                                                       Buttons buttons, Icon icon,
                                                       const Captions& captions,
                                                       std::optional<Answer> safe) {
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
    if (safe) box.setDefaultButton(standardButtonOf(*safe));
    // Closing the error box gives the command up, as Ignore does.
    if (buttons == Buttons::AbortRetryIgnore) box.setEscapeButton(QMessageBox::Ignore);
    return answerOf(box.exec());
}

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

}  // namespace

MessageBoxes::Answer WidgetMessageBoxes::show(const QString& text, const QString& title,
                                              Buttons buttons, Icon icon) {
    QMessageBox box(messageIcon(icon), title, text, standardButtons(buttons),
                    QApplication::activeWindow());
    // French captions whatever the system's language, each with its key (Alt or not).
    const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
        {QMessageBox::Ok, "OK"},
        {QMessageBox::Cancel, "Annuler"},
        {QMessageBox::Abort, "&Abandonner"},
        {QMessageBox::Retry, "&Réessayer"},
        {QMessageBox::Ignore, "&Ignorer"},
        {QMessageBox::Yes, "&Oui"},
        {QMessageBox::No, "&Non"}};
    for (const auto& [button, caption] : captions)
        if (QAbstractButton* b = box.button(button)) b->setText(QString::fromUtf8(caption));
    // Closing the error box gives the command up, as Ignore does.
    if (buttons == Buttons::AbortRetryIgnore) box.setEscapeButton(QMessageBox::Ignore);
    return answerOf(box.exec());
}

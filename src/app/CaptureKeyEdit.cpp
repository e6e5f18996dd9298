#include "app/CaptureKeyEdit.h"

#include <QKeyEvent>

CaptureKeyEdit::CaptureKeyEdit(QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setPlaceholderText(QStringLiteral("Appuyez sur une touche"));
    setToolTip(
        QStringLiteral("Cliquez ici puis appuyez sur la touche voulue : une touche de "
                       "fonction, Impr. écran, Pause, Arrêt défil. ou Inser."));
}

std::optional<QString> CaptureKeyEdit::xNameOf(int qtKey) {
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F35)
        return QStringLiteral("F%1").arg(qtKey - Qt::Key_F1 + 1);
    switch (qtKey) {
        case Qt::Key_Print:
            return QStringLiteral("Print");
        case Qt::Key_Pause:
            return QStringLiteral("Pause");
        case Qt::Key_ScrollLock:
            return QStringLiteral("Scroll_Lock");
        case Qt::Key_Insert:
            return QStringLiteral("Insert");
        case Qt::Key_SysReq:
            return QStringLiteral("Sys_Req");
        case Qt::Key_Menu:
            return QStringLiteral("Menu");
        case Qt::Key_Help:
            return QStringLiteral("Help");
        default:
            return std::nullopt;
    }
}

void CaptureKeyEdit::keyPressEvent(QKeyEvent* event) {
    const std::optional<QString> name = xNameOf(event->key());
    if (!name || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        event->ignore();  // Escape still closes the dialog, Enter still confirms it
        return;
    }
    setText(*name);
    emit keyChosen(*name);
}

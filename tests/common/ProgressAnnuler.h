#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

// Presses Annuler on the export's progress dialog as soon as the event loop runs with it
// on screen, as the author would; `pressed` tells whether it was there.
inline void pressAnnulerWhenShown(bool& pressed) {
    QTimer::singleShot(0, [&pressed] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmExportProgress" && w->isVisible()) {
                static_cast<QDialog*>(w)->reject();
                pressed = true;
            }
    });
}

#include "app/StepAside.h"

#include <QEventLoop>
#include <QTimer>

void StepAside::wait(int ms) {
    QEventLoop settle;
    QTimer::singleShot(ms, &settle, &QEventLoop::quit);
    settle.exec(QEventLoop::ExcludeUserInputEvents);
}

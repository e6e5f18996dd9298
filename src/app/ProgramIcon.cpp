#include "app/ProgramIcon.h"

#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

#include "app/DataPaths.h"

namespace {

// A slide with a balloon, in the colours new tours start with.
QIcon drawnIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0x2a, 0x4d, 0x8f), 2));
    painter.setBrush(QColor(0x80, 0xff, 0xff));
    painter.drawRect(2, 5, 28, 21);
    painter.setPen(QPen(QColor(0x1c, 0x6b, 0x1c), 1));
    painter.setBrush(QColor(0x80, 0xff, 0x80));
    painter.drawRoundedRect(6, 9, 16, 9, 2, 2);
    return QIcon(pixmap);
}

}  // namespace

QIcon ProgramIcon::icon() {
    for (const QString& folder : DataPaths::folders()) {
        const QString file = folder + QStringLiteral("/icons/pelorama.svg");
        if (!QFileInfo::exists(file)) continue;
        QIcon icon(file);
        if (!icon.pixmap(32, 32).isNull()) return icon;
    }
    return drawnIcon();
}

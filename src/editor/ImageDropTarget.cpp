#include "editor/ImageDropTarget.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "model/ImageImport.h"

ImageDropTarget::ImageDropTarget(QWidget* widget) : QObject(widget), m_widget(widget) {
    widget->setAcceptDrops(true);
    widget->installEventFilter(this);
}

QStringList ImageDropTarget::imageFiles(const QMimeData* data) {
    QStringList files;
    if (!data || !data->hasUrls()) return files;
    for (const QUrl& url : data->urls())
        if (url.isLocalFile() && ImageImport::hasImageSuffix(url.toLocalFile()))
            files << url.toLocalFile();
    return files;
}

bool ImageDropTarget::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_widget) return false;
    switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (imageFiles(drag->mimeData()).isEmpty()) return false;
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const QStringList files = imageFiles(drop->mimeData());
            if (files.isEmpty()) return false;
            drop->setDropAction(Qt::CopyAction);
            drop->accept();
            emit imagesDropped(files);
            return true;
        }
        default:
            return false;
    }
}

#pragma once

#include <QObject>
#include <QStringList>

class QMimeData;
class QWidget;

// Lets picture files be dropped on a widget (the thumbnail strip, the slide viewer): it
// accepts a drag that brings at least one local file with a picture suffix, and on the
// drop reports those files, in the order they came. Other drags pass on untouched.
class ImageDropTarget : public QObject {
    Q_OBJECT
  public:
    // Watches `widget` (which then accepts drops) and lives as long as it.
    explicit ImageDropTarget(QWidget* widget);

    // The picture files a drag brings; empty when none.
    static QStringList imageFiles(const QMimeData* data);

  signals:
    void imagesDropped(const QStringList& files);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_widget;
};

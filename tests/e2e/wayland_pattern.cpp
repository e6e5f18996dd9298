// Shows a picture full screen on a Wayland compositor, one pixel for one, until killed:
// the known pattern the Wayland capture test reads back through the portal.
//
//   wayland_pattern PICTURE
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdio>

namespace {
class PictureWindow : public QWidget {
  public:
    explicit PictureWindow(QImage picture) : m_picture(std::move(picture)) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        painter.drawImage(0, 0, m_picture);
    }

  private:
    QImage m_picture;
};
}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: wayland_pattern PICTURE\n", stderr);
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[1]));
    if (picture.isNull()) {
        std::fputs("wayland_pattern: unreadable picture\n", stderr);
        return 1;
    }
    PictureWindow window(picture);
    window.setWindowTitle(QStringLiteral("pattern"));
    window.showFullScreen();
    return QApplication::exec();
}

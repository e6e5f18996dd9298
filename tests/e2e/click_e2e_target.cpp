// Another program for the click capture test: a plain window at X Y W H that shows the
// next colour of its list each time the left button is released on it, and writes each
// press and release of that button on its standard output.
//
//   click_e2e_target X Y W H

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

// Kept equal to the list in click_e2e_check.py.
constexpr QRgb Colours[] = {qRgb(40, 160, 40),  qRgb(40, 40, 200),  qRgb(200, 40, 40),
                            qRgb(200, 200, 40), qRgb(160, 40, 160), qRgb(40, 180, 180),
                            qRgb(240, 140, 20), qRgb(90, 90, 90)};

class Target : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QColor(Colours[m_releases % std::size(Colours)]));
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        std::printf("press %d %d\n", int(event->globalPosition().x()),
                    int(event->globalPosition().y()));
        std::fflush(stdout);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return;
        ++m_releases;
        std::printf("release %d\n", m_releases);
        std::fflush(stdout);
        repaint();
    }

  private:
    int m_releases = 0;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 5) {
        std::fprintf(stderr, "usage: click_e2e_target X Y W H\n");
        return 2;
    }
    Target target;
    target.setWindowTitle(QStringLiteral("cible"));
    target.setWindowFlags(Qt::FramelessWindowHint);
    target.setGeometry(atoi(argv[1]), atoi(argv[2]), atoi(argv[3]), atoi(argv[4]));
    target.show();
    return app.exec();
}

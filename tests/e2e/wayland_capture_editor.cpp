// The editor with one tour open, started as the author starts it, for the Wayland capture
// test: a headless compositor has no keyboard, so this program does what F6 does once the
// window is up, ends capture mode once the tour has the expected number of slides, saves
// the tour over its file and quits. Every message goes to the standard error.
//
//   wayland_capture_editor TOUR SLIDES
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "app/CaptureRemote.h"
#include "app/frmMain.h"
#include "app/frmRegionCapture.h"
#include "app/general.h"
#include "model/Tour.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelorama"));
    if (argc != 3) {
        std::fputs("usage: wayland_capture_editor TOUR SLIDES\n", stderr);
        return 2;
    }
    const QString tour = QString::fromLocal8Bit(argv[1]);
    const int slides = QString::fromLatin1(argv[2]).toInt();
    int code = 1;
    {
        frmMain window;
        window.captureRemote()->listen();
        window.show();
        window.ReadTourFile(tour);
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!CurrentTour || CurrentTour->slides()->Count() < slides) return;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* mode = qobject_cast<frmRegionCapture*>(widget))
                    mode->endAction()->trigger();
        });
        QTimer::singleShot(500, &window, [&] {
            std::fputs("capture mode\n", stderr);
            watch.start(100);
            window.mnu_file(12)->trigger();
            watch.stop();
            std::fprintf(stderr, "capture mode ended with %d slides\n",
                         CurrentTour ? int(CurrentTour->slides()->Count()) : 0);
            window.SaveTourFile(false);
            code = CurrentTour && !CurrentTour->dirty() ? 0 : 1;
            QApplication::quit();
        });
        QApplication::exec();
    }
    CurrentTour.reset();
    return code;
}

#include "app/EditorStartup.h"

#include <QApplication>
#include <QDateTime>
#include <QHash>

#include "app/BuildInfo.h"
#include "app/CaptureRemote.h"
#include "app/DialogBackend.h"
#include "app/FrenchTranslations.h"
#include "app/WidgetMessageBoxes.h"
#include "app/WindowState.h"
#include "app/frmMain.h"
#include "app/general.h"
#include "frame/Trace.h"
#include "model/Tour.h"
#include "richtext/HunspellSpellChecker.h"
#include "richtext/SpellCheck.h"

namespace {
// Formats registered by name take numbers in 0xC000..0xFFFF; the same name always gets
// the same number, which is all the thumbnails' drag and drop relies on.
quint32 registerSlideFormat() {
    return 0xC000u | (qHash(QStringLiteral("Pelorama Slide"), 0) & 0x3FFFu);
}
}  // namespace

int EditorStartup::run(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelorama"));
    QApplication::setApplicationVersion(QString::fromUtf8(BuildInfo::Version));
    FrenchTranslations french;
    french.install(app);
    WidgetMessageBoxes boxes;
    MessageBoxes::install(&boxes);
    const std::unique_ptr<Dialogs> dialogs = DialogBackend::create();
    Dialogs::install(dialogs.get());

    Trace trace;
    SpellCheck::instance().install(HunspellSpellChecker::openDefault());
    Tour::seedRandom(quint64(QDateTime::currentMSecsSinceEpoch()));
    CurrentTour.reset();
    SlideClipFormat = general::foldClipFormat(registerSlideFormat());

    int code = 0;
    {
        frmMain window;
        window.captureRemote()->listen();
        WindowState::showRestored(window);
        const QString file = general::commandLineText(QCoreApplication::arguments());
        if (!file.isEmpty()) window.ReadTourFile(file);
        code = app.exec();
    }
    // The window goes first: its viewers still point into the tour.
    CurrentTour.reset();
    SpellCheck::instance().install(nullptr);
    Dialogs::install(nullptr);
    MessageBoxes::install(nullptr);
    return code;
}

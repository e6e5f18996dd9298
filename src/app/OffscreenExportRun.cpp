#include "app/OffscreenExportRun.h"

#include <QApplication>
#include <exception>

#include "app/ExportMessages.h"
#include "export/ExportRefused.h"
#include "frame/PeloramaError.h"
#include "storage/FileSystemError.h"

void OffscreenExportRun::say(FILE* to, QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    std::fputs((text + QLatin1Char('\n')).toUtf8().constData(), to);
    std::fflush(to);
}

int OffscreenExportRun::run(int& argc, char** argv, const std::function<int()>& work) {
    // The notes and balloons are drawn by the editor's controls, off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Pelorama"));
    try {
        return work();
    } catch (const ExportRefused& e) {
        say(stderr, e.description());
    } catch (const FileSystemError& e) {
        say(stderr, ExportMessages::systemFailure(e.description()));
    } catch (const PeloramaError& e) {
        say(stderr, e.description());
    } catch (const std::exception& e) {
        say(stderr, QString::fromLocal8Bit(e.what()));
    }
    return 1;
}

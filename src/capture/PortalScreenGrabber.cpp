#include "capture/PortalScreenGrabber.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QUrl>

#include "frame/PeloramaError.h"

namespace {

PeloramaError captureError(qint32 number, const QString& what) {
    return PeloramaError(number, QStringLiteral("Pelorama.Capture"), what);
}

QString secondsText(std::chrono::milliseconds timeout) {
    const qint64 seconds = std::max<qint64>(1, (timeout.count() + 999) / 1000);
    return seconds == 1 ? QStringLiteral("1 seconde") : QStringLiteral("%1 secondes").arg(seconds);
}

// The whole factor by which `picture` is larger than the screen, 1 when it is not.
int hiDpiFactor(QSize picture, QSize screen) {
    if (screen.isEmpty() || picture.width() % screen.width() != 0 ||
        picture.height() % screen.height() != 0)
        return 1;
    const int factor = picture.width() / screen.width();
    return factor >= 1 && picture.height() / screen.height() == factor ? factor : 1;
}

}  // namespace

PortalScreenGrabber::PortalScreenGrabber(QDBusConnection bus, std::chrono::milliseconds timeout)
    : m_bus(std::move(bus)), m_timeout(timeout) {}

QImage PortalScreenGrabber::grab(const QRect& area) {
    PortalRequest request(m_bus, m_timeout);
    const PortalRequest::Reply reply = request.call(
        QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"),
        {QString()}, {{QStringLiteral("interactive"), false}, {QStringLiteral("modal"), false}});
    switch (reply.outcome) {
        case PortalRequest::Outcome::Success:
            break;
        case PortalRequest::Outcome::Cancelled:
            throw captureError(ErrNo::PermissionDenied,
                               QStringLiteral("Le bureau a refusé la capture d'écran."));
        case PortalRequest::Outcome::Failed:
            throw captureError(ErrNo::Internal,
                               reply.error.isEmpty()
                                   ? QStringLiteral("Le portail de capture d'écran a échoué.")
                                   : QStringLiteral("Le portail de capture d'écran a échoué : %1.")
                                         .arg(reply.error));
        case PortalRequest::Outcome::TimedOut:
            throw captureError(
                ErrNo::Internal,
                QStringLiteral("Le portail de capture d'écran n'a pas répondu en %1.")
                    .arg(secondsText(m_timeout)));
    }
    const QImage picture = takePicture(reply.results.value(QStringLiteral("uri")).toString());
    const QScreen* screen = QGuiApplication::primaryScreen();
    return cut(picture, area, screen ? screen->virtualSize() : picture.size());
}

QImage PortalScreenGrabber::takePicture(const QString& uri) {
    const QUrl url(uri);
    if (!url.isLocalFile())
        throw captureError(
            ErrNo::Internal,
            QStringLiteral("Le portail de capture d'écran a rendu une image hors de cet "
                           "ordinateur (%1).")
                .arg(uri.isEmpty() ? QStringLiteral("aucune adresse") : uri));
    const QString path = url.toLocalFile();
    const QFileInfo file(path);
    if (!file.exists() && !file.isSymLink())
        throw captureError(ErrNo::FileNotFound,
                           QStringLiteral("L'image de la capture d'écran a disparu avant "
                                          "d'être lue."));
    QImageReader reader(path);
    const QImage picture = reader.read();
    // The file was written at our request for us alone: it goes once read. A link is not
    // the portal's work, and what it points to is left alone.
    if (!file.isSymLink() && file.isFile()) QFile::remove(path);
    if (picture.isNull())
        throw captureError(ErrNo::InvalidPicture,
                           QStringLiteral("L'image rendue par le portail de capture d'écran "
                                          "est illisible."));
    return picture;
}

QImage PortalScreenGrabber::cut(const QImage& picture, const QRect& area, QSize screenSize) {
    return areaOf(picture, area, hiDpiFactor(picture.size(), screenSize));
}

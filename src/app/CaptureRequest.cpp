#include "app/CaptureRequest.h"

#include <QDeadlineTimer>
#include <QLocalSocket>

#include "app/CaptureSocketFolder.h"

QString CaptureRequest::noEditor() {
    return QStringLiteral("Aucun éditeur Pelorama n'est ouvert.");
}

QString CaptureRequest::noAnswer() {
    return QStringLiteral("L'éditeur Pelorama ne répond pas.");
}

CaptureRequest::Outcome CaptureRequest::send() {
    // A folder that is not the user's own is not the editor's: nothing is sent there.
    if (!CaptureSocketFolder::check().isEmpty()) return {1, noEditor()};
    return send(CaptureSocketFolder::socketPath());
}

CaptureRequest::Outcome CaptureRequest::send(const QString& socketPath,
                                             std::chrono::milliseconds wait) {
    const QDeadlineTimer deadline(wait);
    QLocalSocket editor;
    editor.connectToServer(socketPath);
    if (!editor.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
        if (editor.error() == QLocalSocket::SocketTimeoutError) return {1, noAnswer()};
        return {1, noEditor()};
    }
    editor.write("capture\n");
    editor.waitForBytesWritten(static_cast<int>(deadline.remainingTime()));
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (editor.bytesAvailable() == 0 &&
            !editor.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
            break;
        answer += editor.readAll();
    }
    const qsizetype end = answer.indexOf('\n');
    if (end < 0) return {1, noAnswer()};
    const QString line = QString::fromUtf8(answer.left(end));
    if (line == QLatin1String("ok")) return {0, {}};
    if (line.startsWith(QLatin1String("non "))) return {1, line.mid(4)};
    return {1, noAnswer()};
}

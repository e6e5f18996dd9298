#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <atomic>
#include <cstring>
#include <functional>
#include <future>
#include <thread>

#include "app/CaptureRemote.h"
#include "app/CaptureRequest.h"
#include "app/CaptureSocketFolder.h"
#include "common/LogWatch.h"
#include "common/ProgramRun.h"

namespace {

const QString Refusal = QStringLiteral("L'éditeur Pelorama n'est pas en mode capture.");

// Runs the event loop until `done`, for at most a minute (a guard against a hang, not a
// measure of speed).
bool serveUntil(const std::function<bool()>& done) {
    const QDeadlineTimer guard(60000);
    while (!done()) {
        if (guard.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The client asks from a thread of its own: it blocks, and the editor's end needs this
// thread's event loop to answer.
CaptureRequest::Outcome askInProcess(const std::function<CaptureRequest::Outcome()>& send = [] {
    return CaptureRequest::send();
}) {
    std::future<CaptureRequest::Outcome> asked = std::async(std::launch::async, send);
    serveUntil(
        [&] { return asked.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return asked.get();
}

// A client that speaks the raw protocol from this thread; what it was answered, once the
// editor closed the connection.
struct RawClient {
    explicit RawClient(const QString& path) { socket.connectToServer(path); }
    QByteArray answerTo(const QByteArray& request) {
        socket.write(request);
        socket.flush();
        return waitForClose();
    }
    QByteArray waitForClose() {
        QByteArray answer;
        serveUntil([&] {
            answer += socket.readAll();
            return socket.state() == QLocalSocket::UnconnectedState;
        });
        return answer + socket.readAll();
    }
    QLocalSocket socket;
};

class CaptureRemoteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(runtime.isValid());
        saved = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    void TearDown() override { qputenv("XDG_RUNTIME_DIR", saved); }

    // `pelorama --capture` run as the desktop's shortcut runs it: no display at all, and
    // this test's runtime folder. The editor's end is served meanwhile.
    ProgramRun runCaptureCommand() {
        QProcessEnvironment environment = programEnvironment();
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(name);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(PELORAMA_BINARY, {"--capture"});
        if (!serveUntil([&] { return program.state() == QProcess::NotRunning; })) {
            program.kill();
            program.waitForFinished();
            return {};
        }
        return {program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
                program.readAllStandardOutput(), QString::fromUtf8(program.readAllStandardError())};
    }

    QString folder() const { return CaptureSocketFolder::path(); }
    QString socketPath() const { return CaptureSocketFolder::socketPath(); }

    QTemporaryDir runtime;
    QByteArray saved;
};

TEST_F(CaptureRemoteTest, TheEditorsAnswerBecomesTheCommandsExitCodeAndMessage) {
    CaptureRemote remote;
    ASSERT_TRUE(remote.listen());
    struct Case {
        const char* name;
        std::optional<QString> reason;  // what the handler says; none: no handler set
        int code;
        QString err;
    } cases[] = {
        {"slide made", QString(), 0, QString()},
        {"refused", Refusal, 1, Refusal + '\n'},
        {"reason on two lines", QStringLiteral("Première.\nSeconde."), 1,
         QStringLiteral("Première. Seconde.\n")},
        {"no handler yet", std::nullopt, 1, CaptureRemote::notCapturing() + '\n'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int calls = 0;
        if (c.reason)
            remote.setHandler([&] {
                ++calls;
                return *c.reason;
            });
        else
            remote.setHandler({});

        const CaptureRequest::Outcome asked = askInProcess();
        EXPECT_EQ(asked.exitCode, c.code);
        EXPECT_EQ(asked.message + (asked.message.isEmpty() ? "" : "\n"), c.err);

        const ProgramRun run = runCaptureCommand();
        EXPECT_EQ(run.code, c.code) << run.err.toStdString();
        EXPECT_EQ(run.err, c.err);
        EXPECT_TRUE(run.out.isEmpty());
        EXPECT_EQ(calls, c.reason ? 2 : 0);
    }
}

TEST_F(CaptureRemoteTest, WithoutAnEditorTheCommandSaysSo) {
    const QString none = CaptureRequest::noEditor();
    EXPECT_EQ(askInProcess().message, none) << "no folder yet";

    ASSERT_EQ(CaptureSocketFolder::prepare(), QString());
    EXPECT_EQ(askInProcess().message, none) << "a folder, no socket";
    const ProgramRun run = runCaptureCommand();
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.err, none + '\n');

    {
        CaptureRemote closed;
        ASSERT_TRUE(closed.listen());
    }
    EXPECT_FALSE(QFileInfo::exists(socketPath())) << "an editor that ends takes its socket away";
    EXPECT_EQ(askInProcess().message, none) << "after an editor ended";
}

TEST_F(CaptureRemoteTest, AnEditorThatDoesNotAnswerIsReported) {
    // One that accepts and never answers, one that hangs up without a word.
    for (const bool hangsUp : {false, true}) {
        SCOPED_TRACE(hangsUp ? "hangs up" : "silent");
        QLocalServer mute;
        const QString path = runtime.filePath(QStringLiteral("mute"));
        ASSERT_TRUE(mute.listen(path));
        QObject::connect(&mute, &QLocalServer::newConnection, [&] {
            QLocalSocket* client = mute.nextPendingConnection();
            if (hangsUp)
                QObject::connect(client, &QLocalSocket::readyRead, client, &QLocalSocket::abort);
        });
        const CaptureRequest::Outcome asked = askInProcess(
            [&] { return CaptureRequest::send(path, std::chrono::milliseconds(300)); });
        EXPECT_EQ(asked.exitCode, 1);
        EXPECT_EQ(asked.message, CaptureRequest::noAnswer());
    }
}

TEST_F(CaptureRemoteTest, ASecondEditorLeavesTheSocketToTheFirst) {
    CaptureRemote first;
    int firstCalls = 0;
    first.setHandler([&] {
        ++firstCalls;
        return QString();
    });
    ASSERT_TRUE(first.listen());

    LogWatch log;
    {
        CaptureRemote second;
        int secondCalls = 0;
        second.setHandler([&] {
            ++secondCalls;
            return Refusal;
        });
        EXPECT_FALSE(second.listen());
        EXPECT_FALSE(second.isListening());
        EXPECT_TRUE(log.added().contains(socketPath())) << log.added().toStdString();

        EXPECT_EQ(askInProcess().exitCode, 0);
        EXPECT_EQ(firstCalls, 1);
        EXPECT_EQ(secondCalls, 0);
    }
    // The second one's end leaves the first one's socket in place.
    EXPECT_EQ(askInProcess().exitCode, 0);
    EXPECT_EQ(firstCalls, 2);
}

TEST_F(CaptureRemoteTest, ASocketLeftByAnEditorThatIsGoneIsTakenOver) {
    ASSERT_EQ(CaptureSocketFolder::prepare(), QString());
    // A socket file nobody listens on, as a crashed editor leaves it.
    const int leftover = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(leftover, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(socketPath());
    ASSERT_LT(size_t(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), path.size());
    ASSERT_EQ(::bind(leftover, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(leftover);
    ASSERT_TRUE(QFileInfo::exists(socketPath()));

    CaptureRemote remote;
    remote.setHandler([] { return QString(); });
    ASSERT_TRUE(remote.listen());
    EXPECT_EQ(runCaptureCommand().code, 0);
}

TEST_F(CaptureRemoteTest, TheFolderIsMadePrivateAndAnUnsafeOneIsRefused) {
    {
        CaptureRemote remote;
        ASSERT_TRUE(remote.listen());
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(folder()).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0700u);
        ASSERT_EQ(::stat(QFile::encodeName(socketPath()).constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 077, 0u) << "the socket is the user's alone";
    }
    ASSERT_TRUE(QDir(folder()).removeRecursively());

    QTemporaryDir elsewhere;
    QFile::setPermissions(elsewhere.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    struct Case {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"readable by others", [&] { ::mkdir(QFile::encodeName(folder()).constData(), 0755); }},
        {"open to the group", [&] { ::mkdir(QFile::encodeName(folder()).constData(), 0770); }},
        {"others may enter", [&] { ::mkdir(QFile::encodeName(folder()).constData(), 0701); }},
        {"a link to a private folder", [&] { QFile::link(elsewhere.path(), folder()); }},
        {"a file",
         [&] {
             QFile file(folder());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        LogWatch log;
        CaptureRemote remote;
        remote.setHandler([] { return QString(); });
        EXPECT_FALSE(remote.listen());
        EXPECT_TRUE(log.added().contains(folder())) << log.added().toStdString();
        EXPECT_FALSE(QFileInfo::exists(socketPath()));
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
        EXPECT_EQ(askInProcess().message, CaptureRequest::noEditor());
        QFile::remove(folder());
        QDir().rmdir(folder());
    }
}

TEST_F(CaptureRemoteTest, TheFolderIsInTheSessionsRuntimeFolderOrElseInTmp) {
    EXPECT_EQ(CaptureSocketFolder::socketPath(), runtime.filePath("pelorama/capture"));
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(CaptureSocketFolder::socketPath(),
              QStringLiteral("/tmp/pelorama-%1/capture").arg(::getuid()));
}

TEST_F(CaptureRemoteTest, UnknownRequestsAreRefusedAndSilentClientsDropped) {
    CaptureRemote remote;
    int calls = 0;
    remote.setHandler([&] {
        ++calls;
        return QString();
    });
    remote.setIdleLimit(std::chrono::milliseconds(200));
    ASSERT_TRUE(remote.listen());

    const QByteArray refused = "non Demande inconnue.\n";
    struct Case {
        const char* name;
        QByteArray request;
        QByteArray answer;
    } cases[] = {
        {"another word", "photo\n", refused},
        {"a word more", "capture now\n", refused},
        {"capitals", "CAPTURE\n", refused},
        {"a blank line", "\n", refused},
        {"a long line with no end", "capture" + QByteArray(60, 'x'), refused},
        {"a long line", QByteArray(200, 'c') + '\n', refused},
        {"the start of a request, then nothing", "capt", ""},
        {"nothing", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(socketPath());
        EXPECT_EQ(client.answerTo(c.request), c.answer);
    }
    EXPECT_EQ(calls, 0);
    RawClient good(socketPath());
    EXPECT_EQ(good.answerTo("capture\n"), "ok\n") << "the editor still answers";
    EXPECT_EQ(calls, 1);
}

TEST_F(CaptureRemoteTest, RequestsWaitTheirTurnWhileACaptureIsUnderWay) {
    CaptureRemote remote;
    ASSERT_TRUE(remote.listen());
    const QString path = socketPath();
    std::atomic<bool> secondSent = false;
    std::future<QByteArray> second;
    int calls = 0;
    int inside = 0;
    int mostInside = 0;
    remote.setHandler([&] {
        mostInside = std::max(mostInside, ++inside);
        if (++calls == 1) {
            // The first capture waits for the desktop with the event loop running, as a
            // real one does, while a second request comes in.
            second = std::async(std::launch::async, [&] {
                QLocalSocket client;
                client.connectToServer(path);
                client.waitForConnected(5000);
                client.write("capture\n");
                client.waitForBytesWritten(5000);
                secondSent = true;
                QByteArray answer;
                while (client.waitForReadyRead(30000)) answer += client.readAll();
                return answer + client.readAll();
            });
            serveUntil([&] { return secondSent.load(); });
            for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        }
        --inside;
        return calls == 1 ? QString() : Refusal;
    });

    const CaptureRequest::Outcome first = askInProcess();
    serveUntil([&] {
        return second.valid() &&
               second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(mostInside, 1);
    EXPECT_EQ(second.get(), "non " + Refusal.toUtf8() + '\n');
}

}  // namespace

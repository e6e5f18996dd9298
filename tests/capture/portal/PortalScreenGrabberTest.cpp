#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>

#include "FakePortal.h"
#include "capture/PortalScreenGrabber.h"
#include "frame/PeloramaError.h"

namespace {

using Answer = FakePortal::Answer;
using namespace std::chrono_literals;

// Each pixel its own colour, so that a shifted or scaled cut shows.
QImage numbered(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 5 % 256, y * 7 % 256, (x + y) % 256));
    return image;
}

// The portal's answer pointing at `path`.
Answer pictureAt(const QString& path) {
    Answer answer;
    answer.results.insert(QStringLiteral("uri"), QUrl::fromLocalFile(path).toString());
    return answer;
}

class PortalScreenGrabberTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(portal.isRunning());
        ASSERT_TRUE(folder.isValid());
        portal.offer(QStringLiteral("Screenshot"), {{QStringLiteral("version"), 2u}});
    }

    // The message of the error the grab throws; empty when it throws none.
    QString grabError(std::chrono::milliseconds timeout = 5s) {
        PortalScreenGrabber grabber(QDBusConnection::sessionBus(), timeout);
        try {
            grabber.grab(QRect(0, 0, 4, 4));
        } catch (const PeloramaError& e) {
            return e.description();
        }
        return {};
    }

    QString file(const QString& name) const { return folder.filePath(name); }

    FakePortal portal;
    QTemporaryDir folder;
};

TEST_F(PortalScreenGrabberTest, GivesThePixelsOfTheAreaAndRemovesThePortalsFile) {
    const QImage screen = numbered({40, 30});
    ASSERT_TRUE(screen.save(file(QStringLiteral("shot.png"))));
    portal.setAnswer(QStringLiteral("Screenshot.Screenshot"),
                     pictureAt(file(QStringLiteral("shot.png"))));

    PortalScreenGrabber grabber(QDBusConnection::sessionBus());
    const QRect area(10, 5, 20, 10);
    const QImage pixels = grabber.grab(area);

    EXPECT_EQ(pixels.format(), QImage::Format_RGB32);
    EXPECT_EQ(pixels, screen.copy(area));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("shot.png"))));
    // Asked without a dialog, and without a parent window.
    const QDBusMessage call = portal.calls(QStringLiteral("Screenshot.Screenshot")).constFirst();
    EXPECT_EQ(call.arguments().value(0).toString(), QString());
    const auto options = qdbus_cast<QVariantMap>(call.arguments().value(1));
    EXPECT_EQ(options.value(QStringLiteral("interactive")), QVariant(false));
    EXPECT_EQ(options.value(QStringLiteral("modal")), QVariant(false));
}

TEST_F(PortalScreenGrabberTest, APictureReachedThroughALinkIsReadButNeitherIsRemoved) {
    const QImage screen = numbered({12, 8});
    ASSERT_TRUE(screen.save(file(QStringLiteral("real.png"))));
    ASSERT_TRUE(QFile::link(file(QStringLiteral("real.png")), file(QStringLiteral("link.png"))));
    portal.setAnswer(QStringLiteral("Screenshot.Screenshot"),
                     pictureAt(file(QStringLiteral("link.png"))));

    PortalScreenGrabber grabber(QDBusConnection::sessionBus());
    EXPECT_EQ(grabber.grab(QRect(0, 0, 12, 8)), screen);
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("real.png"))));
    EXPECT_TRUE(QFileInfo(file(QStringLiteral("link.png"))).isSymLink());
}

TEST_F(PortalScreenGrabberTest, AHiDpiPictureIsReadInTheScreensPixels) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QImage logical = numbered(screen->virtualSize());
    // What a desktop at twice the scale writes: every pixel of the screen a 2x2 block.
    ASSERT_TRUE(logical.scaled(logical.size() * 2).save(file(QStringLiteral("hidpi.png"))));
    portal.setAnswer(QStringLiteral("Screenshot.Screenshot"),
                     pictureAt(file(QStringLiteral("hidpi.png"))));

    PortalScreenGrabber grabber(QDBusConnection::sessionBus());
    const QRect area(30, 20, 50, 40);
    EXPECT_EQ(grabber.grab(area), logical.copy(area));
}

TEST_F(PortalScreenGrabberTest, EachFailureIsToldInOneFrenchLine) {
    QFile garbage(file(QStringLiteral("garbage.png")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a picture at all");
    garbage.close();

    struct Case {
        const char* name;
        Answer answer;
        QString message;
    };
    const Answer cancelled = Answer::cancelled();
    const Answer failed = Answer::failed();
    const Answer busError = Answer::busError(QStringLiteral("plus de mémoire"));
    Answer remote;
    remote.results.insert(QStringLiteral("uri"), QStringLiteral("https://example.org/shot.png"));
    Answer noUri;
    const QList<Case> cases{
        {"cancelled", cancelled, QStringLiteral("Le bureau a refusé la capture d'écran.")},
        {"failed", failed, QStringLiteral("Le portail de capture d'écran a échoué.")},
        {"busError", busError,
         QStringLiteral("Le portail de capture d'écran a échoué : plus de mémoire.")},
        {"vanished", pictureAt(file(QStringLiteral("gone.png"))),
         QStringLiteral("L'image de la capture d'écran a disparu avant d'être lue.")},
        {"unreadable", pictureAt(file(QStringLiteral("garbage.png"))),
         QStringLiteral("L'image rendue par le portail de capture d'écran est illisible.")},
        {"notLocal", remote,
         QStringLiteral("Le portail de capture d'écran a rendu une image hors de cet "
                        "ordinateur (https://example.org/shot.png).")},
        {"noUri", noUri,
         QStringLiteral("Le portail de capture d'écran a rendu une image hors de cet "
                        "ordinateur (aucune adresse).")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        portal.setAnswer(QStringLiteral("Screenshot.Screenshot"), c.answer);
        EXPECT_EQ(grabError(), c.message);
    }
    // Even an unreadable picture was ours to remove.
    EXPECT_FALSE(garbage.exists());
}

TEST_F(PortalScreenGrabberTest, APortalThatNeverAnswersIsGivenUpOn) {
    const Answer silent = Answer::silent();
    portal.setAnswer(QStringLiteral("Screenshot.Screenshot"), silent);
    EXPECT_EQ(grabError(300ms),
              QStringLiteral("Le portail de capture d'écran n'a pas répondu en 1 seconde."));
    EXPECT_EQ(portal.calls(QStringLiteral("Screenshot.Screenshot")).size(), 1);
}

// ---------------------------------------------------------------------------------------

TEST(PortalScreenCut, CutsScalesAndBlackensAsTheScreenSizeSays) {
    const QImage picture = numbered({40, 30});
    const QImage doubled = picture.scaled(80, 60);  // every pixel a 2x2 block
    const QImage black = [] {
        QImage image(5, 5, QImage::Format_RGB32);
        image.fill(Qt::black);
        return image;
    }();

    // Same size: the pixels as they are.
    EXPECT_EQ(PortalScreenGrabber::cut(picture, QRect(3, 4, 10, 6), {40, 30}),
              picture.copy(3, 4, 10, 6));
    // Twice the screen's size: the screen's area read from the larger picture.
    EXPECT_EQ(PortalScreenGrabber::cut(doubled, QRect(3, 4, 10, 6), {40, 30}),
              picture.copy(3, 4, 10, 6));
    // No whole factor: the picture taken as the screen's own pixels.
    EXPECT_EQ(PortalScreenGrabber::cut(picture, QRect(3, 4, 10, 6), {25, 20}),
              picture.copy(3, 4, 10, 6));
    // Wholly off the picture: black.
    EXPECT_EQ(PortalScreenGrabber::cut(picture, QRect(100, 100, 5, 5), {40, 30}), black);
    EXPECT_EQ(PortalScreenGrabber::cut(doubled, QRect(-5, 30, 5, 5), {40, 30}), black);
}

TEST(PortalScreenCut, PartsOffThePictureAreBlack) {
    const QImage picture = numbered({40, 30});
    const QImage doubled = picture.scaled(80, 60);
    for (const QImage* source : {&picture, &doubled}) {
        const QImage pixels = PortalScreenGrabber::cut(*source, QRect(-2, 25, 6, 8), {40, 30});
        ASSERT_EQ(pixels.size(), QSize(6, 8));
        EXPECT_EQ(pixels.format(), QImage::Format_RGB32);
        EXPECT_EQ(pixels.pixel(0, 0), qRgb(0, 0, 0));  // left of the screen
        EXPECT_EQ(pixels.pixel(3, 7), qRgb(0, 0, 0));  // below it
        EXPECT_EQ(pixels.copy(2, 0, 4, 5), picture.copy(0, 25, 4, 5));
    }
}

}  // namespace

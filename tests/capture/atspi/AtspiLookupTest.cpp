#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QMap>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "capture/AccessibleLookupAtspi.h"
#include "capture/StepText.h"
#include "common/XvfbServer.h"

namespace {

// Sentences and names shown as text when a check fails.
std::string text(const QString& s) {
    return s.toStdString();
}

// The test window, shown on a private X server with its accessibility turned on, and the
// screen centres of its controls as it reports them.
class TestTarget {
  public:
    explicit TestTarget(const QByteArray& display) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(PELORAMA_TEST_TARGET), QStringList());
        m_process.waitForStarted(10000);
    }
    ~TestTarget() {
        m_process.write("quit\n");
        if (!m_process.waitForFinished(5000)) m_process.kill();
        m_process.waitForFinished(5000);
    }

    // Reads centres up to the next "ready"; false when it never comes.
    bool readCentres() {
        QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            if (!m_process.canReadLine() && !m_process.waitForReadyRead(200)) continue;
            const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
            if (line == QLatin1String("ready")) return true;
            const QStringList parts = line.split(u'\t');
            if (parts.size() == 3) m_centres[parts[0]] = QPoint(parts[1].toInt(), parts[2].toInt());
        }
        return false;
    }
    void send(const char* command) { m_process.write(command); }
    QPoint centre(const QString& name) const { return m_centres.value(name); }

  private:
    QProcess m_process;
    QMap<QString, QPoint> m_centres;
};

class AtspiLookup : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        xvfb = std::make_unique<XvfbServer>();
        if (!xvfb->isRunning()) return;
        target = std::make_unique<TestTarget>(xvfb->display());
        targetReady = target->readCentres();
        lookup = std::make_unique<AccessibleLookupAtspi>();
    }
    static void TearDownTestSuite() {
        lookup.reset();
        target.reset();
        xvfb.reset();
    }
    void SetUp() override {
        if (!xvfb->isRunning()) GTEST_SKIP() << "Xvfb could not be started";
        ASSERT_TRUE(targetReady) << "the test window did not show";
        QTRY_VERIFY_WITH_TIMEOUT(lookup->available(), 20000);
    }

    // The answer for `point`, asking again for a while: the window registers with the
    // desktop some time after it shows.
    static AccessibleHit lookUp(QPoint point, bool expectName = true) {
        QDeadlineTimer deadline(20000);
        std::optional<AccessibleHit> hit;
        do {
            QSignalSpy answered(lookup.get(), &AccessibleLookup::answered);
            lookup->pointerRested(point);
            while (answered.wait(5000)) {
                hit = answered.last().front().value<AccessibleHit>();
                if (hit->point == point) break;
            }
            if (hit && hit->point == point && (!hit->name.isEmpty() || !expectName)) break;
            QTest::qWait(200);
        } while (!deadline.hasExpired());
        return hit.value_or(AccessibleHit{});
    }

    static inline std::unique_ptr<XvfbServer> xvfb;
    static inline std::unique_ptr<TestTarget> target;
    static inline bool targetReady = false;
    static inline std::unique_ptr<AccessibleLookupAtspi> lookup;
};

struct Control {
    const char* name;
    AccessibleRole role;
    const char* sentence;
};

TEST_F(AtspiLookup, NamesEachControlAtItsCentre) {
    const Control controls[] = {
        {"Enregistrer", AccessibleRole::PushButton, "Cliquez sur le bouton « Enregistrer »"},
        {"Annuler", AccessibleRole::PushButton, "Cliquez sur le bouton « Annuler »"},
        {"Afficher la grille", AccessibleRole::CheckBox, "Cochez « Afficher la grille »"},
        {"Nom", AccessibleRole::TextField, "Cliquez dans le champ « Nom »"},
        {"Fichier", AccessibleRole::Menu, "Cliquez sur le menu « Fichier »"},
        {"Général", AccessibleRole::PageTab, "Cliquez sur l'onglet « Général »"},
    };
    for (const Control& c : controls) {
        const QPoint centre = target->centre(QString::fromUtf8(c.name));
        ASSERT_FALSE(centre.isNull()) << c.name;
        const AccessibleHit hit = lookUp(centre);
        EXPECT_EQ(hit.point, centre) << c.name;
        EXPECT_EQ(hit.role, c.role) << c.name << " named " << hit.name.toStdString();
        EXPECT_EQ(text(hit.sentence()), c.sentence);
    }
}

TEST_F(AtspiLookup, NamesTheItemOfAnOpenMenu) {
    target->send("menu\n");
    ASSERT_TRUE(target->readCentres());
    const QPoint item = target->centre(QStringLiteral("Ouvrir…"));
    ASSERT_FALSE(item.isNull());
    const AccessibleHit hit = lookUp(item);
    EXPECT_EQ(hit.role, AccessibleRole::MenuItem) << hit.name.toStdString();
    EXPECT_EQ(text(hit.sentence()), "Choisissez « Ouvrir… » dans le menu");
    // The answer stays after the menu closes, for the press that closed it.
    target->send("close\n");
    ASSERT_TRUE(target->readCentres());
    EXPECT_EQ(text(lookup->latest()->sentence()), text(hit.sentence()));
}

TEST_F(AtspiLookup, ProposesNothingOverTheEmptyDesktop) {
    // The window sits at the top left of a 1280 x 800 screen.
    const AccessibleHit hit = lookUp({1200, 750}, false);
    EXPECT_EQ(hit.point, QPoint(1200, 750));
    EXPECT_EQ(text(hit.sentence()), "");
}

// A pointer still moving is not looked up: only where it comes to rest.
TEST_F(AtspiLookup, AsksOnlyWhereThePointerRests) {
    const QPoint save = target->centre(QStringLiteral("Enregistrer"));
    const QPoint grid = target->centre(QStringLiteral("Afficher la grille"));
    lookUp(save);  // the window is known to the desktop from here on
    QSignalSpy answered(lookup.get(), &AccessibleLookup::answered);
    for (int i = 0; i < 5; ++i) lookup->pointerRested(save + QPoint(i, 0));
    lookup->pointerRested(grid);
    ASSERT_TRUE(answered.wait(10000));
    QTest::qWait(int(3 * AccessibleLookup::RestDelay.count()));
    ASSERT_EQ(answered.size(), 1);
    EXPECT_EQ(answered.front().front().value<AccessibleHit>().point, grid);
    EXPECT_EQ(lookup->latest()->role, AccessibleRole::CheckBox);
}

// A program that answers the registry as a broken or hostile one would, its one window
// covering `window`.
class HostileApp {
  public:
    HostileApp(const char* mode, QRect window) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(
            QStringLiteral(PELORAMA_HOSTILE_APP),
            {QString::fromLatin1(mode), QString::number(window.x()), QString::number(window.y()),
             QString::number(window.width()), QString::number(window.height())});
        m_ready = m_process.waitForReadyRead(20000) && m_process.readLine().trimmed() == "ready";
    }
    ~HostileApp() {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool ready() const { return m_ready; }

  private:
    QProcess m_process;
    bool m_ready = false;
};

// Tight limits, so that a stuck program costs the tests little time.
AccessibleLookupAtspi::Limits tightLimits() {
    AccessibleLookupAtspi::Limits limits;
    limits.callTimeout = std::chrono::milliseconds(300);
    limits.lookupTimeout = std::chrono::milliseconds(3000);
    return limits;
}

// An answer for `point` that `accept` takes, asking again while the program registers.
AccessibleHit answerAt(AccessibleLookup& lookup, QPoint point,
                       const std::function<bool(const AccessibleHit&)>& accept) {
    QDeadlineTimer deadline(30000);
    AccessibleHit hit;
    while (!deadline.hasExpired()) {
        QSignalSpy answered(&lookup, &AccessibleLookup::answered);
        lookup.pointerRested(point);
        while (answered.wait(10000)) {
            hit = answered.last().front().value<AccessibleHit>();
            if (hit.point == point) break;
        }
        if (hit.point == point && accept(hit)) break;
    }
    return hit;
}

// Away from the test window, which lies at the top left of the screen.
const QRect HostileWindow(700, 450, 200, 150);
const QPoint InHostileWindow(750, 500);

TEST_F(AtspiLookup, BoundsTheDepthAndTheNamesOfAProgramWithoutEnd) {
    HostileApp hostile("deep", HostileWindow);
    ASSERT_TRUE(hostile.ready());
    AccessibleLookupAtspi bounded(tightLimits(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(bounded.available(), 20000);
    const AccessibleHit hit = answerAt(bounded, InHostileWindow, [](const AccessibleHit& h) {
        return h.role == AccessibleRole::PushButton;
    });
    EXPECT_EQ(hit.role, AccessibleRole::PushButton);
    EXPECT_FALSE(hit.name.isEmpty());
    EXPECT_LE(hit.name.toUtf8().size(), tightLimits().maxNameBytes);
    // Cut between two characters: "€" takes three bytes, the limit is no multiple of three.
    EXPECT_FALSE(hit.name.contains(QChar::ReplacementCharacter));
    EXPECT_LE(hit.sentence().size(), StepText::MaxNameLength + 40);
}

// A program that never answers some questions costs each look-up a bounded time, gives
// what it did answer, and leaves the other programs' answers as they were.
TEST_F(AtspiLookup, GivesUpOnAProgramThatDoesNotAnswer) {
    HostileApp hostile("silent", HostileWindow);
    ASSERT_TRUE(hostile.ready());
    AccessibleLookupAtspi bounded(tightLimits(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(bounded.available(), 20000);
    const AccessibleHit hit = answerAt(bounded, InHostileWindow,
                                       [](const AccessibleHit& h) { return !h.name.isEmpty(); });
    EXPECT_EQ(text(hit.sentence()), "Cliquez sur « Fenêtre muette »");

    const QPoint save = target->centre(QStringLiteral("Enregistrer"));
    const AccessibleHit after =
        answerAt(bounded, save, [](const AccessibleHit& h) { return !h.name.isEmpty(); });
    EXPECT_EQ(text(after.sentence()), "Cliquez sur le bouton « Enregistrer »");
}

}  // namespace

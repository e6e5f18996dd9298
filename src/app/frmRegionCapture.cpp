#include "app/frmRegionCapture.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ProgramIcon.h"
#include "app/StepAside.h"
#include "capture/CaptureKeySetting.h"
#include "capture/CapturePlatform.h"
#include "capture/SnapshotTaker.h"
#include "frame/ErrorEdge.h"
#include "frame/MessageBoxes.h"
#include "frame/PeloramaError.h"
#include "frame/Trace.h"

namespace {

// The small window: closing it ends capture mode, as "Fin de capture" does.
class CapturePanel : public QWidget {
  public:
    CapturePanel(QWidget* parent, std::function<void()> closed)
        : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_closed(std::move(closed)) {}

  protected:
    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        m_closed();
    }

  private:
    std::function<void()> m_closed;
};

QPushButton* buttonFor(QAction* action, QWidget* parent) {
    auto* button = new QPushButton(action->text(), parent);
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

}  // namespace

frmRegionCapture::frmRegionCapture(CapturePlatform& platform, QRect region,
                                   frmCapture::Recorder record, RegionChooser chooseRegion,
                                   QWidget* parent)
    : QDialog(parent),
      m_platform(platform),
      m_region(region),
      m_record(std::move(record)),
      m_chooseRegion(std::move(chooseRegion)) {
    Trace trace(region.width(), region.height());
    setObjectName(QStringLiteral("frmRegionCapture"));
    setWindowTitle(QStringLiteral("Capture"));
    setAttribute(Qt::WA_DontShowOnScreen);
    setAttribute(Qt::WA_QuitOnClose, false);
    m_quitOnLastWindowClosed = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);

    m_captureAction = new QAction(QStringLiteral("Capturer maintenant"), this);
    m_changeRegionAction = new QAction(QStringLiteral("Changer la zone..."), this);
    m_endAction = new QAction(QStringLiteral("Fin de capture"), this);
    // From a menu or a button the capture waits for them to leave the screen.
    connect(m_captureAction, &QAction::triggered, this,
            [this] { QTimer::singleShot(0, this, &frmRegionCapture::captureAndTell); });
    connect(m_changeRegionAction, &QAction::triggered, this, &frmRegionCapture::changeRegion);
    connect(m_endAction, &QAction::triggered, this, &QDialog::reject);

    m_panel = new CapturePanel(this, [this] { reject(); });
    m_panel->setObjectName(QStringLiteral("capturePanel"));
    m_panel->setWindowTitle(QStringLiteral("Pelorama - Capture"));
    m_panel->setWindowIcon(ProgramIcon::icon());
    m_regionLabel = new QLabel(m_panel);
    m_abilitiesLabel = new QLabel(m_panel);
    m_abilitiesLabel->setWordWrap(true);
    m_statusLabel = new QLabel(QStringLiteral("Aucune capture pour l'instant."), m_panel);
    m_statusLabel->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(buttonFor(m_captureAction, m_panel));
    buttons->addWidget(buttonFor(m_changeRegionAction, m_panel));
    buttons->addWidget(buttonFor(m_endAction, m_panel));
    auto* layout = new QVBoxLayout(m_panel);
    layout->addWidget(m_regionLabel);
    layout->addWidget(m_abilitiesLabel);
    layout->addWidget(m_statusLabel);
    layout->addLayout(buttons);
    m_abilitiesLabel->setFixedWidth(460);
    m_statusLabel->setFixedWidth(460);

    m_menu = new QMenu(m_panel);
    m_menu->setObjectName(QStringLiteral("mnu_popup"));
    m_menu->addAction(m_captureAction);
    m_menu->addAction(m_changeRegionAction);
    m_menu->addSeparator();
    m_menu->addAction(m_endAction);
    m_tray = new frmSysTray(ProgramIcon::icon(), this);
    m_tray->setMenu(m_menu);

    if (m_platform.abilities().captureKey) {
        CaptureKey& key = m_platform.key();
        key.registerKey(CaptureKeySetting::keyName());
        connect(&key, &CaptureKey::pressed, this, &frmRegionCapture::captureAndTell);
    }
    m_abilitiesLabel->setText(abilitiesText());
    describeRegion();
    // A window of fixed size floats on tiling desktops instead of taking the screen.
    m_panel->setFixedSize(m_panel->sizeHint().expandedTo(QSize(480, 0)) + QSize(0, 24));
    m_panel->show();
}

frmRegionCapture::~frmRegionCapture() {
    releaseDesktop();
    QGuiApplication::setQuitOnLastWindowClosed(m_quitOnLastWindowClosed);
}

void frmRegionCapture::done(int result) {
    Trace trace(result);
    m_ended = true;
    releaseDesktop();
    m_panel->hide();
    QDialog::done(result);
}

void frmRegionCapture::releaseDesktop() {
    disconnect(&m_platform.key(), nullptr, this, nullptr);
    m_platform.key().unregisterKey();
    if (m_tray) {
        m_tray->trayIcon()->hide();
        m_tray->deleteLater();
        m_tray = nullptr;
    }
}

QString frmRegionCapture::abilitiesText() const {
    const CaptureAbilities& can = m_platform.abilities();
    QStringList lines;
    if (!can.captureKey)
        lines << QStringLiteral(
            "Ce bureau ne prête pas de touche aux programmes : pour capturer d'une touche, "
            "associez la commande « pelorama --capture » à une touche dans les réglages du "
            "clavier du bureau.");
    else if (m_platform.key().isHeld())
        lines << QStringLiteral("Touche de capture : %1.")
                     .arg(CaptureKeySetting::quoted(CaptureKeySetting::keyName()));
    else
        lines << QStringLiteral(
            "Le bureau n'a pas accordé la touche de capture : utilisez « pelorama --capture » "
            "ou « Capturer maintenant ».");
    if (!can.pointer)
        lines << QStringLiteral(
            "Ce bureau ne dit pas où est le pointeur : les diapositives viennent sans "
            "pointeur capturé ; vous pourrez leur ajouter un pointeur standard.");
    if (can.asksEachTime)
        lines << QStringLiteral(
            "Ce bureau demande votre accord à chaque capture : répondez à sa fenêtre, la "
            "diapositive suit.");
    return lines.join(QLatin1Char('\n'));
}

void frmRegionCapture::describeRegion() {
    m_regionLabel->setText(QStringLiteral("Zone capturée : %1 × %2 à (%3, %4).")
                               .arg(m_region.width())
                               .arg(m_region.height())
                               .arg(m_region.x())
                               .arg(m_region.y()));
}

QString frmRegionCapture::statusText() const {
    return m_statusLabel->text();
}

void frmRegionCapture::showStatus(const QString& text, bool failed) {
    m_statusLabel->setText(text);
    m_statusLabel->setStyleSheet(failed ? QStringLiteral("color: #b00000") : QString());
}

QString frmRegionCapture::captureNow() {
    Trace trace;
    if (m_busy) return QStringLiteral("Une capture est déjà en cours.");
    m_busy = true;
    const auto free = qScopeGuard([this] { m_busy = false; });
    // The small window leaves the screen for as long as the capture lasts.
    const bool shown = m_panel->isVisible();
    if (shown) {
        m_panel->hide();
        StepAside::wait(m_stepAsideMs);
    }
    const auto back = qScopeGuard([this, shown] {
        if (shown && !m_ended) m_panel->show();
    });
    QString failure;
    try {
        const Snapshot shot =
            SnapshotTaker(m_platform.screen(), m_platform.pointer()).take(m_region);
        m_record(shot.picture, shot.cursor, std::nullopt);
        ++m_captured;
        showStatus(m_captured == 1 ? QStringLiteral("1 diapositive capturée.")
                                   : QStringLiteral("%1 diapositives capturées.").arg(m_captured),
                   false);
    } catch (const PeloramaError& error) {
        failure = error.description();
        showStatus(QStringLiteral("Dernière capture échouée : %1").arg(failure), true);
    }
    return failure;
}

void frmRegionCapture::captureAndTell() {
    const QString failure = captureNow();
    if (!failure.isEmpty())
        MessageBoxes::ask(failure, MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
}

void frmRegionCapture::changeRegion() {
    Trace trace;
    if (!m_chooseRegion) return;
    m_panel->hide();
    const auto back = qScopeGuard([this] {
        if (!m_ended) m_panel->show();
    });
    ErrorEdge::run([this] {
        if (const std::optional<QRect> chosen = m_chooseRegion()) {
            m_region = *chosen;
            describeRegion();
        }
    });
}

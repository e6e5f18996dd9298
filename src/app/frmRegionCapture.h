#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>

#include "app/StepAside.h"
#include "app/frmCapture.h"

class CapturePlatform;
class QAction;
class QLabel;
class QMenu;
class QPushButton;

// Capture mode where no frame can stand around the captured area (Wayland): the area is
// a region of the screen chosen beforehand on a still picture of it. Captures come from
// the capture key where the desktop lends one, from `pelorama --capture`, and from
// "Capturer maintenant" in this small window and in the notification icon's menu. The
// window steps aside for each capture so that it never shows in a slide; its status line
// says how the last capture went, since a key bound in the desktop has no other voice.
// The dialog itself never shows (it only holds capture mode open while it runs): hiding a
// running dialog would end it, and the small window must hide for each capture.
class frmRegionCapture : public QDialog {
    Q_OBJECT
  public:
    // Chooses a region anew; none when the author gave up.
    using RegionChooser = std::function<std::optional<QRect>()>;

    frmRegionCapture(CapturePlatform& platform, QRect region, frmCapture::Recorder record,
                     RegionChooser chooseRegion, QWidget* parent = nullptr);
    ~frmRegionCapture() override;

    CapturePlatform& platform() const { return m_platform; }
    QRect region() const { return m_region; }
    // One capture of the region: empty when a slide was made, else the reason in French,
    // also shown in the status line.
    QString captureNow();

    QAction* captureAction() const { return m_captureAction; }
    QAction* changeRegionAction() const { return m_changeRegionAction; }
    QAction* endAction() const { return m_endAction; }
    QString statusText() const;
    QString abilitiesText() const;
    // The small window the author sees.
    QWidget* panel() const { return m_panel; }
    frmSysTray* trayWindow() const { return m_tray; }
    // How long the window stays out of sight before the screen is read, for the
    // compositor to take it off the screen.
    void setStepAsideDelay(int ms) { m_stepAsideMs = ms; }

    void done(int result) override;

  private:
    void describeRegion();
    void changeRegion();
    // One capture for the author's key, button or menu: a failure is told in a box.
    void captureAndTell();
    void releaseDesktop();
    void showStatus(const QString& text, bool failed);

    CapturePlatform& m_platform;
    QRect m_region;
    frmCapture::Recorder m_record;
    RegionChooser m_chooseRegion;
    QWidget* m_panel;
    QLabel* m_regionLabel;
    QLabel* m_abilitiesLabel;
    QLabel* m_statusLabel;
    QAction* m_captureAction;
    QAction* m_changeRegionAction;
    QAction* m_endAction;
    QMenu* m_menu;
    QPointer<frmSysTray> m_tray;
    int m_captured = 0;
    int m_stepAsideMs = StepAside::DefaultMs;
    bool m_busy = false;
    bool m_ended = false;
    bool m_quitOnLastWindowClosed = true;
};

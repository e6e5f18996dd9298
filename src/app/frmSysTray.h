#pragma once

#include <QIcon>
#include <QObject>
#include <QSystemTrayIcon>

class QMenu;

// The program's icon in the notification area while capture mode lasts: it exists from
// construction to destruction, with the tool tip "Pelorama", and turns clicks on it into
// SysTrayMouseDown. Where the desktop has no notification area nothing shows, and
// nothing else changes.
class frmSysTray : public QObject {
    Q_OBJECT
  public:
    explicit frmSysTray(const QIcon& icon, QObject* parent = nullptr);
    ~frmSysTray() override;

    QSystemTrayIcon* trayIcon() const { return m_icon; }
    // The menu the right button opens on the icon (the caller keeps it); the right
    // button still reports SysTrayMouseDown with 2.
    void setMenu(QMenu* menu);

  signals:
    // 1 for the left button, once it is released; 2 for the right button, as it goes
    // down. Delivered from the event loop, after the click.
    void SysTrayMouseDown(int button);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void activated(QSystemTrayIcon::ActivationReason reason);
    void report(int button);
    void stopWaiting();

    QSystemTrayIcon* m_icon;
    bool m_waitingForRelease = false;
};

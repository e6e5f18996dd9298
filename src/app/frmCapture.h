#pragma once

#include <QDialog>
#include <QPointer>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "app/MenuArray.h"
#include "app/frmSysTray.h"
#include "capture/CaptureFrameShape.h"
#include "capture/CaptureKey.h"
#include "capture/ClickWatcher.h"
#include "capture/SnapshotTaker.h"
#include "model/CaptureRecorder.h"

class CapturePlatform;
class QMenu;

// Capture mode: a frame that floats above every other program around a hole of the
// tour's size. The author works through the hole; each press of the capture key grabs
// what the hole shows, with the pointer when it lies inside, and hands it to the
// recorder. With "Capturer à chaque clic" on, each press of the left button in the hole
// does the same, the pointer at the click, while the click goes on to the program under
// it. Ctrl + left drag moves the frame, the right button opens its menu (colour, capture
// on each click, end) on the frame and on the notification icon it shows meanwhile,
// Escape ends capture mode, and so does a confirmed click on that icon.
class frmCapture : public QDialog {
    Q_OBJECT
  public:
    // `click`: where the left button went down, in the slide's pixels; none for the key.
    using Recorder =
        std::function<void(const Picture& snapshot, const std::optional<CapturedCursor>& cursor,
                           const std::optional<QPoint>& click)>;

    // The frame colour each time capture mode starts (0x00BBGGRR).
    static constexpr qint32 DefaultFrameColor = 0x000000C0;

    // Takes the capture key named in the settings and shows the notification icon.
    frmCapture(CapturePlatform& platform, QSize area, Recorder record, QWidget* parent = nullptr);
    ~frmCapture() override;

    CapturePlatform& platform() const { return m_platform; }
    qint32 frameColor() const { return m_frameColor; }
    void setFrameColor(qint32 color);
    // Where the hole is on the screen, in pixels.
    QRect capturedArea() const;
    // Popup items: 0 "couleur...", 1 "Capturer à chaque clic" (checked while on; enabled
    // when the desktop reports clicks), 10 separator, 11 "Fin de capture".
    QAction* mnu_popup(int index) const { return m_popup(index); }
    QMenu* popupMenu() const { return m_popup.menu(); }
    // The notification icon; none once capture mode has ended.
    frmSysTray* trayWindow() const { return m_tray; }

    // One press of the capture key.
    void Grab();
    // One capture asked from outside (`pelorama --capture`): empty when a slide was made,
    // else the reason in French.
    QString captureNow();
    // Capture on each click, as the menu item sets it: remembered in the settings.
    void setCaptureOnClick(bool on);

    // Ends capture mode: lets the key and the notification icon go.
    void done(int result) override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    // Reads the hole and hands it to the recorder, the frame in its complement meanwhile.
    void takeAndRecord();
    void chooseColor();
    void trayMouseDown(int button);
    void warnKeyNotHeld();
    void releaseDesktop();
    void watchClicks(bool on);
    void clickPressed(const ClickWatcher::Press& press);
    void recordClick(std::optional<Snapshot> shot, std::exception_ptr failure, QPoint click);
    bool takesClickAt(QPoint position) const;

    CapturePlatform& m_platform;
    const CaptureFrameShape m_shape;
    Recorder m_record;
    qint32 m_frameColor = DefaultFrameColor;
    // Clicks captured and not yet recorded: the frame shows its complement meanwhile.
    int m_clicksPending = 0;
    QString m_keyName;
    CaptureKey::Registration m_registration = CaptureKey::Registration::Held;
    bool m_warned = false;
    bool m_moving = false;
    bool m_moved = false;  // by the drag under way
    QPoint m_grabPoint;
    MenuArray m_popup;
    QPointer<frmSysTray> m_tray;
    bool m_quitOnLastWindowClosed = true;
};

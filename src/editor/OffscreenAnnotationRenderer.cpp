#include "editor/OffscreenAnnotationRenderer.h"

#include <QPainter>
#include <QWidget>

#include "editor/BalloonCtrl.h"
#include "editor/NoteCtrl.h"
#include "model/Slide.h"

// The slide surface: the background picture at 1:1, as the viewer paints it.
class SlideSurface final : public QWidget {
  public:
    using QWidget::QWidget;
    void setBackground(const QImage& background) {
        m_background = background;
        resize(background.size());
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, m_background);
    }

  private:
    QImage m_background;
};

OffscreenAnnotationRenderer::OffscreenAnnotationRenderer()
    : m_host(std::make_unique<QWidget>()),
      m_surface(new SlideSurface(m_host.get())),
      m_note(new NoteCtrl(m_surface)),
      m_balloon(new BalloonCtrl(m_surface)) {
    // The viewer's own colours, which its controls inherit.
    QPalette workspace = m_host->palette();
    workspace.setColor(QPalette::Window, workspace.color(QPalette::Dark));
    m_host->setPalette(workspace);
    m_host->setAttribute(Qt::WA_DontShowOnScreen);
    // As during playback: show-only controls.
    m_note->setDesignMode(false);
    m_balloon->setDesignMode(false);
    m_note->hide();
    m_balloon->hide();
}

OffscreenAnnotationRenderer::~OffscreenAnnotationRenderer() = default;

QImage OffscreenAnnotationRenderer::renderNote(const Slide& s, const QImage& background) {
    const Note& note = *s.myNote();
    m_note->setRtfText(note.rtfText());
    m_note->setSlideRect(QRect(note.x(), note.y(), note.noteWidth(), note.noteHeight()));
    m_note->setBackColor(note.color());
    m_balloon->hide();
    return grab(m_note, background);
}

QImage OffscreenAnnotationRenderer::renderBalloon(const Slide& s, const QImage& background) {
    const Balloon& balloon = *s.myBalloon();
    m_balloon->setRtfText(balloon.rtfText());
    m_balloon->setSlideRect(
        QRect(balloon.x(), balloon.y(), balloon.BalWidth(), balloon.BalHeight()));
    m_balloon->setArrowPosition(balloon.ArrowPos());
    m_balloon->setArrowSize(balloon.ArrowSize());
    m_balloon->setBackColor(balloon.color());
    m_note->hide();
    return grab(m_balloon, background);
}

QImage OffscreenAnnotationRenderer::grab(SlideRectangle* control, const QImage& background) {
    m_surface->setBackground(background);
    m_host->resize(background.size());
    control->show();
    const QRect area = control->slideRect();
    QImage image(area.size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    // Beyond the slide's edge the viewer shows its workspace colour.
    image.fill(m_host->palette().color(QPalette::Window));
    m_surface->render(&image, QPoint(), QRegion(area));
    control->hide();
    return image;
}

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

#include "editor/SlideMarkCtrl.h"
#include "model/SlideExtras.h"

class QLabel;
class Slide;
class SlideViewerHost;
class Tour;

// The links, highlights and hidden areas of the shown slide as controls on the slide
// surface, and the author's edits of them as commands: adding one in the middle of the
// view, dragging, resizing, editing through its dialog, deleting. Outside design mode the
// links are the viewer's hot spots and report the link followed.
class SlideMarksLayer : public QObject {
    Q_OBJECT
  public:
    // The dialogs that edit a mark; each returns the edited value, or none when the author
    // cancels. Unset: added marks take their defaults and "Modifier..." does nothing.
    struct Dialogs {
        std::function<std::optional<SlideExtras::Link>(const Tour&, const QString& key,
                                                       const SlideExtras::Link&)>
            link;
        std::function<std::optional<SlideExtras::Highlight>(const SlideExtras::Highlight&)>
            highlight;
        std::function<std::optional<SlideExtras::HiddenArea>(const SlideExtras::HiddenArea&)>
            hiddenArea;
    };

    explicit SlideMarksLayer(SlideViewerHost& viewer);

    void setDialogs(Dialogs dialogs) { m_dialogs = std::move(dialogs); }

    // Brings the controls in line with the slide's extras (none: no slide).
    void show(const Slide* s);
    void setDesignMode(bool on);

    void addLink();
    void addHighlight();
    void addHiddenArea();

    // The discreet line that tells the viewer to click a link to go on.
    void setContinueHint(bool shown);
    bool continueHintShown() const;

    QList<SlideMarkCtrl*> controls() const { return m_controls; }

  signals:
    void linkActivated(const SlideExtras::Link& link);

  private:
    SlideMarkCtrl* make(SlideMarkCtrl::Kind kind, int index);
    void dragBy(SlideMarkCtrl* control, int dx, int dy, bool resized);
    void edit(SlideMarkCtrl* control);
    void remove(SlideMarkCtrl* control);
    // A new mark's area: its size in the middle of the view, on the slide.
    QRect newArea(QSize size) const;
    template <typename Run>
    void runOnSlide(const Run& run);

    SlideViewerHost& m_viewer;
    Dialogs m_dialogs;
    QList<SlideMarkCtrl*> m_controls;
    SlideExtras m_shown;
    bool m_designMode = true;
    quint64 m_gesture = 1;
    QPointer<QLabel> m_hint;
};

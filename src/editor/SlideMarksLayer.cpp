#include "editor/SlideMarksLayer.h"

#include <QLabel>

#include "editor/SlideViewerHost.h"
#include "frame/ErrorEdge.h"
#include "model/SlideEdits.h"
#include "model/Tour.h"

namespace {

using Kind = SlideMarkCtrl::Kind;

constexpr QSize LinkSize(160, 40);
constexpr QSize HighlightSize(200, 60);
constexpr QSize HiddenAreaSize(160, 30);

}  // namespace

SlideMarksLayer::SlideMarksLayer(SlideViewerHost& viewer)
    : QObject(viewer.hostWidget()), m_viewer(viewer) {}

template <typename Run>
void SlideMarksLayer::runOnSlide(const Run& run) {
    Tour* tour = m_viewer.tour();
    const Slide* s = m_viewer.CurrentSlide();
    if (!tour || !s) return;
    const QString key = s->key();
    ErrorEdge::run([&] { run(*tour, key); });
}

SlideMarkCtrl* SlideMarksLayer::make(Kind kind, int index) {
    auto* control = new SlideMarkCtrl(kind, index, m_viewer.slideSurface());
    control->setDesignMode(m_designMode);
    connect(control, &SlideRectangle::DragStarted, this, [this] { ++m_gesture; });
    connect(control, &SlideRectangle::MoveBy, this,
            [this, control](int dx, int dy) { dragBy(control, dx, dy, false); });
    connect(control, &SlideRectangle::SizeBy, this,
            [this, control](int dw, int dh) { dragBy(control, dw, dh, true); });
    connect(control, &SlideMarkCtrl::editRequested, this, [this, control] { edit(control); });
    connect(control, &SlideMarkCtrl::deleteRequested, this, [this, control] { remove(control); });
    connect(control, &SlideMarkCtrl::activated, this, [this, control] {
        if (control->index() < m_shown.links().size())
            emit linkActivated(m_shown.links()[control->index()]);
    });
    return control;
}

void SlideMarksLayer::show(const Slide* s) {
    const SlideExtras extras = s ? s->extras() : SlideExtras();
    QList<std::pair<Kind, QRect>> wanted;
    for (const auto& link : extras.links()) wanted.append({Kind::Link, link.area});
    for (const auto& h : extras.highlights()) wanted.append({Kind::Highlight, h.area});
    for (const auto& a : extras.hiddenAreas()) wanted.append({Kind::HiddenArea, a.area});
    m_shown = extras;

    // The controls stay while their number does, so that a drag holds its control.
    bool same = wanted.size() == m_controls.size();
    for (int i = 0; same && i < wanted.size(); ++i) same = m_controls[i]->kind() == wanted[i].first;
    if (!same) {
        qDeleteAll(m_controls);
        m_controls.clear();
        int indexes[3] = {0, 0, 0};
        for (const auto& [kind, area] : wanted) m_controls.append(make(kind, indexes[int(kind)]++));
    }
    for (int i = 0; i < wanted.size(); ++i) {
        m_controls[i]->setSlideRect(wanted[i].second);
        if (m_designMode || wanted[i].first == Kind::Link) {
            m_controls[i]->show();
            m_controls[i]->raise();
        }
    }
    // Links are named for those who cannot see them: where they go. Tab from the slide
    // reaches them first, in their order.
    QWidget* before = m_viewer.slideSurface();
    for (SlideMarkCtrl* control : m_controls) {
        if (control->kind() != Kind::Link) continue;
        QWidget::setTabOrder(before, control);
        before = control;
        const SlideExtras::Link& link = extras.links()[control->index()];
        QString name;
        switch (link.target) {
            case SlideExtras::Link::Target::NextSlide:
                name = QStringLiteral("Vue suivante");
                break;
            case SlideExtras::Link::Target::Slide: {
                const Tour* tour = m_viewer.tour();
                const Slide* target = tour ? tour->slides()->find(link.slideKey) : nullptr;
                const int position = target ? tour->slides()->SlidePos(target) : 0;
                name = position > 0 ? QStringLiteral("Vue %1").arg(position)
                                    : QStringLiteral("Vue suivante");
                break;
            }
            case SlideExtras::Link::Target::Web:
                name = link.url;
                break;
        }
        control->setAccessibleName(name);
        control->setToolTip(name);
    }
}

void SlideMarksLayer::setDesignMode(bool on) {
    m_designMode = on;
    for (SlideMarkCtrl* control : m_controls) control->setDesignMode(on);
    if (on) setContinueHint(false);
}

void SlideMarksLayer::dragBy(SlideMarkCtrl* control, int dx, int dy, bool resized) {
    const QRect from = control->slideRect();
    const QRect area =
        resized ? m_viewer.resizedOnSlide(from, dx, dy) : m_viewer.movedOnSlide(from, dx, dy);
    const int i = control->index();
    const quint64 gesture = m_gesture;
    runOnSlide([&](Tour& tour, const QString& key) {
        switch (control->kind()) {
            case Kind::Link: {
                SlideExtras::Link link = m_shown.links().value(i);
                link.area = area;
                tour.run(SlideEdits::changeLink(tour, key, i, link, gesture));
                break;
            }
            case Kind::Highlight: {
                SlideExtras::Highlight h = m_shown.highlights().value(i);
                h.area = area;
                tour.run(SlideEdits::changeHighlight(tour, key, i, h, gesture));
                break;
            }
            case Kind::HiddenArea: {
                SlideExtras::HiddenArea a = m_shown.hiddenAreas().value(i);
                a.area = area;
                tour.run(SlideEdits::changeHiddenArea(tour, key, i, a, gesture));
                break;
            }
        }
    });
}

void SlideMarksLayer::edit(SlideMarkCtrl* control) {
    const int i = control->index();
    const Kind kind = control->kind();
    runOnSlide([&](Tour& tour, const QString& key) {
        switch (kind) {
            case Kind::Link:
                if (!m_dialogs.link) return;
                if (auto link = m_dialogs.link(tour, key, m_shown.links().value(i)))
                    tour.run(SlideEdits::changeLink(tour, key, i, *link));
                break;
            case Kind::Highlight:
                if (!m_dialogs.highlight) return;
                if (auto h = m_dialogs.highlight(m_shown.highlights().value(i)))
                    tour.run(SlideEdits::changeHighlight(tour, key, i, *h));
                break;
            case Kind::HiddenArea:
                if (!m_dialogs.hiddenArea) return;
                if (auto a = m_dialogs.hiddenArea(m_shown.hiddenAreas().value(i)))
                    tour.run(SlideEdits::changeHiddenArea(tour, key, i, *a));
                break;
        }
    });
}

void SlideMarksLayer::remove(SlideMarkCtrl* control) {
    const int i = control->index();
    const Kind kind = control->kind();
    runOnSlide([&](Tour& tour, const QString& key) {
        switch (kind) {
            case Kind::Link:
                tour.run(SlideEdits::removeLink(tour, key, i));
                break;
            case Kind::Highlight:
                tour.run(SlideEdits::removeHighlight(tour, key, i));
                break;
            case Kind::HiddenArea:
                tour.run(SlideEdits::removeHiddenArea(tour, key, i));
                break;
        }
    });
}

QRect SlideMarksLayer::newArea(QSize size) const {
    QRect area(QPoint(), size);
    area.moveCenter(m_viewer.visibleCentre());
    area = m_viewer.movedOnSlide(area, 0, 0);
    // A new mark steps aside from one already there, so that each can be grabbed.
    QList<QPoint> taken;
    for (const auto& link : m_shown.links()) taken << link.area.center();
    for (const auto& h : m_shown.highlights()) taken << h.area.center();
    for (const auto& a : m_shown.hiddenAreas()) taken << a.area.center();
    constexpr int Step = 16;
    for (int tries = 0; tries < 32 && taken.contains(area.center()); ++tries)
        area = m_viewer.movedOnSlide(area, Step, Step);
    return area;
}

void SlideMarksLayer::addLink() {
    runOnSlide([&](Tour& tour, const QString& key) {
        SlideExtras::Link link;
        link.area = newArea(LinkSize);
        if (m_dialogs.link) {
            const auto chosen = m_dialogs.link(tour, key, link);
            if (!chosen) return;
            link = *chosen;
        }
        tour.run(SlideEdits::addLink(tour, key, link));
    });
}

void SlideMarksLayer::addHighlight() {
    runOnSlide([&](Tour& tour, const QString& key) {
        SlideExtras::Highlight h;
        h.area = newArea(HighlightSize);
        tour.run(SlideEdits::addHighlight(tour, key, h));
    });
}

void SlideMarksLayer::addHiddenArea() {
    runOnSlide([&](Tour& tour, const QString& key) {
        SlideExtras::HiddenArea a;
        a.area = newArea(HiddenAreaSize);
        tour.run(SlideEdits::addHiddenArea(tour, key, a));
    });
}

void SlideMarksLayer::setContinueHint(bool shown) {
    if (!shown) {
        if (m_hint) m_hint->hide();
        return;
    }
    if (!m_hint) {
        m_hint = new QLabel(QStringLiteral("Cliquez pour continuer"), m_viewer.slideSurface());
        m_hint->setObjectName(QStringLiteral("continueHint"));
        m_hint->setStyleSheet(QStringLiteral(
            "QLabel { background: rgba(20, 20, 20, 170); color: white; padding: 4px 10px; "
            "border-radius: 4px; }"));
        m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_hint->adjustSize();
    QRect place(QPoint(), m_hint->size());
    const QPoint centre = m_viewer.visibleCentre();
    place.moveCenter(centre);
    place.moveBottom(m_viewer.slideSurface()->height() - 12);
    m_hint->setGeometry(place);
    m_hint->show();
    m_hint->raise();
}

bool SlideMarksLayer::continueHintShown() const {
    return m_hint && m_hint->isVisible();
}

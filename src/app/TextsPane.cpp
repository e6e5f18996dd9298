#include "app/TextsPane.h"

#include "app/DockPane.h"
#include "app/MainWindowLayout.h"
#include "app/SlideNavigator.h"
#include "editor/TourTextsView.h"

namespace {
// The list starts inside the grip on the pane's inner edge.
constexpr int ContentLeft = 8, ContentRight = 4, ContentBottom = 4;
}  // namespace

TextsPane::TextsPane(QWidget* client, SlideNavigator& navigator, QObject* parent)
    : QObject(parent), m_pane(new DockPane(client)), m_view(new TourTextsView(m_pane)) {
    m_pane->setObjectName(QStringLiteral("DockPaneTexts"));
    m_pane->setDockSide(DockPane::Align::Right);
    m_pane->setMaxSize(Max);
    m_pane->setMinSize(Min);
    m_pane->setCanResize(true);
    m_pane->setCaption(QStringLiteral("Textes"));
    m_pane->resize(Start, 300);
    m_pane->hide();
    m_view->setObjectName(QStringLiteral("TourTexts"));

    connect(m_pane, &DockPane::Resize, this, &TextsPane::layOut);
    connect(m_pane, &DockPane::Collapse, m_view, &QWidget::hide);
    connect(m_pane, &DockPane::Expand, m_view, &QWidget::show);
    connect(m_view, &TourTextsView::slideChosen, &navigator,
            [&navigator](const QString& key) { navigator.goTo(key); });
    connect(&navigator, &SlideNavigator::currentChanged, m_view,
            [this](Slide* s) { m_view->followSlide(s); });
}

void TextsPane::setTour(Tour* tour) {
    m_view->setTour(tour);
}

void TextsPane::layOut() {
    if (m_pane->Closed()) return;
    const int top = MainWindowLayout::PaneContentTop;
    m_view->setGeometry(ContentLeft, top, std::max(m_pane->width() - ContentLeft - ContentRight, 0),
                        std::max(m_pane->height() - top - ContentBottom, 0));
}

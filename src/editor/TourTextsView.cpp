#include "editor/TourTextsView.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QVBoxLayout>

#include "editor/RtfCtrl.h"
#include "editor/TourTextsDelegate.h"
#include "editor/TourTextsModel.h"
#include "frame/ErrorEdge.h"
#include "model/SlideEdits.h"
#include "model/Tour.h"
#include "richtext/SpellCheck.h"

using Kind = TourTextsModel::Kind;

TourTextsView::TourTextsView(QWidget* parent)
    : QWidget(parent),
      m_model(new TourTextsModel(this)),
      m_list(new QListView(this)),
      m_caption(new QLabel(this)),
      m_editor(new RtfCtrl(this)) {
    m_list->setObjectName(QStringLiteral("lstTexts"));
    // Rows taken away or moved make the list choose another entry: that is not the
    // author's choice, and asks for no slide. Connected before the list, which chooses
    // as rows are about to go.
    const auto holdChoice = [this] { m_following = true; };
    const auto releaseChoice = [this] {
        m_following = false;
        loadEditor();
    };
    connect(m_model, &TourTextsModel::rowsAboutToBeRemoved, this, holdChoice);
    connect(m_model, &TourTextsModel::rowsAboutToBeMoved, this, holdChoice);
    connect(m_model, &TourTextsModel::modelAboutToBeReset, this, holdChoice);
    connect(m_model, &TourTextsModel::rowsRemoved, this, releaseChoice);
    connect(m_model, &TourTextsModel::rowsMoved, this, releaseChoice);
    connect(m_model, &TourTextsModel::modelReset, this, releaseChoice);
    m_list->setModel(m_model);
    m_list->setItemDelegate(new TourTextsDelegate(m_list));
    // Every row has the same height: a long tour is laid out without reading its texts.
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_caption->setObjectName(QStringLiteral("lblText"));
    m_editor->setObjectName(QStringLiteral("txtText"));
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_editor->setFrameShape(QFrame::StyledPanel);

    auto* lower = new QWidget(this);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 2, 0, 0);
    lowerLayout->addWidget(m_caption);
    lowerLayout->addWidget(m_editor, 1);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(m_list);
    splitter->addWidget(lower);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(splitter);

    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
    // A click on the entry already chosen still brings its slide back.
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (const Slide* s = m_model->slideAt(index.row())) emit slideChosen(s->key());
    });
    connect(m_model, &TourTextsModel::dataChanged, this, &TourTextsView::onRowsChanged);
    connect(m_editor, &RtfCtrl::RTFChanged, this, &TourTextsView::textTyped);
    connect(&SpellCheck::instance(), &SpellCheck::changed, m_list->viewport(),
            qOverload<>(&QWidget::update));
    loadEditor();
}

TourTextsView::~TourTextsView() = default;

void TourTextsView::setTour(Tour* tour) {
    m_editedSlide = nullptr;
    m_model->setTour(tour);
}

void TourTextsView::followSlide(Slide* s) {
    if (!s) return;
    const QModelIndex current = m_list->currentIndex();
    if (current.isValid() && m_model->slideAt(current.row()) == s) return;
    const QModelIndex balloon = m_model->indexOf(s, Kind::Balloon);
    if (!balloon.isValid()) return;
    const QScopedValueRollback<bool> following(m_following, true);
    m_list->setCurrentIndex(balloon);
    m_list->scrollTo(balloon);
}

void TourTextsView::onCurrentChanged(const QModelIndex& current) {
    Slide* s = m_model->slideAt(current.row());
    m_editedSlide = s;
    m_editedNote = current.isValid() && TourTextsModel::kindOf(current.row()) == Kind::Note;
    loadEditor();
    if (s && !m_following) emit slideChosen(s->key());
}

void TourTextsView::onRowsChanged(const QModelIndex& first, const QModelIndex& last) {
    const int row = m_list->currentIndex().row();
    if (row >= first.row() && row <= last.row()) loadEditor();
}

void TourTextsView::loadEditor() {
    // The chosen entry may have moved or gone with its slide.
    const QModelIndex current =
        m_editedSlide ? m_model->indexOf(m_editedSlide, m_editedNote ? Kind::Note : Kind::Balloon)
                      : QModelIndex();
    if (!current.isValid()) {
        m_editedSlide = nullptr;
        m_caption->setText(QStringLiteral("Choisissez un texte dans la liste."));
        m_editor->setRtfText(QString());
        m_editor->setEnabled(false);
        return;
    }
    if (m_list->currentIndex() != current) {
        const QScopedValueRollback<bool> following(m_following, true);
        m_list->setCurrentIndex(current);
    }
    m_caption->setText(current.data(TourTextsModel::CaptionRole).toString());
    m_editor->setEnabled(true);
    // The text typed here is already in the editor: only another one (an undo, an edit
    // on the slide) replaces it.
    const QString rtf = current.data(TourTextsModel::RtfRole).toString();
    if (rtf != m_editor->knownRtf()) m_editor->setRtfText(rtf);
}

void TourTextsView::textTyped(const QString& rtf) {
    Tour* tour = m_model->tour();
    if (!tour || !m_editedSlide) return;
    const QString key = m_editedSlide->key();
    const quint64 session = m_editor->editSession();
    ErrorEdge::run([&] {
        tour->run(m_editedNote ? SlideEdits::setNoteText(*tour, key, rtf, session)
                               : SlideEdits::setBalloonText(*tour, key, rtf, session));
    });
}

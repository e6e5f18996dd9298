#include "editor/LinkDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/OkCancelButtons.h"
#include "editor/SlideSummary.h"
#include "model/Slides.h"
#include "model/Tour.h"
#include "model/WebAddress.h"

using Target = SlideExtras::Link::Target;

LinkDialog::LinkDialog(const Tour& tour, const QString& currentKey,
                       const SlideExtras::Link& initial, QWidget* parent)
    : QDialog(parent), m_initial(initial) {
    setWindowTitle(QStringLiteral("Lien"));

    m_nextSlide = new QRadioButton(QStringLiteral("Vue suivante"), this);
    m_nextSlide->setObjectName(QStringLiteral("nextSlide"));
    m_slide = new QRadioButton(QStringLiteral("Autre vue :"), this);
    m_slide->setObjectName(QStringLiteral("slide"));
    m_slides = new QComboBox(this);
    m_slides->setObjectName(QStringLiteral("slides"));
    m_web = new QRadioButton(QStringLiteral("Adresse web :"), this);
    m_web->setObjectName(QStringLiteral("web"));
    m_url = new QLineEdit(this);
    m_url->setObjectName(QStringLiteral("url"));
    m_url->setPlaceholderText(QStringLiteral("https://..."));
    m_url->setMaxLength(WebAddress::MaxLength + 1);  // one more, so that too long is said
    m_refusal = new QLabel(this);
    m_refusal->setObjectName(QStringLiteral("refusal"));
    m_refusal->setStyleSheet(QStringLiteral("color: red"));
    m_refusal->setWordWrap(true);
    m_waitForClick = new QCheckBox(QStringLiteral("Attendre le clic"), this);
    m_waitForClick->setObjectName(QStringLiteral("waitForClick"));
    m_waitForClick->setToolTip(
        QStringLiteral("La vue reste affichée jusqu'à ce que le spectateur clique sur ce lien"));

    auto* choices = new QGridLayout;
    choices->addWidget(m_nextSlide, 0, 0, 1, 2);
    choices->addWidget(m_slide, 1, 0);
    choices->addWidget(m_slides, 1, 1);
    choices->addWidget(m_web, 2, 0);
    choices->addWidget(m_url, 2, 1);
    choices->addWidget(m_refusal, 3, 1);
    choices->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(m_waitForClick);
    QDialogButtonBox* buttons = OkCancelButtons::add(this);
    m_ok = OkCancelButtons::ok(buttons);
    layout->addWidget(buttons);

    fillSlides(tour, currentKey);
    showChoice(initial);
    for (QRadioButton* choice : {m_nextSlide, m_slide, m_web})
        connect(choice, &QRadioButton::toggled, this, &LinkDialog::refresh);
    connect(m_url, &QLineEdit::textChanged, this, &LinkDialog::refresh);
    refresh();
}

void LinkDialog::fillSlides(const Tour& tour, const QString& currentKey) {
    int position = 0;
    for (const auto& entry : *tour.slides()) {
        ++position;
        const Slide& slide = *entry.value;
        // A link to its own slide would only show the slide again.
        if (slide.key() == currentKey) continue;
        m_slides->addItem(SlideSummary::label(position, slide), slide.key());
    }
    m_slide->setEnabled(m_slides->count() > 0);
}

void LinkDialog::showChoice(const SlideExtras::Link& initial) {
    m_waitForClick->setChecked(initial.waitForClick);
    switch (initial.target) {
        case Target::Slide:
            if (const int index = m_slides->findData(initial.slideKey); index >= 0) {
                m_slides->setCurrentIndex(index);
                m_slide->setChecked(true);
                return;
            }
            break;
        case Target::Web:
            m_url->setText(initial.url);
            m_web->setChecked(true);
            return;
        case Target::NextSlide:
            break;
    }
    m_nextSlide->setChecked(true);
}

Target LinkDialog::target() const {
    if (m_slide->isChecked()) return Target::Slide;
    if (m_web->isChecked()) return Target::Web;
    return Target::NextSlide;
}

QString LinkDialog::refusal() const {
    switch (target()) {
        case Target::Slide:
            return m_slides->currentIndex() < 0 ? QStringLiteral("Aucune vue choisie.") : QString();
        case Target::Web:
            return WebAddress::refusal(m_url->text());
        case Target::NextSlide:
            break;
    }
    return {};
}

void LinkDialog::refresh() {
    m_slides->setEnabled(m_slide->isChecked());
    m_url->setEnabled(m_web->isChecked());
    const QString reason = target() == Target::Web ? refusal() : QString();
    m_refusal->setText(reason.isEmpty() ? QString()
                                        : QStringLiteral("Adresse refusée : ") + reason);
    m_refusal->setVisible(!reason.isEmpty());
    m_ok->setEnabled(refusal().isEmpty());
}

void LinkDialog::accept() {
    // Enter may reach here even while OK is disabled.
    if (!refusal().isEmpty()) return;
    QDialog::accept();
}

SlideExtras::Link LinkDialog::link() const {
    SlideExtras::Link link;
    link.area = m_initial.area;
    link.target = target();
    if (link.target == Target::Slide) link.slideKey = m_slides->currentData().toString();
    if (link.target == Target::Web) link.url = m_url->text().trimmed();
    link.waitForClick = m_waitForClick->isChecked();
    return link;
}

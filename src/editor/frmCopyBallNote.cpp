#include "editor/frmCopyBallNote.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

#include "frame/Trace.h"

frmCopyBallNote::frmCopyBallNote(int minimum, int maximum, int value, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint) {
    Trace trace;
    setObjectName(QStringLiteral("frmCopyBallNote"));
    setModal(true);

    auto* layout = new QGridLayout(this);
    LblInfo = new QLabel(this);
    LblInfo->setObjectName(QStringLiteral("LblInfo"));
    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setPageStep(1);
    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = new QPushButton(QStringLiteral("Annuler"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    layout->addWidget(LblInfo, 0, 0);
    layout->addWidget(OKButton, 0, 1);
    layout->addWidget(Slider1, 1, 0);
    layout->addWidget(CancelButton, 1, 1);
    layout->setColumnStretch(0, 1);

    Slider1->setRange(minimum, maximum);
    Slider1->setValue(value);
    LblInfo->setText(targetText(Slider1->value()));

    // Connected once loaded: from here on every change of the value is the author's.
    connect(Slider1, &QSlider::valueChanged, this, &frmCopyBallNote::Slider1_Change);
    connect(OKButton, &QPushButton::clicked, this, [this] { answer("1"); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { answer("0"); });

    // At least 368 x 69 pixels, more if the fonts need room.
    const QSize hint = sizeHint();
    setFixedSize(qMax(368, hint.width()), qMax(69, hint.height()));
}

int frmCopyBallNote::position() const {
    return Slider1->value();
}

QString frmCopyBallNote::targetText(int position) {
    return QStringLiteral("La copie se fera vers la vue n° ") + QString::number(position);
}

void frmCopyBallNote::Slider1_Change() {
    emit EnsureThumbVisible(Slider1->value());
    LblInfo->setText(targetText(Slider1->value()));
}

void frmCopyBallNote::answer(const char* tag) {
    m_tag = QString::fromLatin1(tag);
    // Hiding ends the modal loop; the caller reads the answer, then lets the dialog go.
    hide();
}

void frmCopyBallNote::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CancelButton->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

#include "editor/frmCopyOrMove.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <algorithm>

#include "frame/Trace.h"

frmCopyOrMove::frmCopyOrMove(int minimum, int maximum, int value, int slideCount, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      m_slideCount(slideCount) {
    Trace trace;
    setObjectName(QStringLiteral("frmCopyOrMove"));
    setModal(true);

    auto* layout = new QGridLayout(this);
    LabelInfo = new QLabel(this);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    LabelInfo->setAlignment(Qt::AlignCenter);
    Slider1 = new QSlider(Qt::Horizontal, this);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    Slider1->setTickPosition(QSlider::TicksBelow);
    Slider1->setPageStep(1);
    UpDown1 = new QSpinBox(this);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    CheckLast = new QCheckBox(QStringLiteral("En dernier"), this);
    CheckLast->setObjectName(QStringLiteral("CheckLast"));
    CmdOk = new QPushButton(QStringLiteral("Ok"), this);
    CmdOk->setObjectName(QStringLiteral("CmdOk"));
    CmdOk->setDefault(true);
    CmdAnnul = new QPushButton(QStringLiteral("Annuler"), this);
    CmdAnnul->setObjectName(QStringLiteral("CmdAnnul"));
    CmdAnnul->setAutoDefault(false);
    layout->addWidget(LabelInfo, 0, 0, 1, 3);
    layout->addWidget(CmdOk, 0, 3);
    layout->addWidget(Slider1, 1, 0);
    layout->addWidget(UpDown1, 1, 1);
    layout->addWidget(CheckLast, 1, 2);
    layout->addWidget(CmdAnnul, 1, 3);
    layout->setColumnStretch(0, 1);

    Slider1->setRange(minimum, maximum);
    Slider1->setValue(value);
    UpDown1->setRange(Slider1->minimum(), Slider1->maximum());
    UpDown1->setValue(Slider1->value());
    LabelInfo->setText(beforeText(Slider1->value()));

    // Connected once loaded: from here on every change of the value is the author's. The
    // spin box moves the slider, which says so once for both.
    connect(UpDown1, &QSpinBox::valueChanged, Slider1, &QSlider::setValue);
    connect(Slider1, &QSlider::valueChanged, this, [this](int position) {
        const QSignalBlocker blocker(UpDown1);
        UpDown1->setValue(position);
    });
    connect(Slider1, &QSlider::valueChanged, this, &frmCopyOrMove::Slider1_Scroll);
    connect(CheckLast, &QCheckBox::clicked, this, &frmCopyOrMove::CheckLast_Click);
    connect(CmdOk, &QPushButton::clicked, this, [this] { answer("1"); });
    connect(CmdAnnul, &QPushButton::clicked, this, [this] { answer("0"); });

    // At least 397 x 69 pixels, more if the fonts need room.
    const QSize hint = sizeHint();
    setFixedSize(qMax(397, hint.width()), qMax(69, hint.height()));
    centreOverOwner();
}

void frmCopyOrMove::centreOverOwner() {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    if (!owner) return;
    QRect placed(QPoint(), frameGeometry().size());
    placed.moveCenter(owner->frameGeometry().center());
    // Over a window partly off the screen, the whole dialog stays on it.
    if (const QScreen* screen = owner->screen()) {
        const QRect area = screen->availableGeometry();
        placed.moveLeft(std::clamp(placed.left(), area.left(),
                                   std::max(area.left(), area.right() - placed.width() + 1)));
        placed.moveTop(std::clamp(placed.top(), area.top(),
                                  std::max(area.top(), area.bottom() - placed.height() + 1)));
    }
    move(placed.topLeft());
}

bool frmCopyOrMove::atEnd() const {
    return CheckLast->isChecked();
}

int frmCopyOrMove::position() const {
    return Slider1->value();
}

QString frmCopyOrMove::beforeText(int position) {
    return QStringLiteral("La diapositive sera insérée avant la n°") + QString::number(position);
}

QString frmCopyOrMove::lastText() {
    return QStringLiteral("La diapositive sera insérée en dernier");
}

void frmCopyOrMove::Slider1_Scroll() {
    emit EnsureThumbVisible(Slider1->value());
    LabelInfo->setText(beforeText(Slider1->value()));
}

void frmCopyOrMove::CheckLast_Click() {
    if (CheckLast->isChecked()) {
        Slider1->setEnabled(false);
        UpDown1->setEnabled(false);
        LabelInfo->setText(lastText());
        emit EnsureThumbVisible(m_slideCount);
    } else {
        Slider1->setEnabled(true);
        UpDown1->setEnabled(true);
        LabelInfo->setText(beforeText(Slider1->value()));
    }
}

void frmCopyOrMove::answer(const char* tag) {
    m_tag = QString::fromLatin1(tag);
    // Hiding ends the modal loop; the caller reads the answer, then lets the dialog go.
    hide();
}

void frmCopyOrMove::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        CmdAnnul->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

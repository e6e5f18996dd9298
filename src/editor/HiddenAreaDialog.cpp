#include "editor/HiddenAreaDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "editor/OkCancelButtons.h"

HiddenAreaDialog::HiddenAreaDialog(const SlideExtras::HiddenArea& initial, QWidget* parent)
    : QDialog(parent), m_initial(initial) {
    setWindowTitle(QStringLiteral("Zone masquée"));

    m_blockSize = new QSpinBox(this);
    m_blockSize->setObjectName(QStringLiteral("blockSize"));
    m_blockSize->setRange(MinBlockSize, MaxBlockSize);
    m_blockSize->setSuffix(QStringLiteral(" px"));
    m_blockSize->setValue(initial.blockSize);
    auto* explanation = new QLabel(
        QStringLiteral("La capture garde ses pixels ; toutes les sorties montrent la zone "
                       "pixelisée."),
        this);
    explanation->setObjectName(QStringLiteral("explanation"));
    explanation->setWordWrap(true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Taille des carrés :"), m_blockSize);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(explanation);
    layout->addWidget(OkCancelButtons::add(this));
}

SlideExtras::HiddenArea HiddenAreaDialog::hiddenArea() const {
    SlideExtras::HiddenArea area = m_initial;
    area.blockSize = m_blockSize->value();
    return area;
}

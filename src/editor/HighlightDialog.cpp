#include "editor/HighlightDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QFormLayout>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "editor/OkCancelButtons.h"
#include "imaging/OleColor.h"

HighlightDialog::HighlightDialog(const SlideExtras::Highlight& initial, QWidget* parent)
    : QDialog(parent), m_initial(initial), m_color(initial.color) {
    setWindowTitle(QStringLiteral("Cadre"));

    m_colorButton = new QPushButton(QStringLiteral("Choisir…"), this);
    m_colorButton->setObjectName(QStringLiteral("color"));
    m_thickness = new QSpinBox(this);
    m_thickness->setObjectName(QStringLiteral("thickness"));
    m_thickness->setRange(MinThickness, MaxThickness);
    m_thickness->setSuffix(QStringLiteral(" px"));
    m_thickness->setValue(initial.thickness);
    m_dimOutside = new QCheckBox(QStringLiteral("Assombrir le reste de la vue"), this);
    m_dimOutside->setObjectName(QStringLiteral("dimOutside"));
    m_dimOutside->setChecked(initial.dimOutside);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Couleur :"), m_colorButton);
    form->addRow(QStringLiteral("Épaisseur :"), m_thickness);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_dimOutside);
    layout->addWidget(OkCancelButtons::add(this));

    showColor();
    connect(m_colorButton, &QPushButton::clicked, this, &HighlightDialog::chooseColor);
}

SlideExtras::Highlight HighlightDialog::highlight() const {
    SlideExtras::Highlight highlight = m_initial;
    highlight.color = m_color;
    highlight.thickness = m_thickness->value();
    highlight.dimOutside = m_dimOutside->isChecked();
    return highlight;
}

void HighlightDialog::chooseColor() {
    // Qt's own dialog: the same on every desktop, and one the tests can drive.
    QColorDialog dialog(OleColor::toQColor(m_color), this);
    dialog.setObjectName(QStringLiteral("colorDialog"));
    dialog.setWindowTitle(QStringLiteral("Couleur du cadre"));
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid()) return;
    m_color = OleColor::fromQColor(dialog.selectedColor());
    showColor();
}

void HighlightDialog::showColor() {
    QPixmap swatch(24, 14);
    swatch.fill(OleColor::toQColor(m_color));
    m_colorButton->setIcon(swatch);
    m_colorButton->setIconSize(swatch.size());
}

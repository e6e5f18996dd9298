#include "app/ExportProgressDialog.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

ExportProgressDialog::ExportProgressDialog(QWidget* parent)
    : QDialog(parent), m_label(new QLabel(this)), m_bar(new QProgressBar(this)) {
    setObjectName(QStringLiteral("frmExportProgress"));
    setWindowTitle(QStringLiteral("Pelorama"));
    setModal(true);
    m_label->setText(QStringLiteral("Génération du tour…"));
    m_bar->setFormat(QStringLiteral("%v / %m"));
    auto* cancel = new QPushButton(QStringLiteral("Annuler"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cancel, &QPushButton::clicked, this, &ExportProgressDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_label);
    layout->addWidget(m_bar);
    layout->addWidget(cancel, 0, Qt::AlignRight);
    setMinimumWidth(320);
}

void ExportProgressDialog::setText(const QString& text) {
    m_label->setText(text);
}

void ExportProgressDialog::setProgress(int done, int total) {
    m_bar->setRange(0, total);
    m_bar->setValue(done);
}

bool ExportProgressDialog::takeInterruptRequest() {
    return std::exchange(m_interruptRequested, false);
}

void ExportProgressDialog::reject() {
    m_interruptRequested = true;
}

bool ExportProgressDialog::advance(int done, int total) {
    setProgress(done, total);
    QCoreApplication::processEvents();
    return takeInterruptRequest();
}

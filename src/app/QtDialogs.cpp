#include "app/QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "imaging/OleColor.h"

namespace {

QWidget* owner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

QIcon colorSwatch(const QColor& color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    QPainter(&pixmap).drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

// The dialog set up for a request; the caller chooses the mode.
void prepareFileDialog(QFileDialog& dialog, const Dialogs::FileRequest& request) {
    const QStringList filters = Dialogs::nameFilters(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
}

std::optional<QString> runFileDialog(const Dialogs::FileRequest& request, bool save) {
    QFileDialog dialog(owner(), request.title, request.initialDir);
    const QStringList filters = Dialogs::nameFilters(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
    return chosen.first();
}

}  // namespace

std::optional<QString> QtDialogs::askOpenFile(const FileRequest& request) {
    return runFileDialog(request, false);
}

std::optional<QStringList> QtDialogs::askOpenFiles(const FileRequest& request) {
    QFileDialog dialog(owner(), request.title, request.initialDir);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    prepareFileDialog(dialog, request);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QStringList chosen = dialog.selectedFiles();
    chosen.removeAll(QString());
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

std::optional<QString> QtDialogs::askSaveFile(const FileRequest& request) {
    return runFileDialog(request, true);
}

std::optional<qint32> QtDialogs::askColor(qint32 initial) {
    QColorDialog dialog(OleColor::toQColor(initial), owner());
    if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
        return std::nullopt;
    return OleColor::fromQColor(dialog.selectedColor());
}

std::optional<Dialogs::FontChoice> QtDialogs::askFont(const FontChoice& initial) {
    QDialog dialog(owner());
    dialog.setWindowTitle(QStringLiteral("Police"));
    auto* layout = new QVBoxLayout(&dialog);

    auto* fonts = new QFontDialog(&dialog);
    fonts->setWindowFlags(Qt::Widget);
    fonts->setOption(QFontDialog::NoButtons);
    QFont preset = initial.name.isEmpty() ? dialog.font() : QFont(initial.name);
    preset.setPointSizeF(initial.size > 0 ? initial.size : 8.25);
    preset.setBold(initial.bold);
    preset.setItalic(initial.italic);
    preset.setUnderline(initial.underline);
    fonts->setCurrentFont(preset);
    layout->addWidget(fonts);

    QColor color = OleColor::toQColor(initial.color);
    auto* colorButton = new QPushButton(QStringLiteral("Couleur..."), &dialog);
    colorButton->setObjectName(QStringLiteral("cmdColor"));
    colorButton->setIcon(colorSwatch(color));
    QObject::connect(colorButton, &QPushButton::clicked, &dialog, [&] {
        const QColor picked = QColorDialog::getColor(color, &dialog);
        if (!picked.isValid()) return;
        color = picked;
        colorButton->setIcon(colorSwatch(color));
    });
    layout->addWidget(colorButton, 0, Qt::AlignLeft);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);

    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QFont font = fonts->currentFont();
    FontChoice choice;
    choice.name = font.family();
    choice.size = font.pointSizeF() > 0 ? font.pointSizeF() : preset.pointSizeF();
    choice.bold = font.bold();
    choice.italic = font.italic();
    choice.underline = font.underline();
    choice.color = OleColor::fromQColor(color);
    return choice;
}

#include "app/QtDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <climits>
#include <cstdlib>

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

// Runs the file dialog for a request in the given modes: the files chosen, or nothing
// when the author cancelled.
std::optional<QStringList> runFileDialog(const Dialogs::FileRequest& request,
                                         QFileDialog::AcceptMode accept,
                                         QFileDialog::FileMode mode) {
    QFileDialog dialog(owner(), request.title, request.initialDir);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    const QStringList filters = Dialogs::nameFilters(request.filter);
    if (!filters.isEmpty()) dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    QStringList chosen = dialog.selectedFiles();
    chosen.removeAll(QString());
    if (chosen.isEmpty()) return std::nullopt;
    return chosen;
}

std::optional<QString> firstOf(const std::optional<QStringList>& chosen) {
    if (!chosen) return std::nullopt;
    return chosen->first();
}

// The family's own name for a style of that weight and slant ("Bold Oblique", "Gras
// Italique"...). The font dialog selects its style by name and falls back to the first
// one, so bold and italic alone would often come back plain. The closest weight wins,
// then the shortest name (no "Condensed" variant).
QString styleNamed(const QString& family, bool bold, bool italic) {
    QString best;
    int bestScore = INT_MAX;
    for (const QString& style : QFontDatabase::styles(family)) {
        const int weight = QFontDatabase::weight(family, style);
        if (QFontDatabase::italic(family, style) != italic || (weight > QFont::Medium) != bold)
            continue;
        const int wanted = bold ? QFont::Bold : QFont::Normal;
        const int score = std::abs(weight - wanted) * 1000 + int(style.size());
        if (score < bestScore) {
            bestScore = score;
            best = style;
        }
    }
    return best;
}

// What the dialog opens on: the font asked for, in the family that stands in for it when
// it is not installed, with the style of its weight and slant.
QFont presetFont(const Dialogs::FontChoice& initial, const QFont& fallback) {
    QString family = initial.name.isEmpty() ? fallback.family() : initial.name;
    if (!QFontDatabase::hasFamily(family)) family = QFontInfo(QFont(family)).family();
    QFont preset(family);
    preset.setPointSizeF(initial.size > 0 ? initial.size : 8.25);
    const QString style = styleNamed(family, initial.bold, initial.italic);
    if (!style.isEmpty()) preset.setStyleName(style);
    preset.setBold(initial.bold);
    preset.setItalic(initial.italic);
    preset.setUnderline(initial.underline);
    return preset;
}

// The choice as the author made it: what they changed from the dialog's opening state,
// and for everything else the font as it was asked for. The dialog cannot show every
// font (a family not installed, a size of 8.25 points, a weight without its style), and
// OK without a change must not turn the text into what it happened to show.
Dialogs::FontChoice changedFrom(const Dialogs::FontChoice& initial, const QFont& shown,
                                const QFont& picked) {
    Dialogs::FontChoice choice = initial;
    if (picked.family() != shown.family()) choice.name = picked.family();
    if (picked.pointSizeF() != shown.pointSizeF() && picked.pointSizeF() > 0)
        choice.size = picked.pointSizeF();
    if (picked.bold() != shown.bold()) choice.bold = picked.bold();
    if (picked.italic() != shown.italic()) choice.italic = picked.italic();
    if (picked.underline() != shown.underline()) choice.underline = picked.underline();
    return choice;
}

}  // namespace

std::optional<QString> QtDialogs::askOpenFile(const FileRequest& request) {
    return firstOf(runFileDialog(request, QFileDialog::AcceptOpen, QFileDialog::ExistingFile));
}

std::optional<QStringList> QtDialogs::askOpenFiles(const FileRequest& request) {
    return runFileDialog(request, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles);
}

std::optional<QString> QtDialogs::askSaveFile(const FileRequest& request) {
    return firstOf(runFileDialog(request, QFileDialog::AcceptSave, QFileDialog::AnyFile));
}

std::optional<QString> QtDialogs::askFolder(const FileRequest& request) {
    QFileDialog dialog(owner(), request.title, request.initialDir);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!request.initialName.isEmpty()) dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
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
    fonts->setCurrentFont(presetFont(initial, dialog.font()));
    const QFont shown = fonts->currentFont();
    layout->addWidget(fonts);

    const QColor initialColor = OleColor::toQColor(initial.color);
    QColor color = initialColor;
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
    FontChoice choice = changedFrom(initial, shown, fonts->currentFont());
    if (color != initialColor) choice.color = OleColor::fromQColor(color);
    return choice;
}

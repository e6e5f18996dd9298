#include "app/CommonDialogObject.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/frame/PeloramaError.h"
#include "app/frame/Proc.h"
#include "editor/OleColor.h"

namespace {

CommonDialogObject* installed = nullptr;

QIcon colorSwatch(const QColor& color) {
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    QPainter(&pixmap).drawRect(0, 0, 15, 15);
    return QIcon(pixmap);
}

// The program's dialogs on Qt's standard ones.
class QtCommonDialog final : public CommonDialogObject {
  protected:
    std::optional<QString> runFileDialog(Kind kind) override {
        const Settings& s = settings();
        QFileDialog dialog(s.owner, s.dialogTitle, s.initDir);
        const QStringList filters = nameFilters(s.filter);
        if (!filters.isEmpty()) dialog.setNameFilters(filters);
        dialog.setDefaultSuffix(s.defaultExt);
        if (kind == Kind::Save) {
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setOption(QFileDialog::DontConfirmOverwrite, !(s.flags & OverwritePrompt));
        } else {
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode((s.flags & FileMustExist) ? QFileDialog::ExistingFile
                                                         : QFileDialog::AnyFile);
        }
        if (!s.fileName.isEmpty()) dialog.selectFile(s.fileName);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const QStringList chosen = dialog.selectedFiles();
        if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
        return chosen.first();
    }

    std::optional<qint32> runColorDialog() override {
        QColorDialog dialog(OleColor::toQColor(settings().color), settings().owner);
        if (dialog.exec() != QDialog::Accepted || !dialog.selectedColor().isValid())
            return std::nullopt;
        return OleColor::fromQColor(dialog.selectedColor());
    }

    // Qt's font dialog has no colour; with the effects flag a colour button sits under it.
    std::optional<FontChoice> runFontDialog() override {
        const Settings& s = settings();
        QDialog dialog(s.owner);
        dialog.setWindowTitle(QStringLiteral("Police"));
        auto* layout = new QVBoxLayout(&dialog);

        auto* fonts = new QFontDialog(&dialog);
        fonts->setWindowFlags(Qt::Widget);
        fonts->setOption(QFontDialog::NoButtons);
        QFont preset = s.fontName.isEmpty() ? dialog.font() : QFont(s.fontName);
        preset.setPointSizeF(s.fontSize > 0 ? s.fontSize : 8.25);
        preset.setBold(s.fontBold);
        preset.setItalic(s.fontItalic);
        preset.setUnderline(s.fontUnderline);
        fonts->setCurrentFont(preset);
        layout->addWidget(fonts);

        QColor color = OleColor::toQColor(s.color);
        if (s.flags & Effects) {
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
        }

        auto* buttons =
            new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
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
};

}  // namespace

void CommonDialogObject::cancelled() const {
    if (m_settings.cancelError)
        throw PeloramaError(CancelErrorNumber, QStringLiteral("CommonDialog"),
                            QStringLiteral("Annulation sélectionnée."));
}

void CommonDialogObject::ShowOpen() {
    const auto path = runFileDialog(Kind::Open);
    if (!path) return cancelled();
    m_settings.fileName = *path;
}

void CommonDialogObject::ShowSave() {
    const auto path = runFileDialog(Kind::Save);
    if (!path) return cancelled();
    m_settings.fileName = *path;
}

void CommonDialogObject::ShowColor() {
    const auto color = runColorDialog();
    if (!color) return cancelled();
    m_settings.color = *color;
}

std::optional<qint32> CommonDialogObject::askColor(Proc& proc, QWidget* owner, qint32 initial) {
    setCancelError(true);
    setOwner(owner);
    setColor(initial);
    if (proc.resumeNext([&] { ShowColor(); }) != 0) return std::nullopt;
    return Color();
}

void CommonDialogObject::ShowFont() {
    const auto font = runFontDialog();
    if (!font) return cancelled();
    m_settings.fontName = font->name;
    m_settings.fontSize = font->size;
    m_settings.fontBold = font->bold;
    m_settings.fontItalic = font->italic;
    m_settings.fontUnderline = font->underline;
    m_settings.color = font->color;
}

QStringList CommonDialogObject::nameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        if (i + 1 >= parts.size()) {
            if (!description.isEmpty()) result << description;
            break;
        }
        const QString pattern = parts.at(i + 1).trimmed();
        QStringList patterns;
        for (const QString& one : pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!one.trimmed().isEmpty()) patterns << one.trimmed();
        const QString spaced = patterns.join(QLatin1Char(' '));
        if (description.isEmpty() && spaced.isEmpty()) continue;
        const QString listed = QLatin1Char('(') + spaced + QLatin1Char(')');
        const QString asGiven = QLatin1Char('(') + pattern + QLatin1Char(')');
        if (description.endsWith(listed))
            result << description;
        else if (description.endsWith(asGiven))
            result << description.chopped(asGiven.size()).trimmed() + QLatin1Char(' ') + listed;
        else if (description.isEmpty())
            result << listed;
        else
            result << description + QLatin1Char(' ') + listed;
    }
    return result;
}

CommonDialogObject& CommonDialogObject::current() {
    static QtCommonDialog qtDialogs;
    return installed ? *installed : qtDialogs;
}

void CommonDialogObject::install(CommonDialogObject* dialogs) {
    installed = dialogs;
}

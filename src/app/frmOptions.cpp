#include "app/frmOptions.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>

#include "app/CaptureKeyEdit.h"
#include "app/SpinStepper.h"
#include "capture/CaptureKeySetting.h"
#include "capture/CaptureModeSettings.h"
#include "capture/CapturePlatform.h"
#include "capture/CapturePlatformFactory.h"
#include "editor/RtfCtrl.h"
#include "frame/Dialogs.h"
#include "frame/ErrorEdge.h"
#include "frame/MessageBoxes.h"
#include "frame/Trace.h"
#include "imaging/OleColor.h"
#include "model/Tour.h"
#include "model/TourOptionsCommand.h"

namespace {

QFrame* newSwatch(const char* name, QWidget* parent) {
    auto* swatch = new QFrame(parent);
    swatch->setObjectName(QString::fromLatin1(name));
    swatch->setFrameShape(QFrame::Panel);
    swatch->setFrameShadow(QFrame::Sunken);
    swatch->setFixedSize(32, 20);
    swatch->setAutoFillBackground(true);
    return swatch;
}

QPushButton* newButton(const char* name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

QLabel* newValueLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumWidth(48);
    return label;
}

// A label's number as a 16-bit size; nothing when it holds no number.
std::optional<qint16> labelNumber(const QLabel* label) {
    bool ok = false;
    const double value = label->text().trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return qint16(qBound(-32768.0, double(qRound64(value)), 32767.0));
}

}  // namespace

frmOptions::frmOptions(Tour& tour, QWidget* owner, QSize screenSize)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_tour(tour),
      m_screenSize(screenSize),
      m_spinChanges(std::make_shared<int>(0)) {
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Options"));
    setModal(true);
    buildWidgets();
    Form_Load();
}

frmOptions::~frmOptions() = default;

QString frmOptions::sampleText() {
    return QStringLiteral("Aa Bb Cc ... Zz éèàùçö &~#,?;:/!§");
}

void frmOptions::buildWidgets() {
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    auto* general = new QFormLayout;
    txtName = new QLineEdit(this);
    txtName->setObjectName(QStringLiteral("txtName"));
    txtName->setMinimumWidth(320);
    TxtDescription = new QPlainTextEdit(this);
    TxtDescription->setObjectName(QStringLiteral("TxtDescription"));
    TxtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    TxtDescription->setTabChangesFocus(true);
    TxtDescription->setFixedHeight(72);
    auto* nameLabel = new QLabel(QStringLiteral("&Nom du Tour :"), this);
    nameLabel->setBuddy(txtName);
    auto* descriptionLabel = new QLabel(QStringLiteral("&Description : "), this);
    descriptionLabel->setBuddy(TxtDescription);
    general->addRow(nameLabel, txtName);
    general->addRow(descriptionLabel, TxtDescription);
    layout->addLayout(general);

    auto* sizeFrame = new QGroupBox(QStringLiteral("Taille des captures : "), this);
    auto* sizeLayout = new QGridLayout(sizeFrame);
    const auto newOption = [&](const char* name, const QString& caption) {
        auto* option = new QRadioButton(caption, sizeFrame);
        option->setObjectName(QString::fromLatin1(name));
        return option;
    };
    opt480 = newOption("opt480", QStringLiteral("&480x360"));
    opt640 = newOption("opt640", QStringLiteral("&640x480"));
    opt800 = newOption("opt800", QStringLiteral("&800x600"));
    // The wide screens' sizes, with accelerators no other control of the dialog takes.
    auto* opt1280 = newOption("opt1280", QStringLiteral("&1280x720"));
    auto* opt1366 = newOption("opt1366", QStringLiteral("1&366x768"));
    auto* opt1920 = newOption("opt1920", QStringLiteral("1&920x1080"));
    OptPerso = newOption("OptPerso", QStringLiteral("Personnalisé"));
    m_sizeOptions = {{opt480, 480, 360},   {opt640, 640, 480},   {opt800, 800, 600},
                     {opt1280, 1280, 720}, {opt1366, 1366, 768}, {opt1920, 1920, 1080},
                     {OptPerso, 0, 0}};
    for (int i = 0; i < m_sizeOptions.size(); ++i)
        sizeLayout->addWidget(m_sizeOptions[i].button, i, 0);

    // A preset shows its numbers in the labels; a custom size shows, in their place, the
    // fields where the author types or steps the numbers.
    UpDnHoriz = new SpinStepper(m_spinChanges, sizeFrame);
    UpDnHoriz->setObjectName(QStringLiteral("UpDnHoriz"));
    UpDnVert = new SpinStepper(m_spinChanges, sizeFrame);
    UpDnVert->setObjectName(QStringLiteral("UpDnVert"));
    LblHoriz = newValueLabel("LblHoriz", sizeFrame);
    LblVert = newValueLabel("LblVert", sizeFrame);
    // Labels and fields take turns in one place: the same height keeps the dialog still.
    for (QLabel* label : {LblHoriz, LblVert}) label->setFixedHeight(UpDnHoriz->sizeHint().height());
    auto* horizontalCaption = new QLabel(QStringLiteral("Horizontale"), sizeFrame);
    horizontalCaption->setBuddy(UpDnHoriz);
    auto* verticalCaption = new QLabel(QStringLiteral("Verticale"), sizeFrame);
    verticalCaption->setBuddy(UpDnVert);
    sizeLayout->addWidget(horizontalCaption, 0, 1);
    sizeLayout->addWidget(LblHoriz, 0, 2);
    sizeLayout->addWidget(UpDnHoriz, 0, 2);
    sizeLayout->addWidget(verticalCaption, 1, 1);
    sizeLayout->addWidget(LblVert, 1, 2);
    sizeLayout->addWidget(UpDnVert, 1, 2);
    sizeLayout->setColumnMinimumWidth(2, 80);
    sizeLayout->setRowStretch(m_sizeOptions.size(), 1);
    layout->addWidget(sizeFrame);

    auto* colorFrame = new QGroupBox(QStringLiteral("Couleurs par défaut : "), this);
    auto* colorLayout = new QHBoxLayout(colorFrame);
    auto* cmdNoteColor = newButton("cmdNoteColor", QStringLiteral("&Notes ..."), colorFrame);
    auto* cmdBallColor = newButton("cmdBallColor", QStringLiteral("&Bulles ..."), colorFrame);
    auto* cmdBkgColor = newButton("cmdBkgColor", QStringLiteral("&Fond ..."), colorFrame);
    pictNoteColor = newSwatch("pictNoteColor", colorFrame);
    pictBallColor = newSwatch("pictBallColor", colorFrame);
    pictBkgdColor = newSwatch("pictBkgdColor", colorFrame);
    for (auto [button, swatch] :
         {std::pair{cmdNoteColor, pictNoteColor}, std::pair{cmdBallColor, pictBallColor},
          std::pair{cmdBkgColor, pictBkgdColor}}) {
        colorLayout->addWidget(button);
        colorLayout->addWidget(swatch);
    }
    connect(cmdNoteColor, &QPushButton::clicked, this,
            [this] { colorClicked(m_noteColor, pictNoteColor); });
    connect(cmdBallColor, &QPushButton::clicked, this,
            [this] { colorClicked(m_balloonColor, pictBallColor); });
    connect(cmdBkgColor, &QPushButton::clicked, this,
            [this] { colorClicked(m_bkColor, pictBkgdColor); });
    layout->addWidget(colorFrame);

    auto* fontFrame = new QGroupBox(QStringLiteral("Police par défaut : "), this);
    auto* fontLayout = new QHBoxLayout(fontFrame);
    rtfSample = new RtfCtrl(fontFrame);
    rtfSample->setObjectName(QStringLiteral("rtfSample"));
    // Only shows the font: no typing and no shortcut may change it behind the dialog.
    rtfSample->setDesignMode(false);
    rtfSample->setFocusPolicy(Qt::NoFocus);
    rtfSample->setFrameShape(QFrame::StyledPanel);
    rtfSample->setFixedHeight(48);
    auto* cmdFont = newButton("cmdFont", QStringLiteral("&Changer..."), fontFrame);
    fontLayout->addWidget(rtfSample, 1);
    fontLayout->addWidget(cmdFont);
    connect(cmdFont, &QPushButton::clicked, this, &frmOptions::cmdFont_Click);
    layout->addWidget(fontFrame);

    // The program's own choices, for every tour: written on OK like the rest.
    auto* captureFrame = new QGroupBox(QStringLiteral("Capture : "), this);
    auto* captureLayout = new QVBoxLayout(captureFrame);
    chkAChaqueClic = new QCheckBox(QStringLiteral("Capturer à chaque clic"), captureFrame);
    chkAChaqueClic->setObjectName(QStringLiteral("chkAChaqueClic"));
    chkTexteAuto = new QCheckBox(QStringLiteral("Proposer le texte de l'étape"), captureFrame);
    chkTexteAuto->setObjectName(QStringLiteral("chkTexteAuto"));
    captureLayout->addWidget(chkAChaqueClic);
    captureLayout->addWidget(chkTexteAuto);
    auto* keyRow = new QHBoxLayout;
    auto* keyLabel = new QLabel(QStringLiteral("&Touche de capture :"), captureFrame);
    txtCaptureKey = new CaptureKeyEdit(captureFrame);
    txtCaptureKey->setObjectName(QStringLiteral("txtCaptureKey"));
    keyLabel->setBuddy(txtCaptureKey);
    keyRow->addWidget(keyLabel);
    keyRow->addWidget(txtCaptureKey, 1);
    captureLayout->addLayout(keyRow);
    connect(txtCaptureKey, &CaptureKeyEdit::keyChosen, this, &frmOptions::captureKeyChosen);
    layout->addWidget(captureFrame);

    auto* buttons = new QDialogButtonBox(this);
    OKButton = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setDefault(true);
    CancelButton = buttons->addButton(QStringLiteral("&Annuler"), QDialogButtonBox::RejectRole);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CancelButton->setAutoDefault(false);
    connect(OKButton, &QPushButton::clicked, this, &frmOptions::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(buttons);

    for (const SizeOption& option : m_sizeOptions) {
        connect(option.button, &QRadioButton::toggled, this, [this, option](bool on) {
            if (!on) return;
            if (option.sizeX == 0)
                customClicked();
            else
                presetClicked(option);
        });
    }
    for (auto [spin, label] : {std::pair{UpDnHoriz, LblHoriz}, std::pair{UpDnVert, LblVert}}) {
        connect(spin, &QSpinBox::valueChanged, label,
                [label](int value) { label->setText(QString::number(value)); });
    }
}

void frmOptions::Form_Load() {
    Trace trace;
    // Ranges reach at least the largest preset and the tour's own size, so that neither
    // is cut down to a smaller screen behind the author's back.
    QSize screenSize = m_screenSize;
    if (screenSize.isEmpty()) {
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
        screenSize = screen ? screen->size() : QSize(800, 600);
    }
    const int sizeX = m_tour.SizeX();
    const int sizeY = m_tour.SizeY();
    UpDnHoriz->setRange(qMin(100, sizeX), std::max({screenSize.width(), sizeX, 800}));
    UpDnVert->setRange(qMin(100, sizeY), std::max({screenSize.height(), sizeY, 600}));

    txtName->setText(m_tour.myName());

    QRadioButton* selected = OptPerso;
    for (const SizeOption& option : m_sizeOptions)
        if (option.sizeX == sizeX && option.sizeY == sizeY) selected = option.button;
    if (selected == OptPerso) {
        UpDnHoriz->setValue(sizeX);
        UpDnVert->setValue(sizeY);
        LblHoriz->setText(QString::number(sizeX));
        LblVert->setText(QString::number(sizeY));
    }
    selectSizeOption(selected);

    if (m_tour.slides() && m_tour.slides()->Count() > 0) {
        for (const SizeOption& option : m_sizeOptions) option.button->setEnabled(false);
        UpDnHoriz->setEnabled(false);
        UpDnVert->setEnabled(false);
    }

    m_noteColor = m_tour.NoteColor();
    m_balloonColor = m_tour.BalloonColor();
    m_bkColor = m_tour.bkColor();
    showSwatch(pictNoteColor, m_noteColor);
    showSwatch(pictBallColor, m_balloonColor);
    showSwatch(pictBkgdColor, m_bkColor);
    m_font = m_tour.defFont();
    rtfSample->setPlainText(sampleText());
    showSampleFont();

    chkAChaqueClic->setChecked(CaptureModeSettings::onEachClick());
    chkTexteAuto->setChecked(CaptureModeSettings::proposeStepText());
    m_captureKey = CaptureKeySetting::keyName();
    txtCaptureKey->setText(m_captureKey);

    txtName->selectAll();
    TxtDescription->setPlainText(
        QString(m_tour.description()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    TxtDescription->selectAll();
    txtName->setFocus();
}

void frmOptions::selectSizeOption(QRadioButton* option) {
    // Checking an option that is already checked emits nothing; its click still runs.
    if (option->isChecked()) {
        for (const SizeOption& entry : m_sizeOptions)
            if (entry.button == option) entry.sizeX == 0 ? customClicked() : presetClicked(entry);
        return;
    }
    option->setChecked(true);
}

void frmOptions::presetClicked(const SizeOption& option) {
    UpDnHoriz->setValue(option.sizeX);
    UpDnVert->setValue(option.sizeY);
    // After the fields: a preset wider than the screen keeps its own numbers here, while
    // the fields stop at the screen's size.
    LblHoriz->setText(QString::number(option.sizeX));
    LblVert->setText(QString::number(option.sizeY));
    showSizeFields(false);
}

void frmOptions::customClicked() {
    // The labels follow the fields, which may have stopped short of a preset's numbers.
    LblHoriz->setText(QString::number(UpDnHoriz->value()));
    LblVert->setText(QString::number(UpDnVert->value()));
    showSizeFields(true);
}

void frmOptions::showSizeFields(bool shown) {
    UpDnHoriz->setVisible(shown);
    UpDnVert->setVisible(shown);
    LblHoriz->setVisible(!shown);
    LblVert->setVisible(!shown);
}

void frmOptions::colorClicked(qint32& color, QFrame* swatch) {
    Trace trace;
    // Cancelled: the colour stays as it was.
    const auto chosen = Dialogs::current().askColor(color);
    if (!chosen) return;
    color = *chosen;
    showSwatch(swatch, color);
}

void frmOptions::cmdFont_Click() {
    Trace trace;
    Dialogs::FontChoice preset;
    preset.name = m_font.name;
    preset.size = m_font.pointSize();
    preset.bold = m_font.bold;
    preset.italic = m_font.italic;
    preset.underline = m_font.underline;
    preset.color = OleColor::fromQColor(m_textColor.value_or(palette().color(QPalette::Text)));
    // Cancelled: the font stays as it was.
    const auto chosen = Dialogs::current().askFont(preset);
    if (!chosen) return;

    if (!chosen->name.isEmpty()) m_font.name = chosen->name;
    if (chosen->size > 0) m_font.setPointSize(chosen->size);
    if (m_font.bold != chosen->bold) {
        m_font.bold = chosen->bold;
        m_font.weight = m_font.bold ? 700 : 400;
    }
    m_font.italic = chosen->italic;
    m_font.underline = chosen->underline;
    m_textColor = OleColor::toQColor(chosen->color);
    showSampleFont();
}

void frmOptions::OKButton_Click() {
    Trace trace;
    Tour::Options options = m_tour.options();
    options.myName = txtName->text();
    // A size still being typed counts as if the author had left its field.
    UpDnHoriz->interpretText();
    UpDnVert->interpretText();
    const QSize size = chosenSize();
    options.sizeX = qint16(size.width());
    options.sizeY = qint16(size.height());
    options.noteColor = m_noteColor;
    options.balloonColor = m_balloonColor;
    options.bkColor = m_bkColor;
    options.defFont = m_font;
    // The description is written between double quotes into the exported slides script.
    options.description =
        TxtDescription->toPlainText().replace(QLatin1Char('"'), QLatin1Char('\''));

    // One space in the default font: the text new balloons and notes start from.
    QTextCursor cursor(rtfSample->document());
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::NextCharacter);
    const QTextCharFormat format = cursor.charFormat();
    cursor.select(QTextCursor::Document);
    cursor.insertText(QStringLiteral(" "), format);
    options.rtfDefEmptyText = rtfSample->rtfText();

    // Confirmed, the settings count as an edit even when nothing changed.
    if (ErrorEdge::run([&] {
            m_tour.run(std::make_unique<TourOptionsCommand>(
                m_tour, QStringLiteral("les options du tour"), options));
        })) {
        CaptureModeSettings::setOnEachClick(chkAChaqueClic->isChecked());
        CaptureModeSettings::setProposeStepText(chkTexteAuto->isChecked());
        if (m_captureKey != CaptureKeySetting::keyName())
            CaptureKeySetting::setKeyName(m_captureKey);
        accept();
    }
}

void frmOptions::captureKeyChosen(const QString& xName) {
    // Tried at once, so that a key another program holds is told while the author can
    // still choose another; outside a desktop that can capture there is nothing to try.
    if (const std::unique_ptr<CapturePlatform> platform = m_platformSource()) {
        CaptureKey& key = platform->key();
        const CaptureKey::Registration registration = key.registerKey(xName);
        key.unregisterKey();
        if (registration != CaptureKey::Registration::Held) {
            const QString quoted = CaptureKeySetting::quoted(xName);
            MessageBoxes::ask(
                registration == CaptureKey::Registration::Taken
                    ? QStringLiteral("La touche « %1 » est déjà prise par un autre programme : "
                                     "choisissez-en une autre.")
                          .arg(quoted)
                    : QStringLiteral("Ce clavier n'a pas de touche « %1 ».").arg(quoted),
                MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation);
            txtCaptureKey->setText(m_captureKey);
            return;
        }
    }
    m_captureKey = xName;
}

void frmOptions::setStepTextAvailable(bool available) {
    chkTexteAuto->setEnabled(available);
    chkTexteAuto->setToolTip(
        available ? QString()
                  : QStringLiteral("L'accessibilité du bureau ne répond pas : aucun texte ne "
                                   "peut être proposé."));
}

void frmOptions::setStepTextUnavailable(const QString& reason) {
    chkTexteAuto->setEnabled(false);
    chkTexteAuto->setToolTip(reason);
}

void frmOptions::setClickCaptureUnavailable(const QString& reason) {
    chkAChaqueClic->setEnabled(false);
    chkAChaqueClic->setToolTip(reason);
}

QSize frmOptions::chosenSize() const {
    for (const SizeOption& option : m_sizeOptions)
        if (option.button->isChecked() && option.sizeX != 0) return {option.sizeX, option.sizeY};
    return {labelNumber(LblHoriz).value_or(m_tour.SizeX()),
            labelNumber(LblVert).value_or(m_tour.SizeY())};
}

void frmOptions::showSwatch(QFrame* swatch, qint32 color) {
    QPalette p = swatch->palette();
    p.setColor(QPalette::Window, OleColor::toQColor(color));
    swatch->setPalette(p);
}

void frmOptions::showSampleFont() {
    QTextCharFormat format;
    if (!m_font.name.isEmpty()) format.setFontFamilies({m_font.name});
    format.setFontPointSize(m_font.pointSize() > 0 ? m_font.pointSize() : 8.25);
    format.setFontWeight(m_font.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(m_font.italic);
    format.setFontUnderline(m_font.underline);
    format.setFontStrikeOut(m_font.strikethrough);
    if (m_textColor) format.setForeground(*m_textColor);
    QTextCursor cursor(rtfSample->document());
    cursor.select(QTextCursor::Document);
    cursor.setCharFormat(format);
    rtfSample->document()->setDefaultFont(m_font.toQFont());
}

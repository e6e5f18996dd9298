#include "app/frmAbout.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ProgramIcon.h"
#include "frame/MessageBoxes.h"
#include "frame/Trace.h"
#include "model/Tour.h"

namespace {

QLabel* newLabel(const char* name, const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLabel* newLink(const char* name, const QString& target, const QString& caption, QWidget* parent) {
    QLabel* link = newLabel(
        name, QStringLiteral("<a href=\"%1\">%2</a>").arg(target, caption.toHtmlEscaped()), parent);
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::TextBrowserInteraction);
    link->setOpenExternalLinks(true);
    return link;
}

}  // namespace

frmAbout::frmAbout(QWidget* owner, SystemInfoTool systemInfo)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_systemInfo(std::move(systemInfo)) {
    setObjectName(QStringLiteral("frmAbout"));
    setModal(true);
    buildWidgets();
    Form_Load();
}

QString frmAbout::versionText(const QVersionNumber& version) {
    return QStringLiteral("Version %1.%2.%3")
        .arg(version.majorVersion())
        .arg(version.minorVersion())
        .arg(version.microVersion());
}

QVersionNumber frmAbout::programVersion() {
    const QVersionNumber given = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    if (!given.isNull()) return given;
    return QVersionNumber(Tour::ProgramMajor, Tour::ProgramMinor, 0);
}

void frmAbout::buildWidgets() {
    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    picIcon = newLabel("picIcon", QString(), this);
    picIcon->setFixedSize(32, 32);
    layout->addWidget(picIcon, 0, 0, 3, 1, Qt::AlignTop);

    lblTitle = newLabel("lblTitle", QString(), this);
    QFont titleFont(QStringLiteral("MS Sans Serif"));
    titleFont.setPointSize(18);
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    layout->addWidget(lblTitle, 0, 1, 1, 2);
    lblVersion = newLabel("lblVersion", QString(), this);
    layout->addWidget(lblVersion, 1, 1, 1, 2);
    layout->addWidget(
        newLabel("lblDescription", QStringLiteral("Générateur de présentations HTML."), this), 2, 1,
        1, 2);

    // Etched separator: a grey line over a white one.
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("lineSeparator"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setLineWidth(1);
    line->setMidLineWidth(0);
    layout->addWidget(line, 3, 0, 1, 3);

    auto* contact = new QHBoxLayout;
    contact->addWidget(new QLabel(QStringLiteral("Contact : "), this));
    contact->addWidget(newLink("HLinkWeb", QStringLiteral("https://pelorama.example.org/"),
                               QStringLiteral("pelorama.example.org"), this));
    contact->addWidget(newLink("HLinkMail", QStringLiteral("mailto:contact@pelorama.example.org"),
                               QStringLiteral("contact@pelorama.example.org"), this));
    contact->addStretch();
    layout->addLayout(contact, 4, 0, 1, 3);

    auto* buttons = new QVBoxLayout;
    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    auto* cmdSysInfo = new QPushButton(QStringLiteral("&Infos système..."), this);
    cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    cmdSysInfo->setAutoDefault(false);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch();
    layout->addLayout(buttons, 0, 3, 5, 1);

    // OK is also the cancel button: Esc closes the box the same way.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
}

void frmAbout::Form_Load() {
    Trace trace;
    setWindowTitle(QStringLiteral("À propos de ") + QString::fromLatin1(ApplicationTitle));
    QIcon icon = parentWidget() ? parentWidget()->windowIcon() : QIcon();
    if (icon.isNull()) icon = ProgramIcon::icon();
    setWindowIcon(icon);
    picIcon->setPixmap(icon.pixmap(32, 32));
    lblVersion->setText(versionText(programVersion()));
    lblTitle->setText(QStringLiteral("Pelorama"));
}

void frmAbout::cmdSysInfo_Click() {
    Trace trace;
    bool started = false;
    try {
        started = m_systemInfo.start();
    } catch (...) {
        started = false;
    }
    if (!started)
        MessageBoxes::ask(QStringLiteral("Les informations système ne sont pas disponibles "
                                         "actuellement"),
                          MessageBoxes::Buttons::Ok, MessageBoxes::Icon::None);
}

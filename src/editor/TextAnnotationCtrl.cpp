#include "editor/TextAnnotationCtrl.h"

#include <QMenu>

#include "editor/DragImage.h"
#include "editor/OverflowMarker.h"
#include "editor/RtfCtrl.h"
#include "frame/Dialogs.h"
#include "frame/Trace.h"
#include "imaging/OleColor.h"

TextAnnotationCtrl::TextAnnotationCtrl(const QString& dragAreaName, const QString& copyCaption,
                                       qint32 backColor, QWidget* parent)
    : SlideRectangle(dragAreaName, parent),
      m_editor(new RtfCtrl(this)),
      m_overflow(new OverflowMarker(this)),
      m_copyCaption(copyCaption) {
    m_editor->setObjectName(QStringLiteral("RtfCtrl1"));
    // The body lies under the text, the overflow mark over it, the grip over everything.
    dragArea()->lower();
    m_editor->raise();
    m_overflow->raise();
    grip()->raise();

    m_editor->setBackColor(backColor);

    connect(m_editor, &RtfCtrl::RTFChanged, this, &TextAnnotationCtrl::rtfTextChanged);
    connect(m_overflow, &OverflowMarker::menuRequested, this, &TextAnnotationCtrl::popupMenu);
    connect(m_editor, &RtfCtrl::overflowChanged, this, &TextAnnotationCtrl::updateOverflow);
}

qint32 TextAnnotationCtrl::BackColor() const {
    return m_editor->BackColor();
}

void TextAnnotationCtrl::setBackColor(qint32 color) {
    m_editor->setBackColor(color);
    update();
}

QString TextAnnotationCtrl::rtfText() const {
    return m_editor->rtfText();
}

void TextAnnotationCtrl::setRtfText(const QString& rtf) {
    m_editor->setRtfText(rtf);
}

const QString& TextAnnotationCtrl::loadedText() const {
    return m_editor->knownRtf();
}

qint32 TextAnnotationCtrl::TextLen() const {
    return qint32(m_editor->Text().size());
}

void TextAnnotationCtrl::Refresh() {
    update();
}

bool TextAnnotationCtrl::textOverflows() const {
    return m_editor->overflows();
}

void TextAnnotationCtrl::updateOverflow() {
    m_overflow->setVisible(DesignMode() && m_editor->overflows());
}

void TextAnnotationCtrl::designModeChanged() {
    m_editor->setDesignMode(DesignMode());
    updateOverflow();
}

void TextAnnotationCtrl::layOut() {
    SlideRectangle::layOut();
    m_editor->setGeometry(textArea());
    // A new size shows the text from its first line.
    m_editor->DisplayFirstLine();
    const QPoint mark = overflowMarkAt();
    m_overflow->placeAt(mark.x(), mark.y());
    updateOverflow();
}

QMenu* TextAnnotationCtrl::buildContextMenu() {
    auto* menu = new QMenu(QStringLiteral("menu"), this);
    addOwnEntries(*menu);
    menu->addAction(QStringLiteral("Couleur..."), this, &TextAnnotationCtrl::chooseColor)
        ->setObjectName(QStringLiteral("mnuColor"));
    QAction* fit = menu->addAction(QStringLiteral("Ajuster la taille au texte"), this,
                                   [this] { emit FitToTextRequested(heightForText()); });
    fit->setObjectName(QStringLiteral("mnuFitText"));
    fit->setEnabled(textOverflows());
    menu->addAction(m_copyCaption, this,
                    [this] {
                        emit CopyToSlide();
                        Refresh();
                    })
        ->setObjectName(QStringLiteral("mnuCopy"));
    return menu;
}

void TextAnnotationCtrl::chooseColor() {
    Trace trace;
    // Cancelled: nothing changes and nothing is reported.
    const auto color =
        Dialogs::current().askColor(OleColor::fromQColor(OleColor::toQColor(BackColor())));
    if (!color) return;
    setBackColor(*color);
    emit ColorChanged(*color);
}

#include "editor/RtfCtrl.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QtMath>
#include <memory>

#include "editor/SelectionFormat.h"
#include "frame/Dialogs.h"
#include "frame/Trace.h"
#include "imaging/OleColor.h"
#include "richtext/PastedText.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/SpellCheck.h"
#include "richtext/SpellingHighlighter.h"

RtfCtrl::RtfCtrl(QWidget* parent)
    : QTextEdit(parent),
      m_backColor(OleColor::WindowBackground),
      m_spelling(new SpellingHighlighter(this)) {
    m_written = rtfText();
    m_spelling->setDocument(document());
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setBackColor(m_backColor);
    connect(this, &QTextEdit::textChanged, this, &RtfCtrl::contentChanged);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &RtfCtrl::checkOverflow);
}

QString RtfCtrl::rtfText() const {
    return RtfWriter::write(*document());
}

namespace {
// Every editor gets its own numbers: a session of one never folds with another's.
quint64 nextSession() {
    static quint64 last = 0;
    return ++last;
}
}  // namespace

void RtfCtrl::setRtfText(const QString& rtf) {
    Trace trace;
    const QScopedValueRollback<bool> loading(m_loading, true);
    document()->setUndoRedoEnabled(false);
    RtfReader::read(rtf, document());
    document()->setUndoRedoEnabled(true);
    m_known = rtf;
    m_written = rtfText();
    m_session = nextSession();
}

QString RtfCtrl::Text() const {
    return toPlainText();
}

void RtfCtrl::setBackColor(qint32 color) {
    m_backColor = color;
    QPalette p = palette();
    p.setColor(QPalette::Base, OleColor::toQColor(color));
    setPalette(p);
}

void RtfCtrl::setDesignMode(bool on) {
    m_designMode = on;
    // Besides the key filter, read-only also stops drops and middle-button pastes.
    setReadOnly(!on);
    // Spelling marks are for the author: playback and the export never show them.
    if (on != (m_spelling->document() != nullptr))
        m_spelling->setDocument(on ? document() : nullptr);
}

void RtfCtrl::DisplayFirstLine() {
    QTextCursor cursor = textCursor();
    cursor.setPosition(0);
    setTextCursor(cursor);
    verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    horizontalScrollBar()->setValue(horizontalScrollBar()->minimum());
}

void RtfCtrl::Refresh() {
    viewport()->update();
}

void RtfCtrl::contentChanged() {
    if (m_loading) return;
    // The spelling marks redraw the document without changing its text or formats.
    const QString now = rtfText();
    if (now == m_written) return;
    m_written = now;
    m_known = now;
    emit RTFChanged(m_known);
}

QColor RtfCtrl::defaultTextColor() const {
    return palette().color(QPalette::Text);
}

int RtfCtrl::textHeight() const {
    if (document()->isEmpty()) return 0;
    return qCeil(document()->documentLayout()->documentSize().height());
}

bool RtfCtrl::overflows() const {
    // The margin under the last line may be cut: the text itself is all there.
    return textHeight() - document()->documentMargin() > viewport()->height();
}

void RtfCtrl::checkOverflow() {
    const bool now = overflows();
    if (now == m_overflowing) return;
    m_overflowing = now;
    emit overflowChanged(now);
}

QMenu* RtfCtrl::buildContextMenu() {
    const SelectionFormat selection(textCursor(), defaultTextColor());
    auto* menu = new QMenu(QStringLiteral("text"), this);

    const bool selected = textCursor().hasSelection();
    const struct {
        const char* name;
        const char* caption;
        void (QTextEdit::*act)();
        bool enabled;
    } clipboardItems[] = {
        {"mnuTextCut", "Couper\tCtrl+X", &QTextEdit::cut, selected && !isReadOnly()},
        {"mnuTextCopy", "Copier\tCtrl+C", &QTextEdit::copy, selected},
        {"mnuTextPaste", "Coller\tCtrl+V", &QTextEdit::paste, canPaste()}};
    // The shortcuts after the tab are only shown: the text box handles these keys itself.
    for (const auto& item : clipboardItems) {
        QAction* action = menu->addAction(QString::fromUtf8(item.caption), this, item.act);
        action->setObjectName(QString::fromLatin1(item.name));
        action->setEnabled(item.enabled);
    }
    menu->addSeparator()->setObjectName(QStringLiteral("mnuSepClipboard"));

    const auto addToggle = [&](const char* name, const QString& caption, std::optional<bool> state,
                               void (RtfCtrl::*toggle)()) {
        QAction* action = menu->addAction(caption, this, toggle);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setChecked(state.value_or(false));
    };
    // The shortcut after the tab is only shown: the keys are handled in keyPressEvent.
    addToggle("mnuTextBold", QStringLiteral("Gras\tCtrl+G"), selection.bold(),
              &RtfCtrl::toggleBold);
    addToggle("mnuTextItalic", QStringLiteral("Italique\tCtrl+I"), selection.italic(),
              &RtfCtrl::toggleItalic);
    addToggle("mnuTextUnderline", QStringLiteral("Souligné\tCtrl+U"), selection.underline(),
              &RtfCtrl::toggleUnderline);

    QMenu* align = menu->addMenu(QStringLiteral("Alignement"));
    align->menuAction()->setObjectName(QStringLiteral("mnuTextAlign"));
    const std::optional<int> alignment = selection.alignment();
    const struct {
        const char* name;
        const char* caption;
        int value;
    } alignments[] = {{"mnuTextAlignLeft", "Gauche", SelectionFormat::Left},
                      {"mnuTextAlignCenter", "Centré", SelectionFormat::Center},
                      {"mnuTextAlignRight", "Droite", SelectionFormat::Right}};
    for (const auto& item : alignments) {
        QAction* action = align->addAction(QString::fromUtf8(item.caption), this,
                                           [this, value = item.value] { setSelAlignment(value); });
        action->setObjectName(QString::fromLatin1(item.name));
        action->setCheckable(true);
        action->setChecked(alignment == item.value);
    }

    menu->addSeparator()->setObjectName(QStringLiteral("mnuSep0"));
    menu->addAction(QStringLiteral("Police..."), this, &RtfCtrl::chooseFont)
        ->setObjectName(QStringLiteral("mnuFont"));
    menu->addAction(QStringLiteral("Police par défaut"), this, &RtfCtrl::applyDefaultFont)
        ->setObjectName(QStringLiteral("mnuDefFont"));
    menu->addAction(QStringLiteral("Couleur du texte..."), this, &RtfCtrl::chooseTextColor)
        ->setObjectName(QStringLiteral("mnuTextColor"));
    return menu;
}

QMenu* RtfCtrl::buildContextMenu(const QPoint& viewportPos) {
    QMenu* menu = buildContextMenu();
    addSpellingEntries(*menu, viewportPos);
    return menu;
}

void RtfCtrl::addSpellingEntries(QMenu& menu, const QPoint& viewportPos) {
    SpellChecker& checker = SpellCheck::checker();
    if (!checker.available()) return;
    const QTextCursor at = cursorForPosition(viewportPos);
    const QTextBlock block = at.block();
    const auto span = FrenchWords::at(block.text(), at.positionInBlock());
    if (!span) return;
    const QString word = block.text().mid(span->start, span->length);
    if (checker.isCorrect(word)) return;

    const int start = block.position() + int(span->start);
    const int end = start + int(span->length);
    QAction* first = menu.actions().value(0);
    QList<QAction*> entries;
    const QStringList proposals = checker.suggestions(word).mid(0, MenuSuggestions);
    for (const QString& proposal : proposals) {
        auto* action = new QAction(proposal, &menu);
        action->setObjectName(QStringLiteral("mnuSpellSuggestion"));
        QFont bold = action->font();
        bold.setBold(true);
        action->setFont(bold);
        connect(action, &QAction::triggered, this,
                [this, start, end, proposal] { replaceText(start, end, proposal); });
        entries << action;
    }
    if (proposals.isEmpty()) {
        auto* none = new QAction(QStringLiteral("Aucune suggestion"), &menu);
        none->setObjectName(QStringLiteral("mnuSpellNone"));
        none->setEnabled(false);
        entries << none;
    }
    auto* add = new QAction(QStringLiteral("Ajouter au dictionnaire"), &menu);
    add->setObjectName(QStringLiteral("mnuSpellAdd"));
    connect(add, &QAction::triggered, this, [word] { SpellCheck::checker().addToPersonal(word); });
    entries << add;
    auto* separator = new QAction(&menu);
    separator->setSeparator(true);
    separator->setObjectName(QStringLiteral("mnuSepSpelling"));
    entries << separator;
    menu.insertActions(first, entries);
}

void RtfCtrl::replaceText(int start, int end, const QString& replacement) {
    QTextCursor cursor(document());
    cursor.setPosition(start + 1);
    const QTextCharFormat format = cursor.charFormat();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.insertText(replacement, format);
    setTextCursor(cursor);
}

void RtfCtrl::toggleBold() {
    QTextCharFormat format;
    format.setFontWeight(SelectionFormat(textCursor()).bold() == true ? QFont::Normal
                                                                      : QFont::Bold);
    mergeCurrentCharFormat(format);
}

void RtfCtrl::toggleItalic() {
    QTextCharFormat format;
    format.setFontItalic(SelectionFormat(textCursor()).italic() != true);
    mergeCurrentCharFormat(format);
}

void RtfCtrl::toggleUnderline() {
    QTextCharFormat format;
    format.setFontUnderline(SelectionFormat(textCursor()).underline() != true);
    mergeCurrentCharFormat(format);
}

void RtfCtrl::setSelAlignment(int alignment) {
    switch (alignment) {
        case SelectionFormat::Center:
            setAlignment(Qt::AlignHCenter);
            break;
        case SelectionFormat::Right:
            setAlignment(Qt::AlignRight);
            break;
        default:
            setAlignment(Qt::AlignLeft);
            break;
    }
}

void RtfCtrl::chooseFont() {
    Trace trace;
    // What the selection cannot give (a mixed font name, say) stays at the dialog's default.
    const SelectionFormat selection(textCursor(), defaultTextColor());
    Dialogs::FontChoice preset;
    if (const auto name = selection.fontName()) preset.name = *name;
    if (const auto size = selection.fontSize()) preset.size = *size;
    if (const auto bold = selection.bold()) preset.bold = *bold;
    if (const auto italic = selection.italic()) preset.italic = *italic;
    if (const auto underline = selection.underline()) preset.underline = *underline;
    if (const auto color = selection.color()) preset.color = OleColor::fromQColor(*color);

    // Cancelled: the selection stays as it was.
    const auto chosen = Dialogs::current().askFont(preset);
    if (!chosen) return;

    // Only what the author changed in the dialog: the rest of the selection keeps its
    // own fonts, styles and colours, mixed or not.
    QTextCharFormat format;
    if (chosen->name != preset.name && !chosen->name.isEmpty())
        format.setFontFamilies({chosen->name});
    if (chosen->size != preset.size && chosen->size > 0) format.setFontPointSize(chosen->size);
    if (chosen->bold != preset.bold)
        format.setFontWeight(chosen->bold ? QFont::Bold : QFont::Normal);
    if (chosen->italic != preset.italic) format.setFontItalic(chosen->italic);
    if (chosen->underline != preset.underline) format.setFontUnderline(chosen->underline);
    if (chosen->color != preset.color) format.setForeground(OleColor::toQColor(chosen->color));
    if (!format.isEmpty()) mergeCurrentCharFormat(format);
}

void RtfCtrl::applyDefaultFont() {
    Trace trace;
    const StdFont font = m_defaultFont ? m_defaultFont() : StdFont();
    QTextCharFormat format;
    if (!font.name.isEmpty()) format.setFontFamilies({font.name});
    if (font.pointSize() > 0) format.setFontPointSize(font.pointSize());
    format.setFontWeight(font.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(font.italic);
    format.setFontUnderline(font.underline);
    mergeCurrentCharFormat(format);
}

void RtfCtrl::chooseTextColor() {
    Trace trace;
    const std::optional<QColor> current = SelectionFormat(textCursor(), defaultTextColor()).color();
    const qint32 initial = OleColor::fromQColor(current.value_or(defaultTextColor()));
    // Cancelled, or the colour the whole selection already has: nothing changes.
    const auto chosen = Dialogs::current().askColor(initial);
    if (!chosen || (current && *chosen == initial)) return;
    QTextCharFormat format;
    format.setForeground(OleColor::toQColor(*chosen));
    mergeCurrentCharFormat(format);
}

bool RtfCtrl::isShortcut(const QKeyEvent* event) {
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (!(modifiers & Qt::ControlModifier) || (modifiers & Qt::AltModifier)) return false;
    switch (event->key()) {
        case Qt::Key_A:
        case Qt::Key_G:
        case Qt::Key_I:
        case Qt::Key_U:
        case Qt::Key_P:
            return true;
        default:
            return false;
    }
}

bool RtfCtrl::runShortcut(const QKeyEvent* event) {
    if (!isShortcut(event)) return false;
    switch (event->key()) {
        case Qt::Key_A:
            selectAll();
            break;
        case Qt::Key_G:
            toggleBold();
            break;
        case Qt::Key_I:
            toggleItalic();
            break;
        case Qt::Key_U:
            toggleUnderline();
            break;
        case Qt::Key_P:
            if (event->modifiers() & Qt::ShiftModifier)
                applyDefaultFont();
            else
                chooseFont();
            break;
    }
    return true;
}

bool RtfCtrl::event(QEvent* event) {
    // The editor's letters win over any window shortcut bound to the same keys.
    if (event->type() == QEvent::ShortcutOverride && isShortcut(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QTextEdit::event(event);
}

void RtfCtrl::selectPlaceholder() {
    if (toPlainText() != QLatin1String(" ")) return;
    QTextCursor cursor = textCursor();
    cursor.setPosition(0);
    cursor.setPosition(1, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

namespace {
// Keys that put text in: characters, new lines and tabs, not the editing keys.
bool typesText(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return false;
    const QString text = event->text();
    if (text.isEmpty()) return false;
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            return true;
        default:
            return text.at(0).isPrint();
    }
}
}  // namespace

void RtfCtrl::keyPressEvent(QKeyEvent* event) {
    if (runShortcut(event) || !m_designMode) {
        event->accept();
        return;
    }
    if (typesText(event)) selectPlaceholder();
    QTextEdit::keyPressEvent(event);
}

void RtfCtrl::inputMethodEvent(QInputMethodEvent* event) {
    if (m_designMode && (!event->commitString().isEmpty() || !event->preeditString().isEmpty()))
        selectPlaceholder();
    QTextEdit::inputMethodEvent(event);
}

void RtfCtrl::mousePressEvent(QMouseEvent* event) {
    QTextEdit::mousePressEvent(event);
    // Presses the text leaves alone (right, for one) stop here rather than reaching the
    // balloon or the slide under it.
    event->accept();
}

void RtfCtrl::focusInEvent(QFocusEvent* event) {
    QTextEdit::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        m_session = nextSession();
}

void RtfCtrl::focusOutEvent(QFocusEvent* event) {
    QTextEdit::focusOutEvent(event);
    // A menu or a dialog of this editor takes the focus while it acts on the selection;
    // only a real move of the focus elsewhere drops the selection.
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason)
        return;
    DisplayFirstLine();
}

void RtfCtrl::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (!m_designMode) return;
    std::unique_ptr<QMenu> menu(buildContextMenu(event->pos()));
    menu->exec(event->globalPos());
}

void RtfCtrl::resizeEvent(QResizeEvent* event) {
    QTextEdit::resizeEvent(event);
    checkOverflow();
}

void RtfCtrl::showEvent(QShowEvent* event) {
    QTextEdit::showEvent(event);
    // Sized while hidden, the editor lays its text out at its real width only now.
    checkOverflow();
}

bool RtfCtrl::canInsertFromMimeData(const QMimeData* source) const {
    return source && PastedText::canPaste(*source);
}

void RtfCtrl::insertFromMimeData(const QMimeData* source) {
    if (!source || isReadOnly()) return;
    if (PastedText::canPaste(*source)) selectPlaceholder();
    QTextCursor cursor = textCursor();
    if (!PastedText::insert(*source, cursor)) return;
    setTextCursor(cursor);
    ensureCursorVisible();
}

QMimeData* RtfCtrl::createMimeDataFromSelection() const {
    QMimeData* data = QTextEdit::createMimeDataFromSelection();
    if (data) PastedText::addRtf(*data, textCursor());
    return data;
}

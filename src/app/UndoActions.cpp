#include "app/UndoActions.h"

#include <QAction>
#include <QUndoStack>
#include <QWidget>

#include "frame/ErrorEdge.h"
#include "model/Tour.h"

UndoActions::UndoActions(Items items, QWidget& window, std::function<bool()> inDesignMode,
                         QObject* parent)
    : QObject(parent), m_items(items), m_window(window), m_inDesignMode(std::move(inDesignMode)) {}

void UndoActions::setTour(Tour* tour) {
    if (m_tour) disconnect(m_tour->undoStack(), nullptr, this, nullptr);
    m_tour = tour;
    if (tour) {
        QUndoStack* stack = tour->undoStack();
        connect(stack, &QUndoStack::canUndoChanged, this, &UndoActions::update);
        connect(stack, &QUndoStack::canRedoChanged, this, &UndoActions::update);
        connect(stack, &QUndoStack::undoTextChanged, this, &UndoActions::update);
        connect(stack, &QUndoStack::redoTextChanged, this, &UndoActions::update);
        // The caption's mark of unsaved changes follows the saved state of the stack.
        connect(stack, &QUndoStack::cleanChanged, this,
                [this](bool clean) { m_window.setWindowModified(!clean); });
    }
    m_window.setWindowModified(tour && tour->dirty());
    update();
}

void UndoActions::undo() {
    if (!m_tour || !m_inDesignMode()) return;
    QUndoStack* stack = m_tour->undoStack();
    if (stack->canUndo()) ErrorEdge::run([&] { stack->undo(); });
}

void UndoActions::redo() {
    if (!m_tour || !m_inDesignMode()) return;
    QUndoStack* stack = m_tour->undoStack();
    if (stack->canRedo()) ErrorEdge::run([&] { stack->redo(); });
}

void UndoActions::update() {
    QUndoStack* stack = m_tour ? m_tour->undoStack() : nullptr;
    const bool design = m_inDesignMode();
    const bool canUndo = design && stack && stack->canUndo();
    const bool canRedo = design && stack && stack->canRedo();
    // "Annuler la suppression de la vue": the caption names what would be undone.
    const auto caption = [](const QString& verb, const QString& what) {
        return what.isEmpty() ? verb : verb + QLatin1Char(' ') + what;
    };
    const QString undoText = canUndo ? stack->undoText() : QString();
    const QString redoText = canRedo ? stack->redoText() : QString();
    m_items.undoItem->setEnabled(canUndo);
    m_items.undoItem->setText(caption(QStringLiteral("&Annuler"), undoText));
    m_items.redoItem->setEnabled(canRedo);
    m_items.redoItem->setText(caption(QStringLiteral("&Rétablir"), redoText));
    m_items.undoButton->setEnabled(canUndo);
    m_items.undoButton->setToolTip(caption(QStringLiteral("Annuler"), undoText));
    m_items.redoButton->setEnabled(canRedo);
    m_items.redoButton->setToolTip(caption(QStringLiteral("Rétablir"), redoText));
    m_items.menuTitle->setEnabled(design && m_tour);
}

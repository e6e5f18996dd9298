#pragma once

#include <QString>
#include <QUndoCommand>

class Tour;

// One author's action on a tour, done and undone on the tour's undo stack. A command
// holds just what it needs to do and undo its change (keys, old and new values, what
// left the stores with a slide), never a copy of the document. Doing or undoing either
// succeeds or throws having changed nothing.
class TourCommand : public QUndoCommand {
  public:
    TourCommand(Tour& tour, const QString& text);

    void redo() final;
    void undo() final;

    // Done and undone outside the stack, as a part of a larger command.
    QString doIt() { return apply(); }
    QString undoIt() { return revert(); }

  protected:
    // Each returns the key of the slide the author should see afterwards (empty: the
    // one shown, or the nearest).
    virtual QString apply() = 0;
    virtual QString revert() = 0;

    Tour& tour() const { return m_tour; }

  private:
    Tour& m_tour;
};

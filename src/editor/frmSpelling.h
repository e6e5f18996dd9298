#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "editor/SpellingWalk.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class SpellChecker;
class Tour;

// "Vérifier l'orthographe": goes through every unknown word of the tour, one at a time,
// showing where it stands ("Vue 3 — bulle"), its sentence and the checker's proposals.
// "Remplacer" puts the chosen word in its place (a command that undo takes back),
// "Ignorer" passes over this occurrence, "Ignorer tout" over every one,
// "Ajouter au dictionnaire" teaches the word to the checker. After the last word the
// dialog closes itself as finished; "Fermer" closes it before.
class frmSpelling : public QDialog {
    Q_OBJECT
  public:
    frmSpelling(Tour& tour, SpellChecker& checker, QWidget* owner = nullptr);
    ~frmSpelling() override;

    // Finds the first unknown word; false when the tour has none (nothing to show).
    bool start();
    // The walk came to its end (rather than being closed).
    bool finished() const { return m_finished; }
    const std::optional<SpellingWalk::Finding>& finding() const { return m_finding; }

    static QString endMessage();

  signals:
    // The slide of the word now shown.
    void showSlide(const QString& key);

  private:
    void advance();
    void present(const SpellingWalk::Finding& f);
    void replace();
    void addToDictionary();

    Tour& m_tour;
    SpellChecker& m_checker;
    SpellingWalk m_walk;
    std::optional<SpellingWalk::Finding> m_finding;
    bool m_finished = false;

    QLabel* m_place;
    QLabel* m_sentence;
    QLineEdit* m_replacement;
    QListWidget* m_suggestions;
    QPushButton* m_replace;
    QPushButton* m_ignore;
    QPushButton* m_ignoreAll;
    QPushButton* m_add;
    QPushButton* m_close;
};

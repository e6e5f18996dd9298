#pragma once

#include <QList>
#include <QString>
#include <deque>

#include "frame/MessageBoxes.h"

// A message box shown during a test, as the program asked for it.
struct ShownMessage {
    QString text;
    QString title;
    MessageBoxes::Buttons buttons;
    MessageBoxes::Icon icon;
    // The button Enter presses, for questions asked through askDestructive.
    std::optional<MessageBoxes::Answer> safe = std::nullopt;
    // Captions given in place of the standard button texts.
    MessageBoxes::Captions captions = {};
};

// Fails the running test on any message box nobody scripted.
class StrictMessageBoxes final : public MessageBoxes {
  public:
    Answer show(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
};

// Answers message boxes from a script and records them; installs itself for its
// lifetime and puts back the facade that was there before. A box shown when the script
// is empty fails the test and gets Cancel.
class ScriptedMessageBoxes final : public MessageBoxes {
  public:
    explicit ScriptedMessageBoxes(std::initializer_list<Answer> answers = {});
    ~ScriptedMessageBoxes() override;

    void push(Answer answer) { m_answers.push_back(answer); }
    Answer show(const QString& text, const QString& title, Buttons buttons, Icon icon) override;
    Answer showCaptioned(const QString& text, const QString& title, Buttons buttons, Icon icon,
                         const Captions& captions, std::optional<Answer> safe) override;

    const QList<ShownMessage>& shown() const { return m_shown; }
    bool scriptUsedUp() const { return m_answers.empty(); }

  private:
    std::deque<Answer> m_answers;
    QList<ShownMessage> m_shown;
    MessageBoxes* m_previous;
};

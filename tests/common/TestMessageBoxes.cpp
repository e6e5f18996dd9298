#include "common/TestMessageBoxes.h"

#include <gtest/gtest.h>

MessageBoxes::Answer StrictMessageBoxes::show(const QString& text, const QString& title, Buttons,
                                              Icon) {
    ADD_FAILURE() << "unexpected message box \"" << title.toStdString()
                  << "\": " << text.toStdString();
    return Answer::Cancel;
}

ScriptedMessageBoxes::ScriptedMessageBoxes(std::initializer_list<Answer> answers)
    : m_answers(answers), m_previous(&MessageBoxes::current()) {
    MessageBoxes::install(this);
}

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    MessageBoxes::install(m_previous);
}

MessageBoxes::Answer ScriptedMessageBoxes::showCaptioned(const QString& text, const QString& title,
                                                         Buttons buttons, Icon icon,
                                                         const Captions& captions,
                                                         std::optional<Answer> safe) {
    const Answer answer = show(text, title, buttons, icon);
    m_shown.last().safe = safe;
    m_shown.last().captions = captions;
    return answer;
}

MessageBoxes::Answer ScriptedMessageBoxes::show(const QString& text, const QString& title,
                                                Buttons buttons, Icon icon) {
    m_shown.append({text, title, buttons, icon});
    if (m_answers.empty()) {
        ADD_FAILURE() << "message box beyond the script \"" << title.toStdString()
                      << "\": " << text.toStdString();
        return Answer::Cancel;
    }
    const Answer answer = m_answers.front();
    m_answers.pop_front();
    return answer;
}

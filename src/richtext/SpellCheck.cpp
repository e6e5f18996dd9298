#include "richtext/SpellCheck.h"

SpellCheck::SpellCheck() : m_checker(std::make_unique<NullSpellChecker>()) {}

SpellCheck& SpellCheck::instance() {
    static SpellCheck shared;
    return shared;
}

void SpellCheck::install(std::unique_ptr<SpellChecker> checker) {
    m_checker = checker ? std::move(checker) : std::make_unique<NullSpellChecker>();
    connect(m_checker.get(), &SpellChecker::wordsChanged, this, &SpellCheck::changed);
    emit changed();
}

QString SpellCheck::unavailableMessage() {
    return QStringLiteral(
        "Aucun dictionnaire français n'est installé : l'orthographe n'est pas vérifiée.");
}

#pragma once

#include <QTranslator>
#include <memory>
#include <vector>

class QCoreApplication;

// Qt's own texts (the buttons and titles of file, colour and font dialogs, the overwrite
// question) in French, to match the rest of the interface, whatever the system's
// language. Keeps the translators alive as long as it lives.
class FrenchTranslations {
  public:
    FrenchTranslations() = default;
    FrenchTranslations(const FrenchTranslations&) = delete;
    FrenchTranslations& operator=(const FrenchTranslations&) = delete;
    // Last installed first: a later translator may lean on an earlier one.
    ~FrenchTranslations() {
        while (!m_translators.empty()) m_translators.pop_back();
    }

    // Installs the French translations of Qt found on this system; false when there are
    // none (the Qt texts then stay in English).
    bool install(QCoreApplication& app);

  private:
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

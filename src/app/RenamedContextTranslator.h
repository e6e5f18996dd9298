#pragma once

#include <QByteArray>
#include <QTranslator>

// Qt moved some texts to a new context (the file dialog's type names "Folder", "File",
// "Drive" now live in QAbstractFileIconProvider) while the catalogues still hold them
// under the old one. This answers the new context with the old context's translation.
class RenamedContextTranslator : public QTranslator {
  public:
    RenamedContextTranslator(const QTranslator& catalogue, QByteArray newContext,
                             QByteArray oldContext)
        : m_catalogue(catalogue),
          m_newContext(std::move(newContext)),
          m_oldContext(std::move(oldContext)) {}

    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }

  private:
    const QTranslator& m_catalogue;
    const QByteArray m_newContext;
    const QByteArray m_oldContext;
};

#include "app/RenamedContextTranslator.h"

QString RenamedContextTranslator::translate(const char* context, const char* sourceText,
                                            const char* disambiguation, int n) const {
    if (context == nullptr || m_newContext != context) return {};
    return m_catalogue.translate(m_oldContext.constData(), sourceText, disambiguation, n);
}

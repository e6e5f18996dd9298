#include "export/BackgroundStems.h"

#include "model/Slide.h"

namespace {

constexpr int MaxStemLength = 64;

// What the background file shows: one stored picture unmarked, or this slide's own.
QString contentOf(const Slide& s) {
    if (!s.bkImageRef().isEmpty() && !s.extras().marksBackground())
        return QStringLiteral("picture:") + s.bkImageRef();
    return QStringLiteral("slide:") + s.key();
}

QString preferredStem(const Slide& s) {
    return s.bkImageRef().isEmpty() || s.extras().marksBackground() ? s.key() : s.bkImageRef();
}

}  // namespace

BackgroundStems::BackgroundStems(const std::vector<const Slide*>& slides) {
    QHash<QString, QString> contentOfStem;
    QHash<QString, QString> stemOfContent;
    for (const Slide* s : slides) {
        const QString content = contentOf(*s);
        if (const auto known = stemOfContent.constFind(content); known != stemOfContent.cend()) {
            m_stems.insert(s, *known);
            continue;
        }
        const QString preferred = preferredStem(*s);
        QString stem = preferred;
        for (int n = 1; contentOfStem.contains(stem); ++n) {
            const QString digits = QString::number(n);
            stem = preferred.left(MaxStemLength - digits.size()) + digits;
        }
        contentOfStem.insert(stem, content);
        stemOfContent.insert(content, stem);
        m_stems.insert(s, stem);
    }
}

QString BackgroundStems::of(const Slide& s) const {
    return m_stems.value(&s);
}

#include "export/BackgroundStems.h"

#include "model/Slide.h"

namespace {

constexpr int MaxStemLength = 64;

// Whether the slide's background is its own (a plain colour, or a picture it marks)
// rather than a stored picture as it is.
bool ownBackground(const Slide& s) {
    return s.bkImageRef().isEmpty() || s.extras().marksBackground();
}

// What the background file shows: one stored picture unmarked, or this slide's own.
QString contentOf(const Slide& s) {
    return ownBackground(s) ? QStringLiteral("slide:") + s.key()
                            : QStringLiteral("picture:") + s.bkImageRef();
}

QString preferredStem(const Slide& s) {
    return ownBackground(s) ? s.key() : s.bkImageRef();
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

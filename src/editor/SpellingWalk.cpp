#include "editor/SpellingWalk.h"

#include <QTextCursor>
#include <algorithm>
#include <tuple>

#include "model/SlideEdits.h"
#include "model/Tour.h"
#include "richtext/RtfReader.h"
#include "richtext/RtfWriter.h"
#include "richtext/SpellChecker.h"

namespace {

bool endsSentence(QChar c) {
    return c == u'.' || c == u'!' || c == u'?' || c == QChar(0x2026) || c == u'\n';
}

// The sentence holding [start, start + length) of the text, at most MaxSentence long.
std::pair<QString, int> sentenceAround(const QString& text, int start, int length) {
    int from = start;
    while (from > 0 && !endsSentence(text[from - 1])) --from;
    int to = start + length;
    while (to < text.size() && !endsSentence(text[to])) ++to;
    if (to < text.size() && text[to] != u'\n') ++to;  // the full stop belongs to it
    const int room = std::max(SpellingWalk::MaxSentence - length, 0) / 2;
    from = std::max(from, start - room);
    to = std::min(to, start + length + room);
    QString sentence = text.mid(from, to - from);
    int at = start - from;
    // Leading blanks go; the word's place moves with them.
    while (!sentence.isEmpty() && sentence[0].isSpace()) {
        sentence.remove(0, 1);
        --at;
    }
    return {sentence.trimmed(), at};
}

}  // namespace

SpellingWalk::SpellingWalk(Tour& tour, const SpellChecker& checker)
    : m_tour(tour), m_checker(checker) {}

const QString& SpellingWalk::textOf(const Slide& s, Kind kind) const {
    return kind == Kind::Balloon ? s.myBalloon()->rtfText() : s.myNote()->rtfText();
}

QTextDocument& SpellingWalk::document(const QString& rtf) {
    if (!m_read || rtf != m_readRtf) {
        RtfReader::read(rtf, &m_document);
        m_readRtf = rtf;
        m_read = true;
    }
    return m_document;
}

std::optional<SpellingWalk::Finding> SpellingWalk::next() {
    const Slides& slides = *m_tour.slides();
    while (m_slide < slides.Count()) {
        const Slide& s = *slides.Item(m_slide + 1);
        const QString plain = document(textOf(s, m_kind)).toPlainText();
        for (const FrenchWords::Span& span : m_checker.unknownWords(plain)) {
            const QString word = plain.mid(span.start, span.length);
            if (span.start < m_offset || m_ignored.contains(word)) continue;
            m_offset = int(span.start + span.length);
            Finding f{s.key(), m_slide + 1, m_kind, int(span.start), word, {}, 0};
            std::tie(f.sentence, f.startInSentence) =
                sentenceAround(plain, int(span.start), int(span.length));
            return f;
        }
        m_offset = 0;
        if (m_kind == Kind::Balloon) {
            m_kind = Kind::Note;
        } else {
            m_kind = Kind::Balloon;
            ++m_slide;
        }
    }
    return std::nullopt;
}

void SpellingWalk::ignoreAll(const QString& word) {
    m_ignored.insert(word);
}

void SpellingWalk::replace(const Finding& finding, const QString& replacement) {
    const Slide* s = m_tour.slides()->find(finding.slideKey);
    if (!s) return;
    QTextDocument& doc = document(textOf(*s, finding.kind));
    const int end = finding.start + int(finding.word.size());
    if (doc.toPlainText().mid(finding.start, finding.word.size()) != finding.word) return;

    QTextCursor cursor(&doc);
    cursor.setPosition(finding.start + 1);
    const QTextCharFormat format = cursor.charFormat();
    cursor.setPosition(finding.start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.insertText(replacement, format);
    const QString rtf = RtfWriter::write(doc);
    m_read = false;  // should the command fail, the text is read again
    // No session: each replacement is a step of its own.
    m_tour.run(finding.kind == Kind::Balloon
                   ? SlideEdits::setBalloonText(m_tour, finding.slideKey, rtf, 0)
                   : SlideEdits::setNoteText(m_tour, finding.slideKey, rtf, 0));
    // The document holds what the tour now holds: no need to read it again.
    m_readRtf = rtf;
    m_read = true;
    if (finding.slidePosition == m_slide + 1 && finding.kind == m_kind)
        m_offset = finding.start + int(replacement.size());
}

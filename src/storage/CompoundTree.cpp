#include "storage/CompoundTree.h"

#include <cstring>

QByteArray& CompoundTree::StreamNode::flat() {
    if (!source && tail.empty()) return bytes;
    // Built aside, so that a source that fails leaves the stream as it was.
    QByteArray whole(qsizetype(size()), Qt::Uninitialized);
    copyOut(0, whole.data(), size());
    bytes = std::move(whole);
    source.reset();
    sourceSize = 0;
    tail.clear();
    tailSize = 0;
    return bytes;
}

void CompoundTree::Chunk::copyOut(qint64 at, char* out, qint64 n) const {
    Q_ASSERT(at >= 0 && n >= 0 && at + n <= size());
    if (n == 0) return;
    if (source)
        source->read(pos + at, out, n);
    else
        std::memcpy(out, bytes.constData() + at, size_t(n));
}

void CompoundTree::StreamNode::copyOut(qint64 pos, char* out, qint64 count) const {
    Q_ASSERT(pos >= 0 && count >= 0 && pos + count <= size());
    if (count == 0) return;
    if (source) {
        source->read(pos, out, count);
        return;
    }
    // The array first, then each chunk the range reaches.
    const auto copy = [&](qint64 runStart, qint64 runSize, const auto& copyRun) {
        const qint64 from = qMax(pos, runStart);
        const qint64 to = qMin(pos + count, runStart + runSize);
        if (from < to) copyRun(from - runStart, out + (from - pos), to - from);
    };
    copy(0, bytes.size(), [&](qint64 at, char* to, qint64 n) {
        std::memcpy(to, bytes.constData() + at, size_t(n));
    });
    qint64 runStart = bytes.size();
    for (const Chunk& chunk : tail) {
        if (runStart >= pos + count) break;
        copy(runStart, chunk.size(),
             [&](qint64 at, char* to, qint64 n) { chunk.copyOut(at, to, n); });
        runStart += chunk.size();
    }
}

const CompoundTree::Element* CompoundTree::StorageNode::find(const QString& elementName) const {
    const auto nameOf = [](const Element& element) -> const QString& {
        return std::visit([](const auto& node) -> const QString& { return node->name; }, element);
    };
    // Names are unique within a storage, so a reader going through a list's items one by
    // one finds each beside the one before, without an index.
    if (m_nextGuess < elements.size() &&
        nameOf(elements[m_nextGuess]).compare(elementName, Qt::CaseInsensitive) == 0)
        return &elements[m_nextGuess++];
    // A scan costs less than indexing a list that is then read in order; a storage
    // looked up out of order gets its index after a few scans.
    constexpr std::size_t FewElements = 16;
    constexpr int ScansBeforeIndexing = 4;
    if (elements.size() <= FewElements || m_scans++ < ScansBeforeIndexing) {
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (nameOf(elements[i]).compare(elementName, Qt::CaseInsensitive) == 0) {
                m_nextGuess = i + 1;
                return &elements[i];
            }
        return nullptr;
    }
    for (; m_indexed < elements.size(); ++m_indexed) {
        const QString key = nameOf(elements[m_indexed]).toCaseFolded();
        if (!m_index.contains(key)) m_index.insert(key, m_indexed);  // the first one counts
    }
    const auto found = m_index.constFind(elementName.toCaseFolded());
    if (found == m_index.constEnd()) return nullptr;
    m_nextGuess = *found + 1;
    return &elements[*found];
}

QString CompoundTree::nameProblem(const QString& name) {
    if (name.isEmpty()) return QStringLiteral("nom vide");
    if (name.size() > MaxNameLength)
        return QStringLiteral("« %1 » dépasse %2 caractères").arg(name).arg(MaxNameLength);
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c == QLatin1Char('!'))
            return QStringLiteral("« %1 » contient le caractère « %2 »").arg(name, c);
    }
    return {};
}

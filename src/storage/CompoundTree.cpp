#include "storage/CompoundTree.h"

#include <cstring>

QByteArray& CompoundTree::StreamNode::flat() {
    if (source) {
        QByteArray loaded(qsizetype(sourceSize), Qt::Uninitialized);
        source->read(0, loaded.data(), sourceSize);
        bytes = std::move(loaded);
        source.reset();
        sourceSize = 0;
    }
    if (!tail.empty()) {
        bytes.reserve(qsizetype(size()));
        for (const QByteArray& chunk : tail) bytes.append(chunk);
        tail.clear();
        tailSize = 0;
    }
    return bytes;
}

void CompoundTree::StreamNode::copyOut(qint64 pos, char* out, qint64 count) {
    Q_ASSERT(pos >= 0 && count >= 0 && pos + count <= size());
    if (count == 0) return;
    if (source) {
        source->read(pos, out, count);
        return;
    }
    std::memcpy(out, flat().constData() + pos, size_t(count));
}

const CompoundTree::Element* CompoundTree::StorageNode::find(const QString& elementName) const {
    const auto nameOf = [](const Element& element) -> const QString& {
        return std::visit([](const auto& node) -> const QString& { return node->name; }, element);
    };
    constexpr std::size_t FewElements = 16;
    if (elements.size() <= FewElements) {
        for (const auto& element : elements)
            if (nameOf(element).compare(elementName, Qt::CaseInsensitive) == 0) return &element;
        return nullptr;
    }
    for (; m_indexed < elements.size(); ++m_indexed) {
        const QString key = nameOf(elements[m_indexed]).toCaseFolded();
        if (!m_index.contains(key)) m_index.insert(key, m_indexed);  // the first one counts
    }
    const auto found = m_index.constFind(elementName.toCaseFolded());
    return found == m_index.constEnd() ? nullptr : &elements[*found];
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

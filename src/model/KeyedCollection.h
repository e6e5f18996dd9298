#pragma once

#include <QHash>
#include <QString>
#include <vector>

#include "frame/PeloramaError.h"

// An ordered collection addressed by 1-based position or by unique text key, with
// insertion before a given key. Items stored without a key are reachable by position
// only. Look-ups of a missing position or key throw, as the program's collections do;
// find() is the quiet form.
template <typename T>
class KeyedCollection {
  public:
    struct Entry {
        QString key;
        T value;
    };
    using const_iterator = typename std::vector<Entry>::const_iterator;

    int Count() const { return int(m_entries.size()); }
    bool isEmpty() const { return m_entries.empty(); }

    // Appends, or inserts before the entry under beforeKey when it is not empty.
    void add(T value, const QString& key = {}, const QString& beforeKey = {}) {
        auto at = m_entries.end();
        if (!beforeKey.isEmpty()) at = m_entries.begin() + (positionOf(beforeKey, true) - 1);
        // One look-up, not two: a tour opening adds thousands of keys.
        if (!key.isEmpty()) {
            const qsizetype before = m_keys.size();
            m_keys.insert(key, 0);
            if (m_keys.size() == before)
                throw PeloramaError(ErrNo::KeyAlreadyExists, source(),
                                    QStringLiteral("Cette clé est déjà associée à un élément de "
                                                   "cette collection"));
        }
        try {
            m_entries.insert(at, Entry{key, std::move(value)});
        } catch (...) {
            if (!key.isEmpty()) m_keys.remove(key);
            throw;
        }
    }

    // Room for `count` entries in all, so that adding them rehashes no key: a tour opening
    // adds a thousand slides and as many images.
    void reserve(int count) {
        m_entries.reserve(std::size_t(qMax(0, count)));
        m_keys.reserve(qMax(0, count));
    }

    const T& item(int position) const { return m_entries[index(position)].value; }
    const T& item(const QString& key) const { return m_entries[positionOf(key, true) - 1].value; }
    const QString& keyAt(int position) const { return m_entries[index(position)].key; }

    bool contains(const QString& key) const { return m_keys.contains(key); }
    const T* find(const QString& key) const {
        if (!m_keys.contains(key)) return nullptr;
        return &m_entries[positionOf(key, true) - 1].value;
    }

    // 1-based position of the entry under key; 0 when absent (or an error when asked).
    int positionOf(const QString& key, bool required = false) const {
        if (!key.isEmpty() && m_keys.contains(key)) {
            for (size_t i = 0; i < m_entries.size(); ++i)
                if (m_entries[i].key == key) return int(i) + 1;
        }
        if (required) throw missingKey();
        return 0;
    }

    T remove(int position) {
        const size_t i = index(position);
        T value = std::move(m_entries[i].value);
        m_keys.remove(m_entries[i].key);
        m_entries.erase(m_entries.begin() + i);
        return value;
    }
    T remove(const QString& key) { return remove(positionOf(key, true)); }

    void clear() {
        m_entries.clear();
        m_keys.clear();
    }

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

  private:
    static QString source() { return QStringLiteral("Pelorama"); }
    static PeloramaError missingKey() {
        return PeloramaError(ErrNo::InvalidCall, source(),
                             QStringLiteral("Argument ou appel de procédure incorrect"));
    }
    size_t index(int position) const {
        if (position < 1 || position > Count())
            throw PeloramaError(ErrNo::SubscriptOutOfRange, source(),
                                QStringLiteral("L'indice n'appartient pas à la sélection"));
        return size_t(position - 1);
    }

    std::vector<Entry> m_entries;
    QHash<QString, char> m_keys;  // membership only; positions are found by walking
};

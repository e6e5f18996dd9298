#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <optional>

class BkgdImages;

// The backgrounds captured or shown while a tour is edited, by a hash of their pixels, so
// that a capture equal to one of them shares its stored background rather than store the
// same screen again. Only hashes are kept; a candidate is decoded once to confirm it pixel
// for pixel, and nothing else of the tour is ever decoded to look for twins.
class PictureTwins {
  public:
    // A hash of the visible pixels: the unused fourth byte of 32-bit pixels is left out,
    // so a grab and the same screen decoded from the tour hash alike.
    static quint64 hashOf(const QImage& image);

    void remember(const QString& key, quint64 hash);
    // Whether the background under `key` was remembered already: its pixels need no hash.
    bool knows(const QString& key) const { return m_known.contains(key); }
    // The key of a stored background showing exactly `picture`, whose hash is `hash`.
    std::optional<QString> twinOf(const BkgdImages& stored, const QImage& picture,
                                  quint64 hash) const;
    void clear() {
        m_keys.clear();
        m_known.clear();
    }

  private:
    QMultiHash<quint64, QString> m_keys;
    QSet<QString> m_known;
};

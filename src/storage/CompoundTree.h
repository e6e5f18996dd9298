#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUuid>
#include <memory>
#include <variant>
#include <vector>

// The tree of a compound file as it is held in memory: storages holding streams and
// other storages, and the limits of the format. CompoundFileReader makes such a tree
// from a file's bytes, CompoundFileWriter the bytes of a tree, and CompoundFile keeps the
// tree of one file on disk.
class CompoundTree {
  public:
    // Where the bytes of a large stream read from a file stay until they are needed, so
    // that reading a picture copies it once, from the file into its final array.
    class StreamSource {
      public:
        virtual ~StreamSource() = default;
        // Copies `count` bytes from `pos` into `out`; throws PeloramaError when the file
        // cannot give them.
        virtual void read(qint64 pos, char* out, qint64 count) = 0;
    };

    // A run of bytes appended whole at a stream's end: an array kept shared rather than
    // copied (pictures go into a file that way without an extra copy), or bytes that
    // stay in a source until the file is written (a picture never shown is copied from
    // the file it was read from to the file being written, a piece at a time).
    struct Chunk {
        QByteArray bytes;
        std::shared_ptr<StreamSource> source;
        qint64 pos = 0;
        qint64 count = 0;

        qint64 size() const { return source ? count : bytes.size(); }
        // Copies `count` bytes from `at` within the chunk.
        void copyOut(qint64 at, char* out, qint64 count) const;
    };

    // A stream's bytes: `bytes`, then the chunks of `tail`; or, for a large stream read
    // from a file and not changed since, `source`.
    // Anything that changes the bytes in place goes through flat().
    struct StreamNode {
        QString name;
        QByteArray bytes;
        std::vector<Chunk> tail;
        qint64 tailSize = 0;
        std::shared_ptr<StreamSource> source;
        qint64 sourceSize = 0;

        qint64 size() const { return source ? sourceSize : bytes.size() + tailSize; }
        // The bytes as one array, loaded from the file or joined first if need be.
        QByteArray& flat();
        // Copies `count` bytes from `pos`, which must lie within the stream.
        void copyOut(qint64 pos, char* out, qint64 count) const;
        void appendShared(const QByteArray& chunk) { appendChunk(Chunk{chunk, {}, 0, 0}); }
        void appendFrom(std::shared_ptr<StreamSource> from, qint64 pos, qint64 count) {
            appendChunk(Chunk{{}, std::move(from), pos, count});
        }

      private:
        void appendChunk(Chunk chunk) {
            if (source) flat();
            tailSize += chunk.size();
            tail.push_back(std::move(chunk));
        }
    };
    struct StorageNode;
    using Element = std::variant<std::shared_ptr<StreamNode>, std::shared_ptr<StorageNode>>;
    struct StorageNode {
        QString name;
        QUuid classId;
        std::vector<Element> elements;  // in creation (or file) order; only ever appended to

        // Element names compare without regard to case, as the format wants. Storages with
        // many elements are looked up through an index, so that reading a storage of n
        // items by name costs n lookups, not n².
        const Element* find(const QString& elementName) const;

      private:
        mutable QHash<QString, std::size_t> m_index;  // case-folded name -> position
        mutable std::size_t m_indexed = 0;            // elements the index covers
        mutable std::size_t m_nextGuess = 0;          // after the element found last
        mutable int m_scans = 0;                      // look-ups that went through them all
    };

    static constexpr qsizetype MaxNameLength = 31;       // UTF-16 code units
    static constexpr qint64 MaxStreamSize = 0x7FFFFFFF;  // sizes are 32-bit in the format
    static constexpr int MaxDepth = 64;                  // far beyond any file we make

    // Empty when the name can name an element; otherwise why it cannot.
    static QString nameProblem(const QString& name);
};

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

// Bytes that can be read at any position without a shared cursor: an open file read with
// positioned reads, or an array in memory. The compound-file reader and the streams it
// leaves in the file read through one.
class ByteSource {
  public:
    virtual ~ByteSource() = default;

    virtual qint64 size() const = 0;
    // Copies `count` bytes from `pos` into `out`. False when they are not all there (the
    // file was cut short since it was opened, or could not be read).
    virtual bool read(qint64 pos, char* out, qint64 count) const = 0;
    // Whether another program wrote over the bytes since they were opened.
    virtual bool changed() const { return false; }
};

// An array in memory; it keeps its own (shared) copy of the bytes.
class MemoryByteSource final : public ByteSource {
  public:
    explicit MemoryByteSource(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    qint64 size() const override { return m_bytes.size(); }
    bool read(qint64 pos, char* out, qint64 count) const override;

  private:
    QByteArray m_bytes;
};

// A regular file opened for reading; the descriptor closes with the object. A file
// replaced by renaming goes on giving the bytes it was opened with; one written over in
// place gives nothing more (its time of change or size moved), rather than other bytes.
class FileByteSource final : public ByteSource {
  public:
    // Opens `path`; on failure returns nothing and leaves errno set.
    static std::unique_ptr<FileByteSource> open(const QString& path);
    ~FileByteSource() override;
    FileByteSource(const FileByteSource&) = delete;
    FileByteSource& operator=(const FileByteSource&) = delete;

    qint64 size() const override { return m_size; }
    bool read(qint64 pos, char* out, qint64 count) const override;
    bool changed() const override { return !unchanged(); }

  private:
    FileByteSource(int fd, qint64 size, qint64 changed, qint64 changedNs)
        : m_fd(fd), m_size(size), m_changed(changed), m_changedNs(changedNs) {}
    bool unchanged() const;

    int m_fd;
    qint64 m_size;
    qint64 m_changed;  // the time of the last change when opened, s and ns
    qint64 m_changedNs;
};

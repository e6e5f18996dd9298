#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <memory>

// Inflates a zlib stream bit by bit into buffers of the caller's choosing, so that no
// more memory is taken than the caller decided to give, whatever the stream would make.
class Inflater {
  public:
    // The stream must outlive the inflater.
    explicit Inflater(const QByteArray& zlibStream);
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Fills exactly `count` bytes; false when the stream ends first or is damaged.
    bool fill(char* out, qint64 count);
    // Reads and drops `count` bytes, as fill does.
    bool skip(qint64 count);
    // True when the stream ends exactly here, with nothing more to give.
    bool atEnd();
    qint64 produced() const;

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

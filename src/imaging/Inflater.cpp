#include "imaging/Inflater.h"

#include <zlib.h>

#include <algorithm>

struct Inflater::State {
    z_stream z{};
    bool ready = false;
    bool ended = false;
    bool failed = false;
};

Inflater::Inflater(const QByteArray& zlibStream) : m_state(std::make_unique<State>()) {
    z_stream& z = m_state->z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zlibStream.constData()));
    z.avail_in = uInt(zlibStream.size());
    m_state->ready = inflateInit(&z) == Z_OK;
    m_state->failed = !m_state->ready;
}

Inflater::~Inflater() {
    if (m_state->ready) inflateEnd(&m_state->z);
}

bool Inflater::fill(char* out, qint64 count) {
    State& s = *m_state;
    while (count > 0) {
        if (s.failed || s.ended) return false;
        const uInt chunk = uInt(std::min<qint64>(count, 1 << 30));
        s.z.next_out = reinterpret_cast<Bytef*>(out);
        s.z.avail_out = chunk;
        const int status = inflate(&s.z, Z_NO_FLUSH);
        const uInt made = chunk - s.z.avail_out;
        out += made;
        count -= made;
        if (status == Z_STREAM_END)
            s.ended = true;
        else if (status != Z_OK)
            s.failed = true;  // damaged, or the data stops before the stream does
    }
    return true;
}

bool Inflater::skip(qint64 count) {
    char scratch[16 * 1024];
    while (count > 0) {
        const qint64 n = std::min<qint64>(count, sizeof scratch);
        if (!fill(scratch, n)) return false;
        count -= n;
    }
    return true;
}

bool Inflater::atEnd() {
    State& s = *m_state;
    if (s.failed) return false;
    if (s.ended) return true;
    // The stream may still have its end to give, and nothing else.
    char beyond;
    s.z.next_out = reinterpret_cast<Bytef*>(&beyond);
    s.z.avail_out = 1;
    const int status = inflate(&s.z, Z_FINISH);
    if (status == Z_STREAM_END && s.z.avail_out == 1) {
        s.ended = true;
        return true;
    }
    s.failed = true;
    return false;
}

qint64 Inflater::produced() const {
    return qint64(m_state->z.total_out);
}

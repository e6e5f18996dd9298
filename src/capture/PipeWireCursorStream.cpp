#include "capture/PipeWireCursorStream.h"

#ifdef PELORAMA_HAVE_PIPEWIRE

#include <pipewire/pipewire.h>
#include <spa/buffer/meta.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <unistd.h>

#include <QMutex>
#include <QMutexLocker>
#include <array>
#include <cstdint>

#include "capture/CursorMetaDecoder.h"

namespace {

// Room for the cursor metadata with an image of `side` × `side` RGBA pixels.
constexpr int cursorMetaSize(int side) {
    return int(sizeof(spa_meta_cursor) + sizeof(spa_meta_bitmap)) + side * side * 4;
}

// How long the remote has to accept the stream before we give up on it.
constexpr int connectSeconds = 5;

// Any picture the screen-cast offers will do: only its metadata is read.
const spa_pod* videoFormats(spa_pod_builder* builder) {
    spa_rectangle defaultSize{640, 480}, minSize{1, 1}, maxSize{16384, 16384};
    spa_fraction defaultRate{30, 1}, minRate{0, 1}, maxRate{1000, 1};
    return static_cast<const spa_pod*>(spa_pod_builder_add_object(
        builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
        SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
        SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(9, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx,
                               SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_BGRA, SPA_VIDEO_FORMAT_RGBA,
                               SPA_VIDEO_FORMAT_xRGB, SPA_VIDEO_FORMAT_xBGR, SPA_VIDEO_FORMAT_ARGB,
                               SPA_VIDEO_FORMAT_ABGR),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&defaultSize, &minSize, &maxSize),
        SPA_FORMAT_VIDEO_framerate,
        SPA_POD_CHOICE_RANGE_Fraction(&defaultRate, &minRate, &maxRate)));
}

const spa_pod* cursorMeta(spa_pod_builder* builder) {
    return static_cast<const spa_pod*>(spa_pod_builder_add_object(
        builder, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type,
        SPA_POD_Id(SPA_META_Cursor), SPA_PARAM_META_size,
        SPA_POD_CHOICE_RANGE_Int(cursorMetaSize(256), cursorMetaSize(1),
                                 cursorMetaSize(CursorMetaDecoder::maxImageSide))));
}

}  // namespace

// Everything PipeWire: the loop thread calls back into it, the owner's thread reads the
// pointer through the mutex.
struct PipeWireCursorStream::Connection {
    pw_thread_loop* loop = nullptr;
    pw_context* context = nullptr;
    pw_core* core = nullptr;
    pw_stream* stream = nullptr;
    spa_hook coreListener{};
    spa_hook streamListener{};
    bool failed = false;

    mutable QMutex mutex;
    CursorMetaDecoder decoder;

    ~Connection() {
        if (loop) pw_thread_loop_lock(loop);
        if (stream) {
            spa_hook_remove(&streamListener);
            pw_stream_disconnect(stream);
            pw_stream_destroy(stream);
        }
        if (core) {
            spa_hook_remove(&coreListener);
            pw_core_disconnect(core);
        }
        if (loop) {
            pw_thread_loop_unlock(loop);
            pw_thread_loop_stop(loop);
        }
        if (context) pw_context_destroy(context);
        if (loop) pw_thread_loop_destroy(loop);
    }

    // Waits, the loop locked, until the stream is up or has failed.
    bool waitUntilConnected() {
        timespec deadline{};
        pw_thread_loop_get_time(loop, &deadline, std::int64_t(connectSeconds) * SPA_NSEC_PER_SEC);
        for (;;) {
            if (failed) return false;
            const pw_stream_state state = pw_stream_get_state(stream, nullptr);
            if (state == PW_STREAM_STATE_PAUSED || state == PW_STREAM_STATE_STREAMING) return true;
            if (state == PW_STREAM_STATE_ERROR || state == PW_STREAM_STATE_UNCONNECTED)
                return false;
            if (pw_thread_loop_timed_wait_full(loop, &deadline) != 0) return false;
        }
    }

    static void onCoreError(void* data, uint32_t id, int, int, const char*) {
        auto* self = static_cast<Connection*>(data);
        if (id != PW_ID_CORE) return;
        self->failed = true;
        pw_thread_loop_signal(self->loop, false);
    }

    static void onStateChanged(void* data, pw_stream_state, pw_stream_state, const char*) {
        auto* self = static_cast<Connection*>(data);
        pw_thread_loop_signal(self->loop, false);
    }

    // The format is settled: ask for the cursor metadata on the buffers to come.
    static void onParamChanged(void* data, uint32_t id, const spa_pod* param) {
        auto* self = static_cast<Connection*>(data);
        if (id != SPA_PARAM_Format || param == nullptr) return;
        std::array<std::uint8_t, 1024> buffer{};
        spa_pod_builder builder{};
        spa_pod_builder_init(&builder, buffer.data(), buffer.size());
        const spa_pod* params[] = {cursorMeta(&builder)};
        pw_stream_update_params(self->stream, params, 1);
    }

    static void onProcess(void* data) {
        auto* self = static_cast<Connection*>(data);
        // Every buffer in turn, not only the newest: an older one may carry the image the
        // newer ones only point at.
        while (pw_buffer* pending = pw_stream_dequeue_buffer(self->stream)) {
            const spa_buffer* buffer = pending->buffer;
            for (uint32_t i = 0; i < buffer->n_metas; ++i) {
                const spa_meta& meta = buffer->metas[i];
                if (meta.type != SPA_META_Cursor || meta.data == nullptr) continue;
                const QMutexLocker lock(&self->mutex);
                self->decoder.read(meta.data, meta.size);
            }
            pw_stream_queue_buffer(self->stream, pending);
        }
    }
};

std::unique_ptr<PipeWireCursorStream> PipeWireCursorStream::open(int fd, quint32 nodeId) {
    if (fd < 0) return nullptr;
    pw_init(nullptr, nullptr);
    auto connection = std::make_unique<Connection>();
    Connection& c = *connection;
    c.loop = pw_thread_loop_new("pelorama-cursor", nullptr);
    if (c.loop) c.context = pw_context_new(pw_thread_loop_get_loop(c.loop), nullptr, 0);
    if (!c.context || pw_thread_loop_start(c.loop) < 0) {
        ::close(fd);
        return nullptr;
    }
    pw_thread_loop_lock(c.loop);
    c.core = pw_context_connect_fd(c.context, fd, nullptr, 0);
    if (!c.core) {
        // Refused before the remote took the descriptor over.
        ::close(fd);
        pw_thread_loop_unlock(c.loop);
        return nullptr;
    }
    static const pw_core_events coreEvents = [] {
        pw_core_events events{};
        events.version = PW_VERSION_CORE_EVENTS;
        events.error = &Connection::onCoreError;
        return events;
    }();
    pw_core_add_listener(c.core, &c.coreListener, &coreEvents, &c);

    c.stream = pw_stream_new(c.core, "pelorama-pointeur",
                             pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY,
                                               "Capture", PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    bool connected = false;
    if (c.stream) {
        static const pw_stream_events streamEvents = [] {
            pw_stream_events events{};
            events.version = PW_VERSION_STREAM_EVENTS;
            events.state_changed = &Connection::onStateChanged;
            events.param_changed = &Connection::onParamChanged;
            events.process = &Connection::onProcess;
            return events;
        }();
        pw_stream_add_listener(c.stream, &c.streamListener, &streamEvents, &c);
        std::array<std::uint8_t, 1024> buffer{};
        spa_pod_builder builder{};
        spa_pod_builder_init(&builder, buffer.data(), buffer.size());
        const spa_pod* params[] = {videoFormats(&builder)};
        connected =
            pw_stream_connect(c.stream, PW_DIRECTION_INPUT, nodeId,
                              pw_stream_flags(PW_STREAM_FLAG_AUTOCONNECT), params, 1) >= 0 &&
            c.waitUntilConnected();
    }
    pw_thread_loop_unlock(c.loop);
    if (!connected) return nullptr;
    return std::unique_ptr<PipeWireCursorStream>(new PipeWireCursorStream(std::move(connection)));
}

PipeWireCursorStream::PipeWireCursorStream(std::unique_ptr<Connection> connection)
    : m_connection(std::move(connection)) {}

PipeWireCursorStream::~PipeWireCursorStream() = default;

std::optional<PointerState> PipeWireCursorStream::latest() const {
    const QMutexLocker lock(&m_connection->mutex);
    return m_connection->decoder.current();
}

#endif

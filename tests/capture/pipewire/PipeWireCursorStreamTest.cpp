#include <fcntl.h>
#include <gtest/gtest.h>
#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/pod/builder.h>
#include <sys/socket.h>

#include <QColor>
#include <QDeadlineTimer>
#include <QThread>
#include <array>
#include <cerrno>
#include <functional>
#include <mutex>

#include "CursorMetaRegion.h"
#include "PipeWireDaemon.h"
#include "capture/PipeWireCursor.h"

namespace {

constexpr int frameWidth = 64, frameHeight = 48;
constexpr int cursorMetaBytes = 1024;

// A screen-cast as a compositor sends it: a driving video stream whose buffers carry the
// cursor metadata the test chose, one buffer each time the test asks. It also links its
// stream to the reader, as the desktop's session manager would.
class ScreenCastProducer {
  public:
    explicit ScreenCastProducer(int fd) {
        pw_init(nullptr, nullptr);
        m_loop = pw_thread_loop_new("test-producer", nullptr);
        m_context = pw_context_new(pw_thread_loop_get_loop(m_loop), nullptr, 0);
        pw_thread_loop_start(m_loop);
        pw_thread_loop_lock(m_loop);
        m_core = pw_context_connect_fd(m_context, fd, nullptr, 0);
        if (m_core) {
            m_stream =
                pw_stream_new(m_core, "test-screen",
                              pw_properties_new(PW_KEY_MEDIA_CLASS, "Video/Source", nullptr));
            static const pw_stream_events events = [] {
                pw_stream_events e{};
                e.version = PW_VERSION_STREAM_EVENTS;
                e.state_changed = [](void* data, pw_stream_state, pw_stream_state, const char*) {
                    pw_thread_loop_signal(static_cast<ScreenCastProducer*>(data)->m_loop, false);
                };
                e.param_changed = &ScreenCastProducer::onParamChanged;
                e.process = &ScreenCastProducer::onProcess;
                return e;
            }();
            pw_stream_add_listener(m_stream, &m_streamListener, &events, this);
            std::array<std::uint8_t, 1024> buffer{};
            spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer.data(), std::uint32_t(buffer.size()));
            spa_rectangle size{frameWidth, frameHeight};
            spa_fraction rate{30, 1};
            const spa_pod* params[] = {static_cast<const spa_pod*>(spa_pod_builder_add_object(
                &b, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
                SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype,
                SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw), SPA_FORMAT_VIDEO_format,
                SPA_POD_Id(SPA_VIDEO_FORMAT_BGRx), SPA_FORMAT_VIDEO_size, SPA_POD_Rectangle(&size),
                SPA_FORMAT_VIDEO_framerate, SPA_POD_Fraction(&rate)))};
            pw_stream_connect(m_stream, PW_DIRECTION_OUTPUT, PW_ID_ANY,
                              pw_stream_flags(PW_STREAM_FLAG_DRIVER), params, 1);
        }
        pw_thread_loop_unlock(m_loop);
    }

    ~ScreenCastProducer() {
        pw_thread_loop_lock(m_loop);
        if (m_link) pw_proxy_destroy(m_link);
        if (m_registry) {
            spa_hook_remove(&m_registryListener);
            pw_proxy_destroy(reinterpret_cast<pw_proxy*>(m_registry));
        }
        if (m_stream) {
            spa_hook_remove(&m_streamListener);
            pw_stream_destroy(m_stream);
        }
        if (m_core) {
            spa_hook_remove(&m_coreListener);
            pw_core_disconnect(m_core);
        }
        pw_thread_loop_unlock(m_loop);
        pw_thread_loop_stop(m_loop);
        pw_context_destroy(m_context);
        pw_thread_loop_destroy(m_loop);
    }

    // Waits until the stream is up, then gives its node; 0 if it never is.
    quint32 nodeId() {
        const bool up = waitFor([this] {
            const pw_stream_state s = pw_stream_get_state(m_stream, nullptr);
            return s == PW_STREAM_STATE_PAUSED || s == PW_STREAM_STATE_STREAMING;
        });
        const std::lock_guard lock(*this);
        return up ? pw_stream_get_node_id(m_stream) : 0;
    }

    // Links the stream to the one video input on the daemon, as a session manager would.
    bool linkToReader() {
        {
            const std::lock_guard lock(*this);
            if (!m_core) return false;
            m_registry = pw_core_get_registry(m_core, PW_VERSION_REGISTRY, 0);
            static const pw_registry_events registryEvents = [] {
                pw_registry_events e{};
                e.version = PW_VERSION_REGISTRY_EVENTS;
                e.global = &ScreenCastProducer::onGlobal;
                return e;
            }();
            pw_registry_add_listener(m_registry, &m_registryListener, &registryEvents, this);
            static const pw_core_events coreEvents = [] {
                pw_core_events e{};
                e.version = PW_VERSION_CORE_EVENTS;
                e.done = [](void* data, uint32_t id, int seq) {
                    auto* self = static_cast<ScreenCastProducer*>(data);
                    if (id == PW_ID_CORE && seq == self->m_syncSeq) self->m_synced = true;
                    pw_thread_loop_signal(self->m_loop, false);
                };
                return e;
            }();
            pw_core_add_listener(m_core, &m_coreListener, &coreEvents, this);
            m_syncSeq = pw_core_sync(m_core, PW_ID_CORE, 0);
        }
        if (!waitFor([this] { return m_synced; })) return false;
        const std::lock_guard lock(*this);
        if (m_readerNode == 0) return false;
        const std::string output = std::to_string(pw_stream_get_node_id(m_stream));
        const std::string input = std::to_string(m_readerNode);
        const spa_dict_item items[] = {{PW_KEY_LINK_OUTPUT_NODE, output.c_str()},
                                       {PW_KEY_LINK_INPUT_NODE, input.c_str()}};
        const spa_dict props = SPA_DICT_INIT(items, 2);
        m_link = static_cast<pw_proxy*>(pw_core_create_object(
            m_core, "link-factory", PW_TYPE_INTERFACE_Link, PW_VERSION_LINK, &props, 0));
        return m_link != nullptr;
    }

    // Sends buffers carrying `meta` until `arrived` says the reader has it.
    bool sendUntil(const CursorMetaSpec& meta, const std::function<bool()>& arrived) {
        {
            const std::lock_guard lock(*this);
            m_meta = encodeCursorMeta(meta);
        }
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            {
                const std::lock_guard lock(*this);
                if (pw_stream_get_state(m_stream, nullptr) == PW_STREAM_STATE_STREAMING)
                    pw_stream_trigger_process(m_stream);
            }
            if (arrived()) return true;
            QThread::msleep(10);
        }
        return false;
    }

    // For std::lock_guard: the loop's lock, held by PipeWire around every callback.
    void lock() { pw_thread_loop_lock(m_loop); }
    void unlock() { pw_thread_loop_unlock(m_loop); }

  private:
    bool waitFor(const std::function<bool()>& done) {
        const std::lock_guard lock(*this);
        timespec deadline{};
        pw_thread_loop_get_time(m_loop, &deadline, 20 * SPA_NSEC_PER_SEC);
        while (!done())
            if (pw_thread_loop_timed_wait_full(m_loop, &deadline) != 0) return done();
        return true;
    }

    static void onGlobal(void* data, uint32_t id, uint32_t, const char* type, uint32_t,
                         const spa_dict* props) {
        auto* self = static_cast<ScreenCastProducer*>(data);
        const char* mediaClass = props ? spa_dict_lookup(props, PW_KEY_MEDIA_CLASS) : nullptr;
        if (std::strcmp(type, PW_TYPE_INTERFACE_Node) == 0 && mediaClass &&
            std::strcmp(mediaClass, "Stream/Input/Video") == 0)
            self->m_readerNode = id;
    }

    static void onParamChanged(void* data, uint32_t id, const spa_pod* param) {
        auto* self = static_cast<ScreenCastProducer*>(data);
        if (id != SPA_PARAM_Format || param == nullptr) return;
        std::array<std::uint8_t, 1024> buffer{};
        spa_pod_builder b = SPA_POD_BUILDER_INIT(buffer.data(), std::uint32_t(buffer.size()));
        const spa_pod* params[] = {
            static_cast<const spa_pod*>(spa_pod_builder_add_object(
                &b, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_buffers,
                SPA_POD_CHOICE_RANGE_Int(4, 2, 8), SPA_PARAM_BUFFERS_blocks, SPA_POD_Int(1),
                SPA_PARAM_BUFFERS_size, SPA_POD_Int(frameWidth * frameHeight * 4),
                SPA_PARAM_BUFFERS_stride, SPA_POD_Int(frameWidth * 4))),
            static_cast<const spa_pod*>(spa_pod_builder_add_object(
                &b, SPA_TYPE_OBJECT_ParamMeta, SPA_PARAM_Meta, SPA_PARAM_META_type,
                SPA_POD_Id(SPA_META_Cursor), SPA_PARAM_META_size, SPA_POD_Int(cursorMetaBytes)))};
        pw_stream_update_params(self->m_stream, params, 2);
    }

    static void onProcess(void* data) {
        auto* self = static_cast<ScreenCastProducer*>(data);
        pw_buffer* buffer = pw_stream_dequeue_buffer(self->m_stream);
        if (!buffer) return;
        spa_buffer* b = buffer->buffer;
        auto* meta = static_cast<std::uint8_t*>(
            spa_buffer_find_meta_data(b, SPA_META_Cursor, sizeof(spa_meta_cursor)));
        if (meta) {
            const spa_meta* region = spa_buffer_find_meta(b, SPA_META_Cursor);
            std::memset(meta, 0, region->size);
            std::memcpy(meta, self->m_meta.data(),
                        std::min<std::size_t>(self->m_meta.size(), region->size));
        }
        if (b->n_datas > 0 && b->datas[0].chunk) {
            b->datas[0].chunk->offset = 0;
            b->datas[0].chunk->size = frameWidth * frameHeight * 4;
            b->datas[0].chunk->stride = frameWidth * 4;
        }
        pw_stream_queue_buffer(self->m_stream, buffer);
    }

    pw_thread_loop* m_loop = nullptr;
    pw_context* m_context = nullptr;
    pw_core* m_core = nullptr;
    pw_stream* m_stream = nullptr;
    pw_registry* m_registry = nullptr;
    pw_proxy* m_link = nullptr;
    spa_hook m_streamListener{}, m_registryListener{}, m_coreListener{};
    int m_syncSeq = -1;
    bool m_synced = false;
    uint32_t m_readerNode = 0;
    std::vector<std::uint8_t> m_meta;
};

bool descriptorIsClosed(int fd) {
    return ::fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

// The pointer a compositor sends with its screen-cast reaches the reader through a real
// daemon: its image and hot spot, its moves without a new image, its hiding.
TEST(PipeWireCursorStreamTest, ThePointerOfAScreenCastReachesTheReader) {
    PipeWireDaemon daemon;
    if (!daemon.isRunning()) GTEST_SKIP() << "the pipewire daemon could not be started";
    ScreenCastProducer producer(daemon.connectRemote());
    const quint32 screenNode = producer.nodeId();
    ASSERT_NE(screenNode, 0u);

    const std::unique_ptr<CursorSource> reader =
        openPipeWireCursor(daemon.connectRemote(), screenNode);
    ASSERT_TRUE(reader);
    EXPECT_FALSE(reader->latest());
    ASSERT_TRUE(producer.linkToReader());

    CursorMetaSpec arrow;
    arrow.format = SPA_VIDEO_FORMAT_BGRA;
    arrow.position = {40, 30};
    arrow.hotSpot = {1, 1};
    arrow.pixels = {10, 20, 30, 255, 0, 0, 255, 128, 255, 0, 0, 64, 1, 2, 3, 4};
    ASSERT_TRUE(producer.sendUntil(arrow, [&] {
        const std::optional<PointerState> p = reader->latest();
        return p && p->position == arrow.position;
    }));
    const PointerState shown = *reader->latest();
    EXPECT_EQ(shown.hotSpot, QPoint(1, 1));
    ASSERT_EQ(shown.image.size(), QSize(2, 2));
    EXPECT_EQ(QColor::fromRgba(shown.image.pixel(0, 0)), QColor(30, 20, 10, 255));
    EXPECT_EQ(QColor::fromRgba(shown.image.pixel(1, 0)), QColor(255, 0, 0, 128));
    EXPECT_EQ(QColor::fromRgba(shown.image.pixel(0, 1)), QColor(0, 0, 255, 64));

    CursorMetaSpec moved;
    moved.withBitmap = false;
    moved.position = {10, 5};
    ASSERT_TRUE(producer.sendUntil(moved, [&] {
        const std::optional<PointerState> p = reader->latest();
        return p && p->position == moved.position;
    }));
    EXPECT_EQ(reader->latest()->image, shown.image);

    CursorMetaSpec hidden;
    hidden.id = 0;
    EXPECT_TRUE(producer.sendUntil(hidden, [&] { return !reader->latest(); }));
}

// A remote that hangs up at once, or no remote at all: no reader, and the descriptor
// handed over is released either way.
TEST(PipeWireCursorStreamTest, ARemoteThatHangsUpGivesNoReader) {
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    ::close(ends[1]);
    EXPECT_FALSE(openPipeWireCursor(ends[0], 42));
    EXPECT_TRUE(descriptorIsClosed(ends[0]));

    EXPECT_FALSE(openPipeWireCursor(-1, 42));
}

}  // namespace

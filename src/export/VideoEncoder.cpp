#include "export/VideoEncoder.h"

#include <unistd.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryFile>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "export/Libav.h"
#include "frame/PeloramaError.h"
#include "storage/FileSystemError.h"

namespace {

const Libav& av() {
    return Libav::get();
}

QString avReason(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av().av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

// The libraries' statistics and guesses are no news to the author; errors come back as
// exceptions.
void quiet() {
    av().av_log_set_level(AV_LOG_FATAL);
}

[[noreturn]] void fail(const QString& line) {
    throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"), line);
}

[[noreturn]] void outOfMemory() {
    fail(QStringLiteral("Mémoire insuffisante"));
}

// The file through the descriptor, so that a refused write keeps its system error.
struct FileOutput {
    int fd = -1;
    int error = 0;

    static int write(void* opaque, const uint8_t* buffer, int size) {
        auto* out = static_cast<FileOutput*>(opaque);
        int left = size;
        while (left > 0) {
            const ssize_t n = ::write(out->fd, buffer + (size - left), std::size_t(left));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                out->error = n < 0 ? errno : ENOSPC;
                return AVERROR(out->error);
            }
            left -= int(n);
        }
        return size;
    }
    static int64_t seek(void* opaque, int64_t offset, int whence) {
        auto* out = static_cast<FileOutput*>(opaque);
        if (whence == AVSEEK_SIZE) {
            const off_t here = ::lseek(out->fd, 0, SEEK_CUR);
            const off_t end = ::lseek(out->fd, 0, SEEK_END);
            ::lseek(out->fd, here, SEEK_SET);
            return end;
        }
        const off_t at = ::lseek(out->fd, off_t(offset), whence & ~AVSEEK_FORCE);
        return at < 0 ? AVERROR(errno) : int64_t(at);
    }
};

#if LIBAVFORMAT_VERSION_MAJOR >= 61
int writePacket(void* opaque, const uint8_t* buffer, int size) {
    return FileOutput::write(opaque, buffer, size);
}
#else
int writePacket(void* opaque, uint8_t* buffer, int size) {
    return FileOutput::write(opaque, buffer, size);
}
#endif

// How a packet is kept on disk until the lanes before it are written.
struct SpooledPacket {
    int64_t pts = 0;
    int64_t dts = 0;
    int64_t duration = 0;
    int32_t flags = 0;
    int32_t size = 0;
};

}  // namespace

// One encoder working through a run of consecutive frames on a thread of its own, fed
// through a short queue. The first lane writes into the file as it goes; the others keep
// their packets in a temporary file until the lanes before them are done.
struct VideoEncoder::Lane {
    static constexpr std::size_t QueueDepth = 6;

    qint64 first = 0;  // its first frame
    qint64 end = 0;    // one past its last
    qint64 received = 0;
    AVFrame* shown = nullptr;  // the picture shown last, shared by the frames that repeat it
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    std::thread worker;
    std::deque<AVFrame*> queue;  // nullptr: the end
    std::unique_ptr<QTemporaryFile> spool;

    ~Lane() {
        for (AVFrame* left : queue) av().av_frame_free(&left);
        av().av_frame_free(&shown);
        av().av_packet_free(&packet);
        av().avcodec_free_context(&codec);
    }
};

struct VideoEncoder::State {
    Settings settings;
    QString shownPath;
    FileOutput output;
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVStream* stream = nullptr;
    SwsContext* scaler = nullptr;
    QImage canvas;  // the picture at the video's size, BGRA in memory
    std::vector<std::unique_ptr<Lane>> lanes;
    bool finished = false;

    std::mutex lock;
    std::condition_variable changed;
    std::exception_ptr failure;
    bool stopping = false;

    ~State() {
        stopWorkers();
        lanes.clear();
        av().sws_freeContext(scaler);
        if (format) {
            if (io) {
                av().av_freep(&io->buffer);
                av().avio_context_free(&io);
            }
            av().avformat_free_context(format);
        }
    }

    [[noreturn]] void failed(const char* step, int code) {
        if (output.error) throw FileSystemError(output.error, shownPath);
        fail(QStringLiteral("La vidéo %1 n'a pas pu être écrite (%2 : %3)")
                 .arg(shownPath, QString::fromLatin1(step), avReason(code)));
    }

    void stopWorkers() {
        {
            std::lock_guard<std::mutex> held(lock);
            stopping = true;
        }
        changed.notify_all();
        for (auto& lane : lanes)
            if (lane->worker.joinable()) lane->worker.join();
    }

    void work(Lane& lane, bool direct) {
        for (;;) {
            AVFrame* frame = nullptr;
            {
                std::unique_lock<std::mutex> held(lock);
                changed.wait(held, [&] { return stopping || failure || !lane.queue.empty(); });
                if (stopping || lane.queue.empty() || failure) return;  // given up
                frame = lane.queue.front();
                lane.queue.pop_front();
            }
            changed.notify_all();
            const bool end = !frame;
            try {
                encode(lane, frame, direct);
            } catch (...) {
                std::lock_guard<std::mutex> held(lock);
                if (!failure) failure = std::current_exception();
            }
            av().av_frame_free(&frame);
            if (end || failure) {
                changed.notify_all();
                return;
            }
        }
    }

    // Sends a frame (nullptr: the end) and writes, or keeps, every packet the encoder gives
    // back.
    void encode(Lane& lane, AVFrame* frame, bool direct) {
        int code = av().avcodec_send_frame(lane.codec, frame);
        if (code < 0) failed("encodage", code);
        for (;;) {
            code = av().avcodec_receive_packet(lane.codec, lane.packet);
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return;
            if (code < 0) failed("encodage", code);
            if (direct) {
                write(lane.packet, lane.codec->time_base);
            } else {
                keep(lane, lane.packet);
                av().av_packet_unref(lane.packet);
            }
        }
    }

    void write(AVPacket* packet, AVRational timeBase) {
        av().av_packet_rescale_ts(packet, timeBase, stream->time_base);
        packet->stream_index = stream->index;
        const int code = av().av_interleaved_write_frame(format, packet);
        if (code < 0) failed("écriture", code);
    }

    void keep(Lane& lane, const AVPacket* packet) {
        const SpooledPacket head{packet->pts, packet->dts, packet->duration, packet->flags,
                                 packet->size};
        QTemporaryFile& spool = *lane.spool;
        if (spool.write(reinterpret_cast<const char*>(&head), sizeof head) != sizeof head ||
            spool.write(reinterpret_cast<const char*>(packet->data), packet->size) != packet->size)
            throw FileSystemError(ENOSPC, spool.fileName());
    }

    // The packets a lane kept, into the file.
    void replay(Lane& lane) {
        QTemporaryFile& spool = *lane.spool;
        if (!spool.flush() || !spool.seek(0)) throw FileSystemError(EIO, spool.fileName());
        AVPacket* packet = lane.packet;
        SpooledPacket head;
        while (spool.read(reinterpret_cast<char*>(&head), sizeof head) == sizeof head) {
            if (head.size < 0 || av().av_new_packet(packet, head.size) < 0) outOfMemory();
            if (spool.read(reinterpret_cast<char*>(packet->data), head.size) != head.size)
                throw FileSystemError(EIO, spool.fileName());
            packet->pts = head.pts;
            packet->dts = head.dts;
            packet->duration = head.duration;
            packet->flags = head.flags;
            write(packet, lane.codec->time_base);
            av().av_packet_unref(packet);
        }
    }

    // Hands a frame (nullptr: the end) to a lane's thread; rethrows what failed there.
    void send(Lane& lane, AVFrame* frame) {
        std::unique_lock<std::mutex> held(lock);
        changed.wait(held, [&] { return failure || lane.queue.size() < Lane::QueueDepth; });
        if (failure) {
            av().av_frame_free(&frame);
            std::rethrow_exception(failure);
        }
        lane.queue.push_back(frame);
        held.unlock();
        changed.notify_all();
    }

    AVCodecContext* openCodec(const AVCodec* codec, int threads) {
        AVCodecContext* c = av().avcodec_alloc_context3(codec);
        if (!c) outOfMemory();
        c->width = settings.size.width();
        c->height = settings.size.height();
        c->time_base = AVRational{1, settings.fps};
        c->framerate = AVRational{settings.fps, 1};
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->gop_size = settings.fps * KeyframeSeconds;
        // Frames in their order: the lanes' packets then follow each other in the file.
        c->max_b_frames = 0;
        c->thread_count = threads;
        c->color_range = AVCOL_RANGE_MPEG;
        c->colorspace = AVCOL_SPC_SMPTE170M;
        c->color_primaries = AVCOL_PRI_SMPTE170M;
        c->color_trc = AVCOL_TRC_SMPTE170M;
        if (format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        AVDictionary* options = nullptr;
        if (settings.codec == Codec::H264) {
            av().av_dict_set(&options, "preset", H264Preset, 0);
            av().av_dict_set_int(&options, "crf", H264Crf, 0);
        } else {
            av().av_dict_set_int(&options, "crf", Vp9Crf, 0);
            av().av_dict_set(&options, "b", "0", 0);
            av().av_dict_set(&options, "deadline", "good", 0);
            av().av_dict_set_int(&options, "cpu-used", Vp9CpuUsed, 0);
            av().av_dict_set_int(&options, "row-mt", 1, 0);
        }
        const int code = av().avcodec_open2(c, codec, &options);
        av().av_dict_free(&options);
        if (code < 0) {
            av().avcodec_free_context(&c);
            failed("encodeur", code);
        }
        return c;
    }
};

int VideoEncoder::lanesFor(int threads, qint64 frames, int fps, QSize size) {
    const int cores = threads > 0 ? threads : QThread::idealThreadCount();
    // A lane needs a second of its own to be worth its encoder.
    const qint64 byLength = std::max<qint64>(1, frames / std::max(fps, 1));
    // Each encoder holds a dozen frames: very large slides get fewer of them.
    const qint64 pixels = std::max<qint64>(1, qint64(size.width()) * size.height());
    const qint64 bySize = std::max<qint64>(1, LanePixelBudget / pixels);
    return int(std::clamp<qint64>(std::min({qint64(cores), byLength, bySize}), 1, MaxLanes));
}

VideoEncoder::VideoEncoder(int fd, const QString& path, const QString& shownPath,
                           const Settings& settings, qint64 frameCount)
    : d(std::make_unique<State>()) {
    quiet();
    d->settings = settings;
    d->shownPath = shownPath;
    d->output.fd = fd;
    const bool h264 = settings.codec == Codec::H264;
    const char* codecName = h264 ? "libx264" : "libvpx-vp9";
    const AVCodec* codec = av().avcodec_find_encoder_by_name(codecName);
    if (!codec)
        fail(QStringLiteral("L'encodeur %1 n'est pas installé : la vidéo ne peut être faite")
                 .arg(QString::fromLatin1(codecName)));
    // A "file:" address keeps a name holding a colon from being read as another protocol.
    const QByteArray url = "file:" + QFile::encodeName(path);
    if (av().avformat_alloc_output_context2(&d->format, nullptr, h264 ? "mp4" : "webm",
                                            url.constData()) < 0 ||
        !d->format)
        fail(QStringLiteral("Le format de la vidéo %1 n'est pas disponible").arg(shownPath));
    constexpr int BufferSize = 64 * 1024;
    auto* buffer = static_cast<unsigned char*>(av().av_malloc(BufferSize));
    d->io = av().avio_alloc_context(buffer, BufferSize, 1, &d->output, nullptr, writePacket,
                                    FileOutput::seek);
    if (!d->io) {
        av().av_free(buffer);
        outOfMemory();
    }
    d->format->pb = d->io;
    d->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Only the file itself is ever read back.
    av().av_opt_set(d->format, "protocol_whitelist", "file", 0);
    if (!settings.comment.isEmpty())
        av().av_dict_set(&d->format->metadata, "comment", settings.comment.toUtf8().constData(), 0);
    d->stream = av().avformat_new_stream(d->format, nullptr);
    if (!d->stream) outOfMemory();

    // The frames are cut into runs encoded side by side, each on its own core: a frame
    // waits for the one before it inside an encoder, never across runs. An encoder whose
    // headers differ from the first one's could not share the file: one run then.
    frameCount = std::max<qint64>(frameCount, 1);
    int lanes = lanesFor(settings.threads, frameCount, settings.fps, settings.size);
    const int cores = settings.threads > 0 ? settings.threads : QThread::idealThreadCount();
    const auto openLane = [&](int threads) {
        auto lane = std::make_unique<Lane>();
        lane->codec = d->openCodec(codec, threads);
        lane->packet = av().av_packet_alloc();
        if (!lane->packet) outOfMemory();
        return lane;
    };
    for (int i = 0; i < lanes; ++i) {
        auto lane = openLane(lanes == 1 ? settings.threads : std::max(1, cores / lanes));
        const AVCodecContext* first = i == 0 ? lane->codec : d->lanes.front()->codec;
        if (lane->codec->extradata_size != first->extradata_size ||
            (first->extradata_size > 0 && std::memcmp(lane->codec->extradata, first->extradata,
                                                      std::size_t(first->extradata_size)) != 0)) {
            d->lanes.clear();
            d->lanes.push_back(openLane(settings.threads));
            break;
        }
        d->lanes.push_back(std::move(lane));
    }
    lanes = int(d->lanes.size());
    for (int i = 0; i < lanes; ++i) {
        Lane& lane = *d->lanes[std::size_t(i)];
        lane.first = frameCount * i / lanes;
        lane.end = frameCount * (i + 1) / lanes;
        if (i > 0) {
            lane.spool = std::make_unique<QTemporaryFile>();
            if (!lane.spool->open())
                throw FileSystemError(errno ? errno : EIO, lane.spool->fileTemplate());
        }
    }

    int code = av().avcodec_parameters_from_context(d->stream->codecpar, d->lanes.front()->codec);
    if (code < 0) d->failed("encodeur", code);
    d->stream->time_base = d->lanes.front()->codec->time_base;
    d->stream->avg_frame_rate = d->lanes.front()->codec->framerate;
    d->scaler = av().sws_getContext(settings.size.width(), settings.size.height(), AV_PIX_FMT_BGRA,
                                    settings.size.width(), settings.size.height(),
                                    AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d->scaler) outOfMemory();
    d->canvas = QImage(settings.size, QImage::Format_RGB32);

    AVDictionary* muxing = nullptr;
    // The index first: a browser starts playing before the whole file is there.
    if (h264) av().av_dict_set(&muxing, "movflags", "+faststart", 0);
    code = av().avformat_write_header(d->format, &muxing);
    av().av_dict_free(&muxing);
    if (code < 0) d->failed("en-tête", code);
    for (int i = 0; i < lanes; ++i) {
        Lane& lane = *d->lanes[std::size_t(i)];
        lane.worker = std::thread([this, &lane, i] { d->work(lane, i == 0); });
    }
}

VideoEncoder::~VideoEncoder() = default;

int VideoEncoder::lanes() const {
    return int(d->lanes.size());
}

qint64 VideoEncoder::nextFrame(int lane) const {
    const Lane& of = *d->lanes[std::size_t(lane)];
    return of.first + of.received;
}

int VideoEncoder::readyLane() {
    std::unique_lock<std::mutex> held(d->lock);
    int chosen = -1;
    d->changed.wait(held, [&] {
        if (d->failure) return true;
        chosen = -1;
        bool left = false;
        for (std::size_t i = 0; i < d->lanes.size(); ++i) {
            const Lane& lane = *d->lanes[i];
            if (lane.first + lane.received >= lane.end) continue;
            left = true;
            if (lane.queue.size() >= Lane::QueueDepth) continue;
            if (chosen < 0 || lane.queue.size() < d->lanes[std::size_t(chosen)]->queue.size())
                chosen = int(i);
        }
        return chosen >= 0 || !left;
    });
    if (d->failure) std::rethrow_exception(d->failure);
    return chosen;
}

void VideoEncoder::add(int lane, const QImage& picture) {
    const QImage* source = &picture;
    if (picture.size() != d->settings.size || picture.format() != QImage::Format_RGB32) {
        d->canvas.fill(Qt::black);
        QPainter(&d->canvas).drawImage(0, 0, picture);
        source = &d->canvas;
    }
    // A new picture gets a buffer of its own: the encoder may still hold the last one.
    AVFrame*& frame = d->lanes[std::size_t(lane)]->shown;
    av().av_frame_free(&frame);
    frame = av().av_frame_alloc();
    if (!frame) outOfMemory();
    frame->format = AV_PIX_FMT_YUV420P;
    frame->width = d->settings.size.width();
    frame->height = d->settings.size.height();
    const int code = av().av_frame_get_buffer(frame, 0);
    if (code < 0) d->failed("image", code);
    const uint8_t* planes[1] = {source->constBits()};
    const int strides[1] = {int(source->bytesPerLine())};
    av().sws_scale(d->scaler, planes, strides, 0, source->height(), frame->data, frame->linesize);
    repeat(lane);
}

void VideoEncoder::repeat(int lane) {
    Lane& to = *d->lanes[std::size_t(lane)];
    if (!to.shown) {
        d->canvas.fill(Qt::black);
        return add(lane, d->canvas);
    }
    AVFrame* frame = av().av_frame_clone(to.shown);
    if (!frame) outOfMemory();
    frame->pts = nextFrame(lane);
    {
        std::lock_guard<std::mutex> held(d->lock);
        ++to.received;
    }
    d->send(to, frame);
}

void VideoEncoder::finish() {
    if (d->finished) return;
    for (auto& lane : d->lanes) d->send(*lane, nullptr);
    for (auto& lane : d->lanes) lane->worker.join();
    if (d->failure) std::rethrow_exception(d->failure);
    for (std::size_t i = 1; i < d->lanes.size(); ++i) d->replay(*d->lanes[i]);
    const int code = av().av_write_trailer(d->format);
    if (code < 0) d->failed("fin", code);
    av().avio_flush(d->io);
    if (d->output.error) throw FileSystemError(d->output.error, d->shownPath);
    d->finished = true;
}

QString VideoEncoder::commentOf(const QString& path) {
    quiet();
    AVFormatContext* input = nullptr;
    AVDictionary* options = nullptr;
    av().av_dict_set(&options, "protocol_whitelist", "file", 0);
    av().av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm", 0);
    const QByteArray url = "file:" + QFile::encodeName(path);
    const int code = av().avformat_open_input(&input, url.constData(), nullptr, &options);
    av().av_dict_free(&options);
    if (code < 0) return {};
    const AVDictionaryEntry* entry = av().av_dict_get(input->metadata, "comment", nullptr, 0);
    const QString comment = entry ? QString::fromUtf8(entry->value) : QString();
    av().avformat_close_input(&input);
    return comment;
}

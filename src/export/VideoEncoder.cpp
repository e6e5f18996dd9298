#include "export/VideoEncoder.h"

#include <unistd.h>

#include <QFile>
#include <QPainter>
#include <cerrno>

#include "frame/PeloramaError.h"
#include "storage/FileSystemError.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace {

QString avReason(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

// The libraries' statistics and guesses are no news to the author; errors come back as
// exceptions.
void quiet() {
    av_log_set_level(AV_LOG_FATAL);
}

[[noreturn]] void fail(const QString& line) {
    throw PeloramaError(ErrNo::InvalidCall, QStringLiteral("Pelorama"), line);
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

}  // namespace

struct VideoEncoder::State {
    Settings settings;
    QString shownPath;
    FileOutput output;
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    QImage canvas;  // the picture at the video's size, BGRA in memory
    int64_t next = 0;
    bool hasPicture = false;
    bool finished = false;

    ~State() {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format) {
            if (io) {
                av_freep(&io->buffer);
                avio_context_free(&io);
            }
            avformat_free_context(format);
        }
    }

    [[noreturn]] void failed(const char* step, int code) {
        if (output.error) throw FileSystemError(output.error, shownPath);
        fail(QStringLiteral("La vidéo %1 n'a pas pu être écrite (%2 : %3)")
                 .arg(shownPath, QString::fromLatin1(step), avReason(code)));
    }

    // Sends a frame (nullptr: the end) and writes every packet the encoder gives back.
    void encode(AVFrame* sent) {
        int code = avcodec_send_frame(codec, sent);
        if (code < 0) failed("encodage", code);
        for (;;) {
            code = avcodec_receive_packet(codec, packet);
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return;
            if (code < 0) failed("encodage", code);
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            code = av_interleaved_write_frame(format, packet);
            if (code < 0) failed("écriture", code);
        }
    }
};

VideoEncoder::VideoEncoder(int fd, const QString& path, const QString& shownPath,
                           const Settings& settings)
    : d(std::make_unique<State>()) {
    quiet();
    d->settings = settings;
    d->shownPath = shownPath;
    d->output.fd = fd;
    const bool h264 = settings.codec == Codec::H264;
    const char* codecName = h264 ? "libx264" : "libvpx-vp9";
    const AVCodec* codec = avcodec_find_encoder_by_name(codecName);
    if (!codec)
        fail(QStringLiteral("L'encodeur %1 n'est pas installé : la vidéo ne peut être faite")
                 .arg(QString::fromLatin1(codecName)));
    // A "file:" address keeps a name holding a colon from being read as another protocol.
    const QByteArray url = "file:" + QFile::encodeName(path);
    if (avformat_alloc_output_context2(&d->format, nullptr, h264 ? "mp4" : "webm",
                                       url.constData()) < 0 ||
        !d->format)
        fail(QStringLiteral("Le format de la vidéo %1 n'est pas disponible").arg(shownPath));
    constexpr int BufferSize = 64 * 1024;
    auto* buffer = static_cast<unsigned char*>(av_malloc(BufferSize));
    d->io = avio_alloc_context(buffer, BufferSize, 1, &d->output, nullptr, writePacket,
                               FileOutput::seek);
    if (!d->io) {
        av_free(buffer);
        fail(QStringLiteral("Mémoire insuffisante"));
    }
    d->format->pb = d->io;
    d->format->flags |= AVFMT_FLAG_CUSTOM_IO;
    // Only the file itself is ever read back.
    av_opt_set(d->format, "protocol_whitelist", "file", 0);
    if (!settings.comment.isEmpty())
        av_dict_set(&d->format->metadata, "comment", settings.comment.toUtf8().constData(), 0);

    d->codec = avcodec_alloc_context3(codec);
    d->stream = avformat_new_stream(d->format, nullptr);
    d->frame = av_frame_alloc();
    d->packet = av_packet_alloc();
    if (!d->codec || !d->stream || !d->frame || !d->packet)
        fail(QStringLiteral("Mémoire insuffisante"));
    AVCodecContext* c = d->codec;
    c->width = settings.size.width();
    c->height = settings.size.height();
    c->time_base = AVRational{1, settings.fps};
    c->framerate = AVRational{settings.fps, 1};
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    c->gop_size = settings.fps * KeyframeSeconds;
    c->thread_count = settings.threads;
    c->color_range = AVCOL_RANGE_MPEG;
    c->colorspace = AVCOL_SPC_SMPTE170M;
    c->color_primaries = AVCOL_PRI_SMPTE170M;
    c->color_trc = AVCOL_TRC_SMPTE170M;
    if (d->format->oformat->flags & AVFMT_GLOBALHEADER) c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* options = nullptr;
    if (h264) {
        av_dict_set(&options, "preset", H264Preset, 0);
        av_dict_set_int(&options, "crf", H264Crf, 0);
    } else {
        av_dict_set_int(&options, "crf", Vp9Crf, 0);
        av_dict_set(&options, "b", "0", 0);
        av_dict_set(&options, "deadline", "good", 0);
        av_dict_set_int(&options, "cpu-used", Vp9CpuUsed, 0);
        av_dict_set_int(&options, "row-mt", 1, 0);
    }
    int code = avcodec_open2(c, codec, &options);
    av_dict_free(&options);
    if (code < 0) d->failed("encodeur", code);
    code = avcodec_parameters_from_context(d->stream->codecpar, c);
    if (code < 0) d->failed("encodeur", code);
    d->stream->time_base = c->time_base;
    d->stream->avg_frame_rate = c->framerate;

    d->frame->format = c->pix_fmt;
    d->frame->width = c->width;
    d->frame->height = c->height;
    code = av_frame_get_buffer(d->frame, 0);
    if (code < 0) d->failed("image", code);
    d->scaler = sws_getContext(c->width, c->height, AV_PIX_FMT_BGRA, c->width, c->height,
                               c->pix_fmt, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d->scaler) fail(QStringLiteral("Mémoire insuffisante"));
    d->canvas = QImage(settings.size, QImage::Format_RGB32);

    AVDictionary* muxing = nullptr;
    // The index first: a browser starts playing before the whole file is there.
    if (h264) av_dict_set(&muxing, "movflags", "+faststart", 0);
    code = avformat_write_header(d->format, &muxing);
    av_dict_free(&muxing);
    if (code < 0) d->failed("en-tête", code);
}

VideoEncoder::~VideoEncoder() = default;

int VideoEncoder::framesWritten() const {
    return int(d->next);
}

void VideoEncoder::add(const QImage& picture) {
    const QImage* source = &picture;
    if (picture.size() != d->settings.size || picture.format() != QImage::Format_RGB32) {
        d->canvas.fill(Qt::black);
        QPainter(&d->canvas).drawImage(0, 0, picture);
        source = &d->canvas;
    }
    // The encoder may still hold the last frame: it gets a copy of its own then.
    const int code = av_frame_make_writable(d->frame);
    if (code < 0) d->failed("image", code);
    const uint8_t* planes[1] = {source->constBits()};
    const int strides[1] = {int(source->bytesPerLine())};
    sws_scale(d->scaler, planes, strides, 0, source->height(), d->frame->data, d->frame->linesize);
    d->hasPicture = true;
    repeat();
}

void VideoEncoder::repeat() {
    if (!d->hasPicture) {
        d->canvas.fill(Qt::black);
        return add(d->canvas);
    }
    d->frame->pts = d->next++;
    d->encode(d->frame);
}

void VideoEncoder::finish() {
    if (d->finished) return;
    d->encode(nullptr);
    const int code = av_write_trailer(d->format);
    if (code < 0) d->failed("fin", code);
    avio_flush(d->io);
    if (d->output.error) throw FileSystemError(d->output.error, d->shownPath);
    d->finished = true;
}

QString VideoEncoder::commentOf(const QString& path) {
    quiet();
    AVFormatContext* input = nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2,matroska,webm", 0);
    const QByteArray url = "file:" + QFile::encodeName(path);
    const int code = avformat_open_input(&input, url.constData(), nullptr, &options);
    av_dict_free(&options);
    if (code < 0) return {};
    const AVDictionaryEntry* entry = av_dict_get(input->metadata, "comment", nullptr, 0);
    const QString comment = entry ? QString::fromUtf8(entry->value) : QString();
    avformat_close_input(&input);
    return comment;
}

#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

// FFmpeg's libraries, loaded the first time a video is made: linked into the program they
// would be mapped, with the hundred libraries they bring, by every start of it, the
// editor's and each `pelorama --capture` alike. Each member is the library's function of
// the same name.
struct Libav {
#define PELORAMA_LIBAV_FUNCTIONS(F)                                                                \
    F(av_dict_free)                                                                                \
    F(av_dict_get) F(av_dict_set) F(av_dict_set_int) F(av_frame_alloc) F(av_frame_clone) F(        \
        av_frame_free) F(av_frame_get_buffer) F(av_free) F(av_freep) F(av_interleaved_write_frame) \
        F(av_log_set_level) F(av_malloc) F(av_new_packet) F(av_opt_set) F(av_packet_alloc)         \
            F(av_packet_free) F(av_packet_rescale_ts) F(av_packet_unref) F(av_strerror)            \
                F(av_write_trailer) F(avcodec_alloc_context3) F(avcodec_find_encoder_by_name)      \
                    F(avcodec_free_context) F(avcodec_open2) F(avcodec_parameters_from_context)    \
                        F(avcodec_receive_packet) F(avcodec_send_frame)                            \
                            F(avformat_alloc_output_context2) F(avformat_close_input)              \
                                F(avformat_free_context) F(avformat_new_stream)                    \
                                    F(avformat_open_input) F(avformat_write_header)                \
                                        F(avio_alloc_context) F(avio_context_free) F(avio_flush)   \
                                            F(sws_freeContext) F(sws_getContext) F(sws_scale)
#define PELORAMA_LIBAV_MEMBER(name) decltype(&::name) name = nullptr;
    PELORAMA_LIBAV_FUNCTIONS(PELORAMA_LIBAV_MEMBER)
#undef PELORAMA_LIBAV_MEMBER

    // The libraries, loaded once. Throws PeloramaError, in French, when they are not
    // installed.
    static const Libav& get();
};

// The video decoding libraries (libavformat, libavcodec, libavutil, libswscale), loaded when the first
// video opens: a run that plays no video never maps them or the codec libraries they pull in.
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <string>

namespace engine {

class VideoLibrary {
  public:
    // The calls the decoder makes, with the types the headers give them.
    decltype(&::av_log_set_level) LogSetLevel = nullptr;
    decltype(&::av_log_set_callback) LogSetCallback = nullptr;
    decltype(&::av_log_format_line) LogFormatLine = nullptr;
    decltype(&::av_strerror) StrError = nullptr;
    decltype(&::av_frame_alloc) FrameAlloc = nullptr;
    decltype(&::av_frame_free) FrameFree = nullptr;
    decltype(&::av_frame_unref) FrameUnref = nullptr;

    decltype(&::avcodec_alloc_context3) CodecAllocContext = nullptr;
    decltype(&::avcodec_parameters_to_context) CodecParametersToContext = nullptr;
    decltype(&::avcodec_open2) CodecOpen = nullptr;
    decltype(&::avcodec_free_context) CodecFreeContext = nullptr;
    decltype(&::avcodec_send_packet) CodecSendPacket = nullptr;
    decltype(&::avcodec_receive_frame) CodecReceiveFrame = nullptr;
    decltype(&::avcodec_flush_buffers) CodecFlushBuffers = nullptr;
    decltype(&::av_packet_alloc) PacketAlloc = nullptr;
    decltype(&::av_packet_free) PacketFree = nullptr;
    decltype(&::av_packet_unref) PacketUnref = nullptr;

    decltype(&::avformat_open_input) FormatOpenInput = nullptr;
    decltype(&::avformat_find_stream_info) FormatFindStreamInfo = nullptr;
    decltype(&::avformat_close_input) FormatCloseInput = nullptr;
    decltype(&::av_find_best_stream) FindBestStream = nullptr;
    decltype(&::av_read_frame) ReadFrame = nullptr;
    decltype(&::av_seek_frame) SeekFrame = nullptr;

    decltype(&::sws_getCachedContext) ScaleGetCachedContext = nullptr;
    decltype(&::sws_scale) Scale = nullptr;
    decltype(&::sws_freeContext) ScaleFreeContext = nullptr;

    // Loaded once and kept for the rest of the run; nullptr (with the reason) when it cannot be. The
    // first failure is logged as a warning: videos then show their titles instead of their pictures.
    static const VideoLibrary* Load(std::string& error);
};

}  // namespace engine

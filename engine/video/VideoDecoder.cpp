// libav decoding on the main thread, one frame a call. The codec runs single-threaded: a frame a few
// hundred pixels wide decodes in a millisecond or two, and frame threads would only add delay.
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <cstdarg>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {

namespace {

// libav's own messages go to our log, errors only: its warnings about a stream are not the player's.
void ForwardAvLog(void* object, int level, const char* format, va_list args) {
    if (level > AV_LOG_ERROR) return;
    char line[512];
    int prefix = 1;
    av_log_format_line(object, level, format, args, line, sizeof(line), &prefix);
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!text.empty()) Log::Error("libav: " + text);
}

void RouteAvLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        av_log_set_level(AV_LOG_ERROR);
        av_log_set_callback(ForwardAvLog);
    });
}

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

}  // namespace

struct VideoDecoder::State {
    std::string file;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    bool isDraining = false;
    bool isBrokenReported = false;

    ~State() {
        sws_freeContext(scaler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }

    AVStream* Stream() const { return format->streams[stream]; }

    void ReportBroken(const std::string& what) {
        if (isBrokenReported) return;
        isBrokenReported = true;
        Log::Error("Video " + file + ": " + what);
    }

    // Receives one decoded frame, feeding packets as the codec asks for them.
    bool Receive() {
        while (true) {
            int r = avcodec_receive_frame(codec, frame);
            if (r == 0) return true;
            if (r == AVERROR_EOF) return false;
            if (r != AVERROR(EAGAIN)) {
                ReportBroken("cannot decode: " + AvError(r));
                return false;
            }
            if (isDraining) return false;
            r = av_read_frame(format, packet);
            if (r < 0) {
                // End of the file: the codec gives out what it still holds.
                isDraining = true;
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream) {
                int sent = avcodec_send_packet(codec, packet);
                if (sent < 0 && sent != AVERROR(EAGAIN)) ReportBroken("bad packet: " + AvError(sent));
            }
            av_packet_unref(packet);
        }
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<State> s) : state(std::move(s)) {}

VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& file, std::string& error) {
    RouteAvLog();
    auto s = std::make_unique<State>();
    s->file = file;
    int r = avformat_open_input(&s->format, file.c_str(), nullptr, nullptr);
    if (r < 0) {
        error = "cannot open " + file + ": " + AvError(r);
        return nullptr;
    }
    r = avformat_find_stream_info(s->format, nullptr);
    if (r < 0) {
        error = "cannot read " + file + ": " + AvError(r);
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    s->stream = av_find_best_stream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s->stream < 0 || !decoder) {
        error = file + " holds no video that can be decoded";
        return nullptr;
    }
    s->codec = avcodec_alloc_context3(decoder);
    if (!s->codec || avcodec_parameters_to_context(s->codec, s->Stream()->codecpar) < 0) {
        error = "cannot set up the decoder for " + file;
        return nullptr;
    }
    s->codec->thread_count = 1;
    r = avcodec_open2(s->codec, decoder, nullptr);
    if (r < 0) {
        error = "cannot start the decoder for " + file + ": " + AvError(r);
        return nullptr;
    }
    if (s->codec->width <= 0 || s->codec->height <= 0) {
        error = file + " has no picture size";
        return nullptr;
    }
    s->packet = av_packet_alloc();
    s->frame = av_frame_alloc();
    if (!s->packet || !s->frame) {
        error = "out of memory opening " + file;
        return nullptr;
    }
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(s)));
}

int VideoDecoder::Width() const {
    return state->codec->width;
}

int VideoDecoder::Height() const {
    return state->codec->height;
}

double VideoDecoder::FrameRate() const {
    AVRational rate = state->Stream()->avg_frame_rate;
    if (rate.num <= 0 || rate.den <= 0) rate = state->Stream()->r_frame_rate;
    return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
}

double VideoDecoder::Duration() const {
    if (state->format->duration > 0) return double(state->format->duration) / AV_TIME_BASE;
    AVStream* s = state->Stream();
    if (s->duration > 0) return double(s->duration) * av_q2d(s->time_base);
    double rate = FrameRate();
    return s->nb_frames > 0 && rate > 0.0 ? double(s->nb_frames) / rate : 0.0;
}

bool VideoDecoder::DecodeNext(PixelImage& image, double& seconds) {
    State& s = *state;
    if (!s.Receive()) return false;
    AVFrame* f = s.frame;
    int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
    int64_t start = s.Stream()->start_time != AV_NOPTS_VALUE ? s.Stream()->start_time : 0;
    seconds = pts != AV_NOPTS_VALUE ? double(pts - start) * av_q2d(s.Stream()->time_base) : 0.0;
    s.scaler =
        sws_getCachedContext(s.scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format), f->width,
                             f->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!s.scaler) {
        s.ReportBroken("cannot convert its frames to RGBA");
        av_frame_unref(f);
        return false;
    }
    uint8_t* planes[4] = {image.Prepare(f->width, f->height), nullptr, nullptr, nullptr};
    int pitches[4] = {image.Pitch(), 0, 0, 0};
    sws_scale(s.scaler, f->data, f->linesize, 0, f->height, planes, pitches);
    image.MarkChanged();
    av_frame_unref(f);
    return true;
}

bool VideoDecoder::Rewind() {
    State& s = *state;
    int r = av_seek_frame(s.format, s.stream,
                          s.Stream()->start_time != AV_NOPTS_VALUE ? s.Stream()->start_time : 0,
                          AVSEEK_FLAG_BACKWARD);
    if (r < 0) {
        s.ReportBroken("cannot go back to its start: " + AvError(r));
        return false;
    }
    avcodec_flush_buffers(s.codec);
    s.isDraining = false;
    return true;
}

}  // namespace engine

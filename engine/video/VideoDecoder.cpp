// libav decoding on the main thread, one frame a call. The codec runs single-threaded: a frame a few
// hundred pixels wide decodes in a millisecond or two, and frame threads would only add delay.
#include "engine/video/VideoDecoder.h"

#include <cstdarg>

#include "engine/core/Log.h"
#include "engine/video/VideoLibrary.h"

namespace engine {

namespace {

// libav's own messages go to our log, errors only: its warnings about a stream are not the player's.
// The library the log callback formats with; set before the callback is.
const VideoLibrary* logLibrary = nullptr;

// libav's levels rise as messages get less serious, so anything above AV_LOG_ERROR is dropped. A
// message longer than the line buffer is cut.
void ForwardAvLog(void* object, int level, const char* format, va_list args) {
    if (level > AV_LOG_ERROR || !logLibrary) return;
    char line[512];
    // libav reads and updates this flag to decide whether to print the context's name before the
    // message; 1 asks for it.
    int prefix = 1;
    logLibrary->LogFormatLine(object, level, format, args, line, sizeof(line), &prefix);
    std::string text(line);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!text.empty()) Log::Error("libav: " + text);
}

// Decoders open on the main thread only, so a plain check is enough.
void RouteAvLog(const VideoLibrary& av) {
    if (logLibrary) return;
    logLibrary = &av;
    av.LogSetLevel(AV_LOG_ERROR);
    av.LogSetCallback(ForwardAvLog);
}

std::string AvError(const VideoLibrary& av, int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av.StrError(code, text, sizeof(text));
    return text;
}

}  // namespace

// Holds what libav allocates for one open clip. Open fills it step by step, and when a step fails
// the destructor frees what was reached; the libav free functions accept the pointers that are
// still null.
struct VideoDecoder::State {
    explicit State(const VideoLibrary& library) : av(library) {}

    const VideoLibrary& av;
    std::string file;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    // Index into format->streams; Stream() may be called only after Open has found a video stream.
    int stream = -1;
    // True once the codec has been sent the null packet that ends its input; Rewind clears it.
    bool isDraining = false;
    // Rewind leaves this set, so a broken clip that loops is logged once and not on each round.
    bool isBrokenReported = false;

    ~State() {
        av.ScaleFreeContext(scaler);
        av.FrameFree(&frame);
        av.PacketFree(&packet);
        av.CodecFreeContext(&codec);
        av.FormatCloseInput(&format);
    }

    AVStream* Stream() const { return format->streams[stream]; }

    void ReportBroken(const std::string& what) {
        if (isBrokenReported) return;
        isBrokenReported = true;
        Log::Error("Video " + file + ": " + what);
    }

    // Receives one decoded frame, feeding packets as the codec asks for them.
    bool Receive() {
        // A codec may need several packets for one frame or give several frames for one packet, so
        // it is asked for a frame first and fed only when it answers EAGAIN.
        while (true) {
            int r = av.CodecReceiveFrame(codec, frame);
            if (r == 0) return true;
            if (r == AVERROR_EOF) return false;
            if (r != AVERROR(EAGAIN)) {
                ReportBroken("cannot decode: " + AvError(av, r));
                return false;
            }
            if (isDraining) return false;
            r = av.ReadFrame(format, packet);
            if (r < 0) {
                // End of the file: the codec gives out what it still holds.
                isDraining = true;
                // The null packet starts draining: later calls give out the delayed frames one by
                // one and then AVERROR_EOF, which ends the loop above.
                av.CodecSendPacket(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream) {
                int sent = av.CodecSendPacket(codec, packet);
                // A refused packet does not end the clip; it is reported and the loop goes on with
                // the next one.
                if (sent < 0 && sent != AVERROR(EAGAIN)) ReportBroken("bad packet: " + AvError(av, sent));
            }
            // The same packet is filled by each read, so its data is released on every pass, also
            // when it belongs to another stream such as sound.
            av.PacketUnref(packet);
        }
    }
};

VideoDecoder::VideoDecoder(std::unique_ptr<State> s) : state(std::move(s)) {}

VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::string& file, std::string& error) {
    const VideoLibrary* library = VideoLibrary::Load(error);
    if (!library) return nullptr;
    const VideoLibrary& av = *library;
    RouteAvLog(av);
    auto s = std::make_unique<State>(av);
    s->file = file;
    int r = av.FormatOpenInput(&s->format, file.c_str(), nullptr, nullptr);
    if (r < 0) {
        error = "cannot open " + file + ": " + AvError(av, r);
        return nullptr;
    }
    r = av.FormatFindStreamInfo(s->format, nullptr);
    if (r < 0) {
        error = "cannot read " + file + ": " + AvError(av, r);
        return nullptr;
    }
    const AVCodec* decoder = nullptr;
    s->stream = av.FindBestStream(s->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (s->stream < 0 || !decoder) {
        error = file + " holds no video that can be decoded";
        return nullptr;
    }
    s->codec = av.CodecAllocContext(decoder);
    if (!s->codec || av.CodecParametersToContext(s->codec, s->Stream()->codecpar) < 0) {
        error = "cannot set up the decoder for " + file;
        return nullptr;
    }
    // Must be set before CodecOpen, which sets up the threading.
    s->codec->thread_count = 1;
    r = av.CodecOpen(s->codec, decoder, nullptr);
    if (r < 0) {
        error = "cannot start the decoder for " + file + ": " + AvError(av, r);
        return nullptr;
    }
    // Checked here so that Width and Height are positive once Open has succeeded.
    if (s->codec->width <= 0 || s->codec->height <= 0) {
        error = file + " has no picture size";
        return nullptr;
    }
    s->packet = av.PacketAlloc();
    s->frame = av.FrameAlloc();
    if (!s->packet || !s->frame) {
        error = "out of memory opening " + file;
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot call it.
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
    // The average rate can be unset, in which case the stream's base rate is tried; 0 means
    // neither is known. A rate of 30000/1001 gives about 29.97.
    if (rate.num <= 0 || rate.den <= 0) rate = state->Stream()->r_frame_rate;
    return rate.num > 0 && rate.den > 0 ? av_q2d(rate) : 0.0;
}

double VideoDecoder::Duration() const {
    // The container counts in units of AV_TIME_BASE, so 12500000 is 12.5 seconds, while the stream
    // counts in its own time base. The last resort divides frames by rate, 250 frames at 25 giving
    // 10 seconds, and 0 means unknown.
    if (state->format->duration > 0) return double(state->format->duration) / AV_TIME_BASE;
    AVStream* s = state->Stream();
    if (s->duration > 0) return double(s->duration) * av_q2d(s->time_base);
    double rate = FrameRate();
    return s->nb_frames > 0 && rate > 0.0 ? double(s->nb_frames) / rate : 0.0;
}

bool VideoDecoder::DecodeNext(PixelImage& image, double& seconds) {
    State& s = *state;
    const VideoLibrary& av = s.av;
    if (!s.Receive()) return false;
    AVFrame* f = s.frame;
    int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
    int64_t start = s.Stream()->start_time != AV_NOPTS_VALUE ? s.Stream()->start_time : 0;
    // Times count from the stream's start: pts 93000 with start 3000 and time base 1/90000 gives 1
    // second. A frame without a timestamp reads as 0.
    seconds = pts != AV_NOPTS_VALUE ? double(pts - start) * av_q2d(s.Stream()->time_base) : 0.0;
    // The context is reused while the frame size and format stay the same and replaced when they
    // change, so the returned pointer must be stored. Source and target sizes are equal, so only
    // the pixel format is converted.
    s.scaler = av.ScaleGetCachedContext(s.scaler, f->width, f->height, static_cast<AVPixelFormat>(f->format),
                                        f->width, f->height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr,
                                        nullptr);
    if (!s.scaler) {
        s.ReportBroken("cannot convert its frames to RGBA");
        av.FrameUnref(f);
        return false;
    }
    // RGBA is a single packed plane, so only the first of the four entries is used.
    uint8_t* planes[4] = {image.Prepare(f->width, f->height), nullptr, nullptr, nullptr};
    int pitches[4] = {image.Pitch(), 0, 0, 0};
    av.Scale(s.scaler, f->data, f->linesize, 0, f->height, planes, pitches);
    image.MarkChanged();
    av.FrameUnref(f);
    return true;
}

bool VideoDecoder::Rewind() {
    State& s = *state;
    const VideoLibrary& av = s.av;
    // Seeking backward lands on a keyframe at or before the start, from which decoding can begin.
    int r = av.SeekFrame(s.format, s.stream,
                         s.Stream()->start_time != AV_NOPTS_VALUE ? s.Stream()->start_time : 0,
                         AVSEEK_FLAG_BACKWARD);
    if (r < 0) {
        s.ReportBroken("cannot go back to its start: " + AvError(av, r));
        return false;
    }
    // Drops the frames the codec still holds from before the seek; without this a drained codec
    // would keep answering end of file. The draining flag is cleared with it, or Receive would
    // give up at the codec's first request for a packet.
    av.CodecFlushBuffers(s.codec);
    s.isDraining = false;
    return true;
}

}  // namespace engine

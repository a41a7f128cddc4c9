// Each library is opened by the versioned name of the headers we were built with, so its layout matches
// them and only the runtime packages are needed to play a video.
#include "engine/video/VideoLibrary.h"

#include <SDL_loadso.h>

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Opens the four decoding libraries at run time and fills one table of function pointers from
// them. The work happens on the first Load call: OpenAll opens the libraries in order and Bind
// looks up each function by name. The outcome, good or bad, stays in the static Loaded object, so
// later calls repeat the same answer without touching the disk. A partial success counts as a
// failure and is undone.
constexpr const char* kUtil = "libavutil.so." AV_STRINGIFY(LIBAVUTIL_VERSION_MAJOR);
constexpr const char* kCodec = "libavcodec.so." AV_STRINGIFY(LIBAVCODEC_VERSION_MAJOR);
constexpr const char* kFormat = "libavformat.so." AV_STRINGIFY(LIBAVFORMAT_VERSION_MAJOR);
constexpr const char* kScale = "libswscale.so." AV_STRINGIFY(LIBSWSCALE_VERSION_MAJOR);

// The one record of the load. The pointers in library lead into the code mapped by handles, so the
// two must be filled and cleared together.
struct Loaded {
    VideoLibrary library;
    std::array<void*, 4> handles = {};
    // Tells "not tried yet" from "tried and failed"; isLoaded is false in both cases.
    bool isTried = false;
    bool isLoaded = false;
    std::string error;
};

Loaded& State() {
    static Loaded loaded;
    return loaded;
}

// F is deduced from the slot, so the looked-up address is cast to exactly the type the header
// declares. A message already in error is kept, so one lookup's failure is reported even when
// several names are missing.
template <class F>
bool Bind(void* handle, const char* libraryName, const char* name, F& slot, std::string& error) {
    slot = reinterpret_cast<F>(SDL_LoadFunction(handle, name));
    if (!slot && error.empty()) error = std::string(libraryName) + " has no " + name;
    return slot != nullptr;
}

bool OpenAll(Loaded& s) {
    const std::array<const char*, 4> names = {kUtil, kCodec, kFormat, kScale};
    // libavutil comes first because the other three depend on it, and libavcodec comes before
    // libavformat for the same reason. The unpacking below relies on this order too.
    for (size_t i = 0; i < names.size(); ++i) {
        // Stored before the check, so Load can see how far this got. If libavformat is missing,
        // handles 0 and 1 are set and 2 and 3 stay null.
        s.handles[i] = SDL_LoadObject(names[i]);
        if (!s.handles[i]) {
            s.error = std::string(names[i]) + " cannot be loaded (" + SDL_GetError() + ")";
            return false;
        }
    }
    VideoLibrary& v = s.library;
    void* util = s.handles[0];
    void* codec = s.handles[1];
    void* format = s.handles[2];
    void* scale = s.handles[3];
    std::string& e = s.error;
    // The single & does not short-circuit, so each slot is looked up even after a miss; one null
    // slot makes the whole result false.
    return Bind(util, kUtil, "av_log_set_level", v.LogSetLevel, e) &
           Bind(util, kUtil, "av_log_set_callback", v.LogSetCallback, e) &
           Bind(util, kUtil, "av_log_format_line", v.LogFormatLine, e) &
           Bind(util, kUtil, "av_strerror", v.StrError, e) &
           Bind(util, kUtil, "av_frame_alloc", v.FrameAlloc, e) &
           Bind(util, kUtil, "av_frame_free", v.FrameFree, e) &
           Bind(util, kUtil, "av_frame_unref", v.FrameUnref, e) &
           Bind(codec, kCodec, "avcodec_alloc_context3", v.CodecAllocContext, e) &
           Bind(codec, kCodec, "avcodec_parameters_to_context", v.CodecParametersToContext, e) &
           Bind(codec, kCodec, "avcodec_open2", v.CodecOpen, e) &
           Bind(codec, kCodec, "avcodec_free_context", v.CodecFreeContext, e) &
           Bind(codec, kCodec, "avcodec_send_packet", v.CodecSendPacket, e) &
           Bind(codec, kCodec, "avcodec_receive_frame", v.CodecReceiveFrame, e) &
           Bind(codec, kCodec, "avcodec_flush_buffers", v.CodecFlushBuffers, e) &
           Bind(codec, kCodec, "av_packet_alloc", v.PacketAlloc, e) &
           Bind(codec, kCodec, "av_packet_free", v.PacketFree, e) &
           Bind(codec, kCodec, "av_packet_unref", v.PacketUnref, e) &
           Bind(format, kFormat, "avformat_open_input", v.FormatOpenInput, e) &
           Bind(format, kFormat, "avformat_find_stream_info", v.FormatFindStreamInfo, e) &
           Bind(format, kFormat, "avformat_close_input", v.FormatCloseInput, e) &
           Bind(format, kFormat, "av_find_best_stream", v.FindBestStream, e) &
           Bind(format, kFormat, "av_read_frame", v.ReadFrame, e) &
           Bind(format, kFormat, "av_seek_frame", v.SeekFrame, e) &
           Bind(scale, kScale, "sws_getCachedContext", v.ScaleGetCachedContext, e) &
           Bind(scale, kScale, "sws_scale", v.Scale, e) &
           Bind(scale, kScale, "sws_freeContext", v.ScaleFreeContext, e);
}

}  // namespace

const VideoLibrary* VideoLibrary::Load(std::string& error) {
    Loaded& s = State();
    if (!s.isTried) {
        // Set before the attempt, so a failure is final for the run and its warning is logged
        // once.
        s.isTried = true;
        s.isLoaded = OpenAll(s);
        if (!s.isLoaded) {
            // Nothing half-loaded stays mapped.
            for (auto it = s.handles.rbegin(); it != s.handles.rend(); ++it)
                if (*it) SDL_UnloadObject(*it);
            s.handles = {};
            // The slots bound so far would point into unmapped code, so the table goes back to
            // nulls.
            s.library = VideoLibrary();
            Log::Warning("video: " + s.error + "; videos show their titles instead");
        }
    }
    if (!s.isLoaded) {
        error = s.error;
        return nullptr;
    }
    return &s.library;
}

}  // namespace engine

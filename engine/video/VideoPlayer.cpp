// Video playback: one frame is decoded ahead of the one on show, so a frame is ready the moment its
// time comes and nothing more is held in memory.
#include "engine/video/VideoPlayer.h"

#include <cmath>

#include "engine/core/ExceptionBoundary.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/io/Resources.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

// Drives a clip against a clock of real seconds. Play opens the file and shows its first frame,
// then each Update adds the elapsed time, puts the due frames into the target and checks for the
// end. The decoder pointer decides the mode: when it is null, the clock runs alone over the clip's
// listed length. The frame waiting in next, with nextTime and hasNext, links DecodeAhead to
// ShowDueFrames.
VideoPlayer::VideoPlayer() : target(std::make_shared<PixelImage>()) {}

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : ComponentOf(other),
      clip(other.clip),
      isLooping(other.isLooping),
      loopPointReached(other.loopPointReached),
      target(std::make_shared<PixelImage>()) {}

// Defined here because the header merely declares VideoDecoder, and destroying the unique_ptr
// needs the full type.
VideoPlayer::~VideoPlayer() = default;

double VideoPlayer::length() const {
    if (decoder) return fileLength;
    return clip ? clip->length : 0.0;
}

void VideoPlayer::Play() {
    playTime = 0.0;
    frameIndex = -1;
    decodedFrames = 0;
    // Drops the previous decoder and its waiting frame, so a replay cannot show a picture from the
    // old run.
    CloseFile();
    isPlayingValue = clip != nullptr;
    if (!clip) return;
    OpenFile();
    ShowDueFrames();
}

void VideoPlayer::Stop() {
    isPlayingValue = false;
    playTime = 0.0;
    frameIndex = -1;
    CloseFile();
}

void VideoPlayer::Update() {
    Advance(Time::unscaledDeltaTime());
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::OpenFile() {
    std::string file = Resources::Find(clip->path, {".webm", ".mp4", ".mkv"});
    if (file.empty()) {
        Log::Warning("Video " + clip->path + " has no file; its title shows instead");
        return;
    }
    std::string error;
    decoder = VideoDecoder::Open(file, error);
    if (!decoder) {
        Log::Error("Video " + clip->path + " cannot play: " + error);
        return;
    }
    fileLength = decoder->Duration();
    // Decoding one frame now proves the file has a picture. If it has none, closing the file drops
    // the player back to clock-only mode.
    DecodeAhead();
    if (!hasNext) {
        Log::Error("Video " + clip->path + " has no frame");
        CloseFile();
        return;
    }
    if (fileLength <= 0.0) fileLength = clip->length;
}

void VideoPlayer::CloseFile() {
    decoder.reset();
    hasNext = false;
    next.Clear();
    target->Clear();
}

void VideoPlayer::DecodeAhead() {
    hasNext = decoder && decoder->DecodeNext(next, nextTime);
    if (hasNext) ++decodedFrames;
}

void VideoPlayer::ShowDueFrames() {
    // The first frame shows at once, whatever time its stream gives it.
    while (hasNext && (frameIndex < 0 || nextTime <= playTime)) {
        target->SwapPixels(next);
        ++frameIndex;
        DecodeAhead();
    }
}

void VideoPlayer::Advance(float realSeconds) {
    if (!isPlayingValue || !clip) return;
    playTime += realSeconds;
    if (decoder) ShowDueFrames();
    double total = length();
    // With a file, both the frames and the time must run out, so the last frame stays up until the
    // full length has passed.
    bool isOver = decoder ? !hasNext && playTime >= total : playTime >= total;
    if (isOver) ReachEnd();
}

void VideoPlayer::ReachEnd() {
    double total = length();
    if (isLooping && total > 0.0) {
        // Keeps the overshoot so loops do not drift: 10.3 seconds into a 10 second clip goes on
        // from 0.3.
        playTime = std::fmod(playTime, total);
        if (decoder) {
            frameIndex = -1;
            if (decoder->Rewind()) {
                DecodeAhead();
                ShowDueFrames();
            }
        }
    } else {
        playTime = total;
        isPlayingValue = false;
    }
    // Runs after the state is settled, so a callback that calls Play or Stop has the last word.
    if (loopPointReached)
        Guarded("video end", static_cast<const Component*>(this), [&] { loopPointReached(*this); });
}

}  // namespace engine

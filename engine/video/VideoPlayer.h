// Plays a packaged clip in real time into its target texture (a RawImage shows it where the interface
// asks): Play, Pause, Stop, the time, looping and an end callback. A clip whose file is missing still
// keeps its clock over the list's length, with an empty texture (drawn as a placeholder).
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/PixelImage.h"
#include "engine/video/VideoClip.h"

namespace engine {

class VideoDecoder;

class VideoPlayer : public ComponentOf<VideoPlayer> {
  public:
    VideoPlayer();
    // A copy (a template's clone) plays nothing yet and draws into a texture of its own.
    VideoPlayer(const VideoPlayer& other);
    VideoPlayer& operator=(const VideoPlayer&) = delete;
    ~VideoPlayer() override;

    std::shared_ptr<VideoClip> clip;
    bool isLooping = false;
    // Runs once when a non-looping clip reaches its end (and at each wrap when looping).
    std::function<void(VideoPlayer&)> loopPointReached;

    // From the start, also when playing: opens the clip's file and shows its first frame. Without a
    // clip nothing plays.
    void Play();
    // Ends playback, lets the file go and empties the texture.
    void Stop();
    void Pause() { isPlayingValue = false; }
    bool isPlaying() const { return isPlayingValue; }
    // Seconds into the clip.
    double time() const { return playTime; }
    // Seconds of the clip: the file's own when it plays, else the list's.
    double length() const;
    // Index of the frame on show; -1 before the first.
    long frame() const { return frameIndex; }
    // Frames decoded since Play: frames are decoded as their time comes, never all at once.
    long decodedFrameCount() const { return decodedFrames; }
    // Whether the clip's file is playing (false: no file, only the clock runs).
    bool HasPicture() const { return decoder != nullptr; }
    // Where the frames go.
    std::shared_ptr<const PixelImage> targetTexture() const { return target; }

    // Real seconds of playback; the frame loop calls it from Update.
    void Advance(float realSeconds);
    void Update() override;
    void OnDisable() override;

  private:
    void OpenFile();
    void CloseFile();
    // Puts every frame whose time has come on show, decoding one ahead.
    void ShowDueFrames();
    void DecodeAhead();
    void ReachEnd();

    std::shared_ptr<PixelImage> target;
    std::unique_ptr<VideoDecoder> decoder;
    PixelImage next;
    double nextTime = 0.0;
    bool hasNext = false;
    double fileLength = 0.0;
    bool isPlayingValue = false;
    double playTime = 0.0;
    long frameIndex = -1;
    long decodedFrames = 0;
};

}  // namespace engine

// Reads one packaged clip frame by frame (libavformat, libavcodec) and converts each frame to RGBA
// (libswscale). Nothing is decoded ahead: a frame is decoded when it is asked for.
#pragma once

#include <memory>
#include <string>

#include "engine/render/PixelImage.h"

namespace engine {

class VideoDecoder {
  public:
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // nullptr with the reason when the video libraries cannot be loaded, or the file cannot be opened
    // or holds no video it can decode.
    static std::unique_ptr<VideoDecoder> Open(const std::string& file, std::string& error);

    int Width() const;
    int Height() const;
    // Seconds; from the container, else from the stream's frame count and rate.
    double Duration() const;
    // Frames a second as the stream declares them.
    double FrameRate() const;

    // Decodes the next frame into image (RGBA) and gives its time in seconds; false at the end of
    // the clip or on a broken stream (logged once).
    bool DecodeNext(PixelImage& image, double& seconds);
    // Back to the first frame.
    bool Rewind();

  private:
    struct State;
    explicit VideoDecoder(std::unique_ptr<State> state);
    std::unique_ptr<State> state;
};

}  // namespace engine

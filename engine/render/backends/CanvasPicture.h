// A picture kept for copying straight onto the software canvas at the size it is drawn: premultiplied
// ARGB pixels, and per row the runs that are not see-through, so copies skip empty space and copy
// opaque runs whole.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Surface;

namespace engine {

class CanvasPicture {
  public:
    struct Run {
        int x0 = 0;  // [x0, x1) within the row
        int x1 = 0;
        bool isOpaque = false;
    };

    // The surface sampled to width x height as SDL's scaling blit samples it (the middle of each step),
    // mirrored as asked. isBlended: false for a picture without an alpha channel, which is copied whole.
    static std::unique_ptr<CanvasPicture> Sample(SDL_Surface* source, int width, int height, bool isFlipX,
                                                 bool isFlipY);
    // Another size of a kept picture, sampled the same way (a big picture kept only at one size).
    static std::unique_ptr<CanvasPicture> Resample(const CanvasPicture& from, int width, int height);
    // Straight-alpha ARGB pixels taken as they are (rendered text).
    static std::unique_ptr<CanvasPicture> FromArgb(const uint32_t* pixels, int pitchPixels, int width,
                                                   int height, bool isBlended);

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsBlended() const { return isBlended; }
    int64_t PixelCount() const { return static_cast<int64_t>(width) * height; }
    const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    // The runs of row y that are not fully see-through, left to right.
    const Run* RunsBegin(int y) const { return runs.data() + rowRuns[static_cast<size_t>(y)]; }
    const Run* RunsEnd(int y) const { return runs.data() + rowRuns[static_cast<size_t>(y) + 1]; }

  private:
    // Finds the runs; premultiplies the pixels first unless they are already.
    void Finish(bool isPremultiplied = false);

    int width = 0;
    int height = 0;
    bool isBlended = true;
    std::vector<uint32_t> pixels;
    std::vector<Run> runs;
    std::vector<uint32_t> rowRuns;  // height + 1 offsets into runs
};

}  // namespace engine

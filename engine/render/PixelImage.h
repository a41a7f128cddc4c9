// A picture made at run time (a decoded video frame): RGBA bytes, row by row from the top. Backends
// keep a texture per image and upload it again only when its revision moved on.
#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class PixelImage {
  public:
    PixelImage();
    // A copy is a picture of its own, so a backend never confuses the two textures.
    PixelImage(const PixelImage& other);
    PixelImage& operator=(const PixelImage& other);

    int Width() const { return width; }
    int Height() const { return height; }
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // Unique for the life of the program; the backends' cache key.
    uint64_t Id() const { return id; }
    // Raised by every change of the pixels.
    uint64_t Revision() const { return revision; }

    // Resizes (contents undefined until written) and hands out the bytes to fill; call MarkChanged after.
    uint8_t* Prepare(int w, int h);
    void MarkChanged() { ++revision; }
    // Exchanges pixels and sizes with another image; both count as changed.
    void SwapPixels(PixelImage& other);
    void Clear();

    const uint8_t* Pixels() const { return pixels.data(); }
    int Pitch() const { return width * 4; }

  private:
    uint64_t id = 0;
    uint64_t revision = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace engine

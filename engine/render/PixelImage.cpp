// Run-time pictures: ids come from one counter, so an image that replaces a freed one at the same
// address still gets a texture of its own.
#include "engine/render/PixelImage.h"

#include <atomic>
#include <utility>

namespace engine {

namespace {

uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

}  // namespace

PixelImage::PixelImage() : id(NextId()) {}

PixelImage::PixelImage(const PixelImage& other)
    : id(NextId()), revision(1), width(other.width), height(other.height), pixels(other.pixels) {}

PixelImage& PixelImage::operator=(const PixelImage& other) {
    if (this == &other) return *this;
    width = other.width;
    height = other.height;
    pixels = other.pixels;
    ++revision;
    return *this;
}

uint8_t* PixelImage::Prepare(int w, int h) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
    return pixels.data();
}

void PixelImage::SwapPixels(PixelImage& other) {
    std::swap(width, other.width);
    std::swap(height, other.height);
    pixels.swap(other.pixels);
    ++revision;
    ++other.revision;
}

void PixelImage::Clear() {
    width = 0;
    height = 0;
    pixels.clear();
    ++revision;
}

}  // namespace engine

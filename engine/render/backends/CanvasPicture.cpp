// Sampling and run finding for pictures copied onto the software canvas.
#include "engine/render/backends/CanvasPicture.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace engine {

// Builds pictures for the software canvas as tightly packed 32-bit ARGB rows, already at the size
// wanted. Sample scales and flips an SDL surface, FromArgb copies a raw buffer, and Resample
// rescales a finished picture. Each fills in the size, isBlended and all pixels before calling
// Finish, which records the visible runs of every row and premultiplies the colours. Missing input
// or a size of zero or less gives null.
std::unique_ptr<CanvasPicture> CanvasPicture::Sample(SDL_Surface* source, int width, int height, bool isFlipX,
                                                     bool isFlipY) {
    if (!source || width <= 0 || height <= 0 || source->w <= 0 || source->h <= 0) return nullptr;
    // A surface already in this format is read in place; otherwise the converted copy belongs to
    // this function and is freed below.
    SDL_Surface* argb = source->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? source
                            : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    auto picture = std::make_unique<CanvasPicture>();
    picture->width = width;
    picture->height = height;
    // A picture with neither alpha channel nor colour key is copied, as SDL copies such a texture.
    Uint32 key = 0;
    // Asked of the source, not the converted surface, whose format has an alpha channel whatever
    // the source had.
    picture->isBlended = source->format->Amask != 0 || SDL_GetColorKey(source, &key) == 0;
    picture->pixels.resize(static_cast<size_t>(width) * height);
    // SDL's nearest scaling: 16.16 steps, each output pixel taking the source pixel under its middle.
    const uint32_t stepX = (static_cast<uint32_t>(argb->w) << 16) / static_cast<uint32_t>(width);
    const uint32_t stepY = (static_cast<uint32_t>(argb->h) << 16) / static_cast<uint32_t>(height);
    std::vector<int> columns(static_cast<size_t>(width));
    // Half a step in is the middle of the first output pixel: 4 source pixels over 8 give steps of
    // 0.5 and positions 0.25, 0.75, 1.25, so columns 0, 0, 1.
    uint32_t posX = stepX / 2;
    for (int x = 0; x < width; ++x, posX += stepX)
        columns[static_cast<size_t>(x)] = std::min(argb->w - 1, static_cast<int>(posX >> 16));
    // The column table serves every row, so reversing it once mirrors the whole picture.
    if (isFlipX) std::reverse(columns.begin(), columns.end());
    SDL_LockSurface(argb);
    uint32_t posY = stepY / 2;
    for (int y = 0; y < height; ++y, posY += stepY) {
        const int sy = std::min(argb->h - 1, static_cast<int>(posY >> 16));
        // SDL's pitch is in bytes, so the row is found through a byte pointer before the cast to
        // pixels.
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                           static_cast<ptrdiff_t>(sy) * argb->pitch);
        uint32_t* out = picture->pixels.data() + static_cast<size_t>(isFlipY ? height - 1 - y : y) * width;
        for (int x = 0; x < width; ++x) out[x] = in[columns[static_cast<size_t>(x)]];
    }
    SDL_UnlockSurface(argb);
    if (argb != source) SDL_FreeSurface(argb);
    picture->Finish();
    return picture;
}

std::unique_ptr<CanvasPicture> CanvasPicture::Resample(const CanvasPicture& from, int width, int height) {
    if (width <= 0 || height <= 0 || from.width <= 0 || from.height <= 0) return nullptr;
    auto picture = std::make_unique<CanvasPicture>();
    picture->width = width;
    picture->height = height;
    picture->isBlended = from.isBlended;
    picture->pixels.resize(static_cast<size_t>(width) * height);
    const uint32_t stepX = (static_cast<uint32_t>(from.width) << 16) / static_cast<uint32_t>(width);
    const uint32_t stepY = (static_cast<uint32_t>(from.height) << 16) / static_cast<uint32_t>(height);
    std::vector<int> columns(static_cast<size_t>(width));
    uint32_t posX = stepX / 2;
    for (int x = 0; x < width; ++x, posX += stepX)
        columns[static_cast<size_t>(x)] = std::min(from.width - 1, static_cast<int>(posX >> 16));
    uint32_t posY = stepY / 2;
    for (int y = 0; y < height; ++y, posY += stepY) {
        // These pixels are already premultiplied, and nearest sampling copies them whole, so they
        // stay valid.
        const uint32_t* in = from.Row(std::min(from.height - 1, static_cast<int>(posY >> 16)));
        uint32_t* out = picture->pixels.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) out[x] = in[columns[static_cast<size_t>(x)]];
    }
    // Multiplying again would darken translucent pixels: a channel of 128 at alpha 128 would fall
    // to 64.
    picture->Finish(true);
    return picture;
}

std::unique_ptr<CanvasPicture> CanvasPicture::FromArgb(const uint32_t* pixels, int pitchPixels, int width,
                                                       int height, bool isBlended) {
    if (!pixels || width <= 0 || height <= 0) return nullptr;
    auto picture = std::make_unique<CanvasPicture>();
    picture->width = width;
    picture->height = height;
    picture->isBlended = isBlended;
    picture->pixels.resize(static_cast<size_t>(width) * height);
    // Copied row by row because the source's pitch, counted in pixels here, may differ from the
    // width.
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels + static_cast<ptrdiff_t>(y) * pitchPixels, width,
                    picture->pixels.data() + static_cast<size_t>(y) * width);
    picture->Finish();
    return picture;
}

void CanvasPicture::Finish(bool isPremultiplied) {
    // Row y owns the runs from rowRuns[y] up to rowRuns[y + 1], hence the extra entry; two runs in
    // row 0 and none in row 1 give 0, 2, 2.
    rowRuns.assign(static_cast<size_t>(height) + 1, 0);
    runs.clear();
    for (int y = 0; y < height; ++y) {
        uint32_t* row = pixels.data() + static_cast<size_t>(y) * width;
        int x = 0;
        while (x < width) {
            // Without blending the stored alpha is ignored and each row becomes one opaque run.
            uint32_t a = isBlended ? row[x] >> 24 : 255u;
            if (a == 0) {
                ++x;
                continue;
            }
            Run run;
            run.x0 = x;
            run.isOpaque = a == 255;
            while (x < width) {
                uint32_t ax = isBlended ? row[x] >> 24 : 255u;
                // A run ends at a see-through pixel or where opacity changes: alphas 0, 255, 255,
                // 128 give an opaque run [1, 3) and a translucent one [3, 4).
                if (ax == 0 || (ax == 255) != run.isOpaque) break;
                ++x;
            }
            run.x1 = x;
            runs.push_back(run);
        }
        rowRuns[static_cast<size_t>(y) + 1] = static_cast<uint32_t>(runs.size());
        if (isPremultiplied) continue;
        // Premultiplied from here on: a copy is then one multiply per channel.
        for (int i = 0; i < width; ++i) {
            uint32_t p = row[i];
            uint32_t a = isBlended ? p >> 24 : 255u;
            if (a == 255) {
                // An unblended pixel may hold any alpha, so it is forced to opaque.
                row[i] = p | 0xFF000000u;
                continue;
            }
            // Red and blue share one multiply: each product is at most 255 * 254, which fits its
            // 16 bits without reaching the other.
            uint32_t rb = (p & 0x00FF00FFu) * a;
            uint32_t g = ((p >> 8) & 0xFFu) * a;
            // Divides by 255 using shifts: 200 at alpha 128 is 25600, and (25600 + 1 + 100) >> 8
            // gives 100.
            rb = ((rb + 0x00010001u + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
            g = ((g + 1u + (g >> 8)) >> 8) & 0xFFu;
            row[i] = (a << 24) | rb | (g << 8);
        }
    }
}

}  // namespace engine

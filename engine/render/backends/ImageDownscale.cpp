// Box filter over whole source pixels, one output row at a time, so the extra memory is a row of
// source pixels and a row of sums beside the two pictures.
#include "engine/render/backends/ImageDownscale.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {

// One source row as RGBA bytes; paletted pictures (most maps) are looked up by hand because SDL
// converts only true-colour rows.
bool ReadRow(SDL_Surface* source, int y, std::vector<uint8_t>& row) {
    // Rows are pitch bytes apart, which can be more than the pixels need, so the row address comes
    // from pitch and not from the width.
    const auto* line =
        static_cast<const uint8_t*>(source->pixels) + static_cast<ptrdiff_t>(y) * source->pitch;
    const SDL_PixelFormat* format = source->format;
    if (format->BitsPerPixel == 8 && format->palette) {
        Uint32 key = 0;
        const bool hasKey = SDL_GetColorKey(source, &key) == 0;
        const SDL_Palette* palette = format->palette;
        for (int x = 0; x < source->w; ++x) {
            const uint8_t index = line[x];
            uint8_t* p = row.data() + static_cast<size_t>(x) * 4;
            // A keyed pixel, or an index past the palette's end, becomes all zero: with alpha 0 it
            // adds nothing to the colour sums in Shrink.
            if (index >= palette->ncolors || (hasKey && index == key)) {
                p[0] = p[1] = p[2] = p[3] = 0;
                continue;
            }
            const SDL_Color& c = palette->colors[index];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
        return true;
    }
    // RGBA32 names the byte order in memory, so p[0] to p[3] are red, green, blue and alpha on
    // either endianness, as in the palette branch.
    return SDL_ConvertPixels(source->w, 1, format->format, line, source->pitch, SDL_PIXELFORMAT_RGBA32,
                             row.data(), source->w * 4) == 0;
}

}  // namespace

// Adds up the block of source pixels behind each output pixel, then divides once per block. The
// caller owns the returned surface and frees it.
SDL_Surface* ImageDownscale::Shrink(SDL_Surface* source, int width, int height) {
    if (!source || source->w <= 0 || source->h <= 0) return nullptr;
    const int sw = source->w;
    const int sh = source->h;
    // Never enlarging means sw / width and sh / height are at least 1, so each output pixel has a
    // source pixel of its own.
    width = std::clamp(width, 1, sw);
    height = std::clamp(height, 1, sh);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    // Columns [x0, x1) of the source behind each output column.
    std::vector<int> firstColumn(static_cast<size_t>(width) + 1);
    // One entry more than there are columns, so the last column finds its end at sw. A source 10
    // wide shrunk to 4 gives 0, 2, 5, 7, 10: blocks of 2, 3, 2 and 3 pixels without gap or
    // overlap.
    for (int x = 0; x <= width; ++x)
        firstColumn[static_cast<size_t>(x)] = static_cast<int>(static_cast<int64_t>(x) * sw / width);
    // Each pixel adds up to 255 * 255 = 65025 to a colour sum, so 32 bits would overflow after
    // about 66,000 opaque white pixels in one block.
    struct Sum {
        uint64_t r = 0, g = 0, b = 0, a = 0;
    };
    std::vector<Sum> sums(static_cast<size_t>(width));
    std::vector<uint8_t> row(static_cast<size_t>(sw) * 4);
    bool isRead = true;
    SDL_LockSurface(source);
    SDL_LockSurface(out);
    auto* target = static_cast<uint8_t*>(out->pixels);
    for (int y = 0; y < height && isRead; ++y) {
        const int y0 = static_cast<int>(static_cast<int64_t>(y) * sh / height);
        const int y1 = std::max(y0 + 1, static_cast<int>(static_cast<int64_t>(y + 1) * sh / height));
        std::fill(sums.begin(), sums.end(), Sum{});
        for (int sy = y0; sy < y1 && isRead; ++sy) {
            // A failed read ends both loops; whatever was summed from that row is thrown away with
            // the output surface below.
            isRead = ReadRow(source, sy, row);
            for (int x = 0; x < width; ++x) {
                const int x0 = firstColumn[static_cast<size_t>(x)];
                const int x1 = std::max(x0 + 1, firstColumn[static_cast<size_t>(x) + 1]);
                Sum& s = sums[static_cast<size_t>(x)];
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = row.data() + static_cast<size_t>(sx) * 4;
                    const uint32_t a = p[3];
                    s.r += p[0] * a;
                    s.g += p[1] * a;
                    s.b += p[2] * a;
                    s.a += a;
                }
            }
        }
        auto* outRow = reinterpret_cast<Uint32*>(target + static_cast<ptrdiff_t>(y) * out->pitch);
        for (int x = 0; x < width; ++x) {
            const int x0 = firstColumn[static_cast<size_t>(x)];
            const int x1 = std::max(x0 + 1, firstColumn[static_cast<size_t>(x) + 1]);
            // Counts see-through pixels too: alpha is averaged over the whole block, colour only
            // over the alpha in it.
            const uint64_t count = static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
            const Sum& s = sums[static_cast<size_t>(x)];
            // A fully see-through block has no colour to average, and dividing by its alpha sum
            // would divide by zero.
            if (s.a == 0) {
                outRow[x] = 0;
                continue;
            }
            // Adding half the divisor rounds to nearest. One opaque red pixel beside one
            // see-through pixel gives red 65025 / 255 = 255 and alpha (255 + 1) / 2 = 128: half
            // see-through, but not darkened.
            const auto r = static_cast<Uint32>((s.r + s.a / 2) / s.a);
            const auto g = static_cast<Uint32>((s.g + s.a / 2) / s.a);
            const auto b = static_cast<Uint32>((s.b + s.a / 2) / s.a);
            const auto a = static_cast<Uint32>((s.a + count / 2) / count);
            outRow[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(out);
    SDL_UnlockSurface(source);
    // Checked only after both surfaces are unlocked, so the failure path leaves no lock on the
    // caller's source.
    if (!isRead) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return out;
}

}  // namespace engine

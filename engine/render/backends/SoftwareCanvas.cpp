// Blending on the software canvas. Pixels are ARGB; pictures and layers come premultiplied, so a
// blend is d = s + d * (255 - a) / 255 per channel, two channels at a time in one 32-bit word.
#include "engine/render/backends/SoftwareCanvas.h"

#include <algorithm>
#include <cstring>

#include "engine/render/backends/CanvasPicture.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// x / 255 in each 16-bit half of a word, exact for x up to 255 * 255.
inline uint32_t Div255Pairs(uint32_t x) {
    // Adding x >> 8 and 1 before the shift turns a division by 256 into one by 255, rounded down.
    // For 255 * 128 = 32640 it is (32640 + 127 + 1) >> 8 = 128. The largest input, 65025, grows
    // only to 65280, so the low half never carries into the high one.
    return ((x + 0x00010001u + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// s over d, s premultiplied, inverse = 255 - alpha of s.
inline uint32_t Over(uint32_t d, uint32_t s, uint32_t inverse) {
    // Red and blue share one word, alpha and green the other, which leaves eight empty bits above
    // each channel for its product.
    uint32_t rb = Div255Pairs((d & 0x00FF00FFu) * inverse);
    uint32_t ag = Div255Pairs(((d >> 8) & 0x00FF00FFu) * inverse);
    // The plain addition holds only for premultiplied s: no channel of s exceeds its alpha a, and
    // the scaled d is at most 255 - a, so no byte overflows into its neighbour. Half red
    // 0x80800000 over white has inverse 127 and gives 0xFFFF7F7F.
    return s + (rb | (ag << 8));
}

// s scaled by m (0..255) in every channel.
inline uint32_t Scale(uint32_t s, uint32_t m) {
    uint32_t rb = Div255Pairs((s & 0x00FF00FFu) * m);
    uint32_t ag = Div255Pairs(((s >> 8) & 0x00FF00FFu) * m);
    return rb | (ag << 8);
}

#if defined(__SSE2__)
// x / 255 in each 16-bit lane, exact for x up to 255 * 255: x * 0x8081 >> 23.
inline __m128i Div255(__m128i x) {
    // The high multiply already drops 16 bits, so 7 more make the 23.
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<short>(0x8081))), 7);
}

// Four premultiplied pixels over four pixels.
inline __m128i Over4(__m128i d, __m128i s) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    // Each pixel's alpha spread over its four 16-bit lanes.
    __m128i sLo = _mm_unpacklo_epi8(s, zero), sHi = _mm_unpackhi_epi8(s, zero);
    // Alpha is the fourth lane of each widened pixel, and 0xFF selects that lane four times; one
    // shuffle serves the low pixel, the other the high.
    __m128i aLo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sLo, 0xFF), 0xFF);
    __m128i aHi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sHi, 0xFF), 0xFF);
    __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
    // A product is at most 255 * 255 and fits an unsigned lane, so the low half of the multiply is
    // the whole result.
    dLo = Div255(_mm_mullo_epi16(dLo, _mm_sub_epi16(full, aLo)));
    dHi = Div255(_mm_mullo_epi16(dHi, _mm_sub_epi16(full, aHi)));
    return _mm_add_epi8(s, _mm_packus_epi16(dLo, dHi));
}
#endif

// A run of premultiplied pixels over the row.
void BlendRow(uint32_t* d, const uint32_t* s, int n) {
    // Both loops share i: the wide one takes groups of four and the last one the rest, so n = 10
    // makes two groups and two single pixels. Without SSE2 the last loop does the whole run.
    int i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= n; i += 4) {
        __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), Over4(dv, sv));
    }
#endif
    for (; i < n; ++i) d[i] = Over(d[i], s[i], 255u - (s[i] >> 24));
}

// One premultiplied colour over the row.
void BlendConstant(uint32_t* d, uint32_t s, int n) {
    const uint32_t inverse = 255u - (s >> 24);
    if (inverse == 255) return;  // see-through, and premultiplied so nothing to add
    // An opaque colour hides the row, so the old pixels need not be read.
    if (inverse == 0) {
        std::fill_n(d, n, s);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i sv = _mm_set1_epi32(static_cast<int>(s));
    const __m128i zero = _mm_setzero_si128();
    // d * inverse / 255 as one high multiply: d * (inverse * 257 + 1) >> 16, off by one at most.
    const __m128i factor = _mm_set1_epi16(static_cast<short>(std::min(65535u, inverse * 257u + 1u)));
    for (; i + 4 <= n; i += 4) {
        __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        __m128i lo = _mm_mulhi_epu16(_mm_unpacklo_epi8(dv, zero), factor);
        __m128i hi = _mm_mulhi_epu16(_mm_unpackhi_epi8(dv, zero), factor);
        // For d = 255 the multiply gives exactly inverse, never more, so adding a premultiplied
        // colour cannot wrap a byte.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_add_epi8(sv, _mm_packus_epi16(lo, hi)));
    }
#endif
    for (; i < n; ++i) d[i] = Over(d[i], s, inverse);
}

// Packs the colour straight, not premultiplied. FillRect multiplies by alpha itself, and Blit uses
// only the lower three bytes as tint factors.
uint32_t Argb(const Color& c) {
    return (uint32_t{c.A8()} << 24) | (uint32_t{c.R8()} << 16) | (uint32_t{c.G8()} << 8) | uint32_t{c.B8()};
}

// Rectangles are half-open, so two that only share an edge, such as x 0..10 and 10..20, have
// nothing in common and yield the default rectangle.
CanvasRect Intersect(const CanvasRect& a, const CanvasRect& b) {
    CanvasRect r{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
    if (r.x1 <= r.x0 || r.y1 <= r.y0) return {};
    return r;
}

bool IsEmpty(const CanvasRect& r) {
    return r.x1 <= r.x0 || r.y1 <= r.y0;
}

}  // namespace

// Draws and a clear still waiting are dropped, not written to the old target, so call Flush first
// to keep them. The canvas only borrows the pixels, and as drawing is deferred they must stay
// valid until Flush. ClearClip comes last because it reads the new size.
void SoftwareCanvas::SetTarget(uint32_t* targetPixels, int pitchPixels, int w, int h) {
    pixels = targetPixels;
    pitch = pitchPixels;
    width = w;
    height = h;
    commands.clear();
    isFrameClearPending = false;
    isClearPending = false;
    ClearClip();
}

void SoftwareCanvas::SetClip(const CanvasRect& rect) {
    clip.x0 = std::clamp(rect.x0, 0, width);
    clip.y0 = std::clamp(rect.y0, 0, height);
    // The lower bound is the x0 just clamped, so a reversed or outside rectangle becomes an empty
    // one instead of a negative width. With width 100, x 120..50 gives 100..100.
    clip.x1 = std::clamp(rect.x1, clip.x0, width);
    clip.y1 = std::clamp(rect.y1, clip.y0, height);
}

void SoftwareCanvas::ClearClip() {
    clip = CanvasRect{0, 0, width, height};
}

// Writes no pixels yet: the colour waits for Flush, which applies it beneath the commands recorded
// from here on. The clip is also reset to the whole target.
void SoftwareCanvas::Clear(const Color& color) {
    ClearClip();
    // Whatever was drawn before lies under the clear.
    commands.clear();
    clearColor = Argb(color);
    isFrameClearPending = true;
}

void SoftwareCanvas::FillRect(const CanvasRect& rect, const Color& color) {
    const uint32_t a = color.A8();
    CanvasRect bounds = Intersect(rect, clip);
    if (IsEmpty(bounds) || a == 0) return;
    const uint32_t straight = Argb(color);
    Command c;
    c.kind = Command::Kind::Fill;
    // The clip is stored by value because SetClip may change it before Flush draws the command.
    c.clip = clip;
    c.bounds = bounds;
    // Alpha is masked off before scaling and put back whole, otherwise it would be multiplied by
    // itself. Red 255 at alpha 128 becomes 0x80800000.
    c.color = a == 255 ? straight : ((a << 24) | Scale(straight & 0x00FFFFFFu, a));
    commands.push_back(std::move(c));
}

void SoftwareCanvas::Draw(std::shared_ptr<const CanvasPicture> picture, int x, int y, const Color& tint) {
    if (!picture) return;
    CanvasRect bounds = Intersect({x, y, x + picture->Width(), y + picture->Height()}, clip);
    // Tint alpha 0 hides only a blended picture; one without alpha ignores it and is still
    // recorded.
    if (IsEmpty(bounds) || (picture->IsBlended() && tint.A8() == 0)) return;
    Command c;
    c.kind = Command::Kind::Picture;
    c.clip = clip;
    c.bounds = bounds;
    c.x = x;
    c.y = y;
    c.tint = tint;
    // Moved only after its size and blending have been read; the command then shares ownership, so
    // the picture outlives the caller's pointer until Flush.
    c.picture = std::move(picture);
    commands.push_back(std::move(c));
}

void SoftwareCanvas::Draw(std::shared_ptr<const TriangleLayer> layer) {
    if (!layer) return;
    // A layer has no position of its own here: its bounds are already in canvas coordinates.
    CanvasRect bounds = Intersect(layer->Bounds(), clip);
    if (IsEmpty(bounds)) return;
    Command c;
    c.kind = Command::Kind::Layer;
    c.clip = clip;
    c.bounds = bounds;
    c.layer = std::move(layer);
    commands.push_back(std::move(c));
}

// Replays the commands in the order recorded, once for each band they touch. Fill, Blit and Replay
// read the clip member, so it is narrowed for each command and the caller's clip is put back at
// the end.
void SoftwareCanvas::Flush() {
    if (commands.empty() && !isFrameClearPending) return;
    const CanvasRect kept = clip;
    const CanvasRect screen{0, 0, width, height};
    // A band of rows small enough to stay in the core's cache while every draw passes over it.
    const int bandRows = std::max(8, kBandBytes / std::max(1, width * 4));
    // At width 1920 a row takes 7680 bytes, so a band has 34 rows; the last band is cut at the
    // height.
    for (int top = 0; top < height; top += bandRows) {
        band = CanvasRect{0, top, width, std::min(height, top + bandRows)};
        // The frame's clear is armed anew for each band, since the first draw that needs it in one
        // band settles it there only.
        isClearPending = isFrameClearPending;
        for (const Command& c : commands) {
            if (c.bounds.y1 <= band.y0 || c.bounds.y0 >= band.y1) continue;
            clip = Intersect(c.clip, band);
            if (IsEmpty(clip)) continue;
            switch (c.kind) {
                case Command::Kind::Fill:
                    Fill(c.bounds, c.color);
                    break;
                case Command::Kind::Picture:
                    // The recorded clip is compared, not the narrowed one, which would equal the
                    // screen only if one band held it all.
                    Blit(*c.picture, c.x, c.y, c.tint, c.clip == screen);
                    break;
                case Command::Kind::Layer:
                    Replay(*c.layer);
                    break;
            }
        }
        // A band that no draw settled still needs its clear colour.
        SettleBand();
    }
    // Also releases the shared pictures and layers, which had to live through the last band.
    commands.clear();
    isFrameClearPending = false;
    isClearPending = false;
    clip = kept;
}

// Overwrites without blending and ignores the clip, so callers pass rectangles already within the
// target.
void SoftwareCanvas::FillPlain(const CanvasRect& r, uint32_t argb) {
    for (int y = r.y0; y < r.y1; ++y) std::fill_n(Row(y) + r.x0, r.x1 - r.x0, argb);
}

// Called before anything blends, so the pixels underneath are the cleared ones. The flag makes
// later calls in the same band do nothing.
void SoftwareCanvas::SettleBand() {
    if (!isClearPending) return;
    isClearPending = false;
    FillPlain(band, clearColor);
}

// Leaves the kept part unwritten, so the caller must then overwrite every pixel of it. The rest is
// four strips: full-width ones above and below, and left and right ones between them. Strips
// without rows or columns write nothing.
void SoftwareCanvas::ClearAround(const CanvasRect& kept) {
    isClearPending = false;
    CanvasRect inside = Intersect(kept, band);
    if (IsEmpty(inside)) {
        FillPlain(band, clearColor);
        return;
    }
    FillPlain({band.x0, band.y0, band.x1, inside.y0}, clearColor);
    FillPlain({band.x0, inside.y1, band.x1, band.y1}, clearColor);
    FillPlain({band.x0, inside.y0, inside.x0, inside.y1}, clearColor);
    FillPlain({inside.x1, inside.y0, band.x1, inside.y1}, clearColor);
}

void SoftwareCanvas::Fill(const CanvasRect& rect, uint32_t premultiplied) {
    const int x0 = std::max(rect.x0, clip.x0), x1 = std::min(rect.x1, clip.x1);
    const int y0 = std::max(rect.y0, clip.y0), y1 = std::min(rect.y1, clip.y1);
    // Returning before SettleBand leaves the clear pending, so a later opaque picture can still
    // spare it.
    if (x0 >= x1 || y0 >= y1) return;
    SettleBand();
    for (int y = y0; y < y1; ++y) BlendConstant(Row(y) + x0, premultiplied, x1 - x0);
}

void SoftwareCanvas::Blit(const CanvasPicture& picture, int x, int y, const Color& tint, bool isFullClip) {
    const int y0 = std::max(y, clip.y0), y1 = std::min(y + picture.Height(), clip.y1);
    const int cx0 = clip.x0, cx1 = clip.x1;
    if (y0 >= y1 || x >= cx1 || x + picture.Width() <= cx0) return;
    const uint32_t tintA = tint.A8();
    const uint32_t tintRgb = Argb(tint) & 0x00FFFFFFu;
    // Plain means the source pixels can be used as they are: a white tint, with an alpha that is
    // full or has nothing to act on.
    const bool isPlain = tintRgb == 0x00FFFFFFu && (tintA == 255 || !picture.IsBlended());
    if (picture.IsBlended() && tintA == 0) return;
    // The screen's clear is left out where an opaque picture (the map) covers it anyway.
    if (isClearPending && isPlain && !picture.IsBlended() && isFullClip)
        ClearAround({x, y, x + picture.Width(), y + picture.Height()});
    // Does nothing after ClearAround, which has already dropped the flag.
    SettleBand();
    // A picture without alpha is copied (its tint alpha has nothing to act on), the rest blended.
    const uint32_t tintR = (tintRgb >> 16) & 0xFF, tintG = (tintRgb >> 8) & 0xFF, tintB = tintRgb & 0xFF;
    for (int row = y0; row < y1; ++row) {
        const int py = row - y;
        const uint32_t* src = picture.Row(py);
        uint32_t* dst = Row(row);
        // Runs are spans in the picture's own columns; pixels outside them are left as they are on
        // the canvas.
        for (const CanvasPicture::Run* run = picture.RunsBegin(py); run != picture.RunsEnd(py); ++run) {
            const int a0 = std::max(x + run->x0, cx0), a1 = std::min(x + run->x1, cx1);
            if (a0 >= a1) continue;
            // Back to picture columns: with x = -10 and a clip starting at 0, a run from column 0
            // is read from column 10.
            const uint32_t* s = src + (a0 - x);
            uint32_t* d = dst + a0;
            const int n = a1 - a0;
            if (isPlain) {
                if (run->isOpaque)
                    std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
                else
                    BlendRow(d, s, n);
                continue;
            }
            for (int i = 0; i < n; ++i) {
                const uint32_t p = s[i];
                uint32_t a = p >> 24;
                uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                // Adding 127 rounds to nearest: 200 * 200 / 255 is 156.86 and gives 157.
                r = (r * tintR + 127) / 255;
                g = (g * tintG + 127) / 255;
                b = (b * tintB + 127) / 255;
                if (picture.IsBlended()) {
                    // Colour is premultiplied, so the tint's alpha must scale it along with a;
                    // otherwise a channel could exceed alpha and overflow in Over.
                    r = (r * tintA + 127) / 255;
                    g = (g * tintA + 127) / 255;
                    b = (b * tintA + 127) / 255;
                    a = (a * tintA + 127) / 255;
                    d[i] = Over(d[i], (a << 24) | (r << 16) | (g << 8) | b, 255u - a);
                } else {
                    d[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
                }
            }
        }
    }
}

void SoftwareCanvas::Replay(const TriangleLayer& layer) {
    SettleBand();
    const uint32_t* layerPixels = layer.Pixels();
    // The runs are ordered by row, so those from clip.y0 up to the first of clip.y1 are exactly
    // the clip's rows, and only the columns need cutting.
    for (const TriangleLayer::Run *run = layer.RunsFrom(clip.y0), *end = layer.RunsFrom(clip.y1); run != end;
         ++run) {
        const int x0 = std::max(run->x0, clip.x0), x1 = std::min(run->x1, clip.x1);
        if (x0 >= x1) continue;
        uint32_t* d = Row(run->y) + x0;
        // A negative offset marks a run of one colour. Otherwise it is the index of the run's
        // first pixel, moved on by the columns cut at the left: a run from 5 clipped at 8 starts 3
        // pixels later.
        if (run->offset < 0)
            BlendConstant(d, run->color, x1 - x0);
        else
            BlendRow(d, layerPixels + run->offset + (x0 - run->x0), x1 - x0);
    }
}

}  // namespace engine

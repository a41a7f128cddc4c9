// Pages are ARGB textures cleared to see-through when made; a picture is written with its padding
// cleared too, so a place used before shows nothing of its last picture at the edges.
#include "engine/render/backends/TextureAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Empty pixels kept on every side of a picture, so filtered sampling at its edge does not reach a
// neighbour.
constexpr int kPadding = 1;
// The white block sits in rows above the packed pictures: 4 x 4 pixels, sampled in its middle.
constexpr int kReservedRows = 8;
// Used for the row as well as the column: the block covers pixels 2 to 5 both ways, inside the
// reserved rows.
constexpr int kWhiteX = 2;
constexpr int kWhiteSize = 4;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// A positive size is taken as asked, without checking the renderer's limits. Otherwise the largest
// allowed size is cut to those limits, and a limit of 0 is passed over.
int PageSizeFor(SDL_Renderer* renderer, int asked) {
    if (asked > 0) return asked;
    SDL_RendererInfo info{};
    int most = TextureAtlas::kMostPageSize;
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        if (info.max_texture_width > 0) most = std::min(most, info.max_texture_width);
        if (info.max_texture_height > 0) most = std::min(most, info.max_texture_height);
    }
    return most;
}

}  // namespace

// No page is made here; the first picture or fill that needs one makes it. With SDL's software
// renderer, turned pictures go through SDL_RenderCopyExF instead of triangles.
TextureAtlas::TextureAtlas(SDL_Renderer* sdlRenderer, int pageSize)
    : renderer(sdlRenderer), packer(PageSizeFor(sdlRenderer, pageSize), kPadding, kReservedRows) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0)
        isTurningByTriangles = false;
}

// Frees the pages only; a picture with its own texture gives it back through Remove. SDL destroys
// a renderer's textures along with it, so the atlas must go before the renderer.
TextureAtlas::~TextureAtlas() {
    for (Page& page : pages)
        if (page.texture) SDL_DestroyTexture(page.texture);
}

bool TextureAtlas::MakePage() {
    const int size = packer.PageSize();
    Page page;
    page.texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (!page.texture) {
        Log::Warning(std::string("An atlas page cannot be made: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    // A new static texture has undefined contents, so the whole page is uploaded once.
    std::vector<uint32_t> clear(static_cast<size_t>(size) * size, 0u);
    for (int y = 0; y < kWhiteSize; ++y)
        std::fill_n(clear.begin() + static_cast<ptrdiff_t>(y + kWhiteX) * size + kWhiteX, kWhiteSize,
                    0xFFFFFFFFu);
    SDL_UpdateTexture(page.texture, nullptr, clear.data(), size * 4);
    // The middle is 2 + 2 = 4 pixels in, stored as a fraction of the page: 4 / 1024 on a page of
    // 1024.
    const float middle = static_cast<float>(kWhiteX) + kWhiteSize * 0.5f;
    page.white = SDL_FPoint{middle / static_cast<float>(size), middle / static_cast<float>(size)};
    pages.push_back(page);
    return true;
}

// Places the picture on a page, or gives it its own texture when no place or page can be had. A
// picture with a null texture means failure. The surface stays the caller's.
AtlasPicture TextureAtlas::Put(SDL_Surface* surface, bool isOpaque) {
    AtlasPicture picture;
    if (!surface || surface->w <= 0 || surface->h <= 0) return picture;
    picture.isOpaque = isOpaque;
    std::optional<AtlasSlot> slot = packer.Place(surface->w, surface->h);
    // The packer may name a page that has no texture yet, so pages are made until that index
    // exists. If one cannot be made, the place is given back and the reset slot ends the loop.
    while (slot && slot->page >= PageCount())
        if (!MakePage()) {
            packer.Free(*slot);
            slot.reset();
        }
    if (!slot) {
        picture.texture = SDL_CreateTextureFromSurface(renderer, surface);
        if (!picture.texture) return picture;
        SDL_SetTextureBlendMode(picture.texture, isOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        picture.isOwn = true;
        picture.source = SDL_Rect{0, 0, surface->w, surface->h};
        picture.textureWidth = surface->w;
        picture.textureHeight = surface->h;
        ++ownTextures;
        return picture;
    }
    SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) {
        // The place is already reserved, so a failed conversion has to return it.
        packer.Free(*slot);
        return picture;
    }
    // Copies waiting to be drawn may use the place this picture takes over.
    FlushCopies();
    const int outerWidth = slot->width + 2 * kPadding;
    const int outerHeight = slot->height + 2 * kPadding;
    std::vector<uint32_t> pixels(static_cast<size_t>(outerWidth) * outerHeight, 0u);
    SDL_LockSurface(argb);
    // Copied row by row because a surface's pitch may be wider than its pixels.
    for (int y = 0; y < slot->height; ++y)
        std::memcpy(&pixels[static_cast<size_t>(y + kPadding) * outerWidth + kPadding],
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<ptrdiff_t>(y) * argb->pitch,
                    static_cast<size_t>(slot->width) * 4);
    SDL_UnlockSurface(argb);
    if (argb != surface) SDL_FreeSurface(argb);
    const Page& page = pages[static_cast<size_t>(slot->page)];
    // The upload includes the border: a 32 x 16 picture at (10, 10) writes 34 x 18 pixels from (9,
    // 9). The source rectangle below leaves the border out.
    SDL_Rect outer{slot->x - kPadding, slot->y - kPadding, outerWidth, outerHeight};
    SDL_UpdateTexture(page.texture, &outer, pixels.data(), outerWidth * 4);
    picture.texture = page.texture;
    picture.source = SDL_Rect{slot->x, slot->y, slot->width, slot->height};
    picture.textureWidth = packer.PageSize();
    picture.textureHeight = packer.PageSize();
    picture.slot = *slot;
    return picture;
}

// Waiting copies are drawn first, since they still refer to this texture or place. The picture is
// reset at the end, so removing it twice does no harm.
void TextureAtlas::Remove(AtlasPicture& picture) {
    if (!picture.texture) return;
    FlushCopies();
    if (picture.isOwn) {
        SDL_DestroyTexture(picture.texture);
        --ownTextures;
    } else {
        packer.Free(picture.slot);
    }
    picture = AtlasPicture{};
}

void TextureAtlas::Copy(const AtlasPicture& picture, const SDL_FRect& dest, SDL_Color color, bool isFlipX,
                        bool isFlipY, float rotation, SDL_FPoint pivot) {
    if (!picture.texture) return;
    // Pages blend whatever is drawn from them, so full alpha is what keeps an opaque picture
    // opaque.
    if (picture.isOpaque) color.a = 255;
    if (rotation != 0.0f && !isTurningByTriangles) {
        // This path draws at once, so the waiting copies must go first to keep the drawing order.
        FlushCopies();
        SDL_SetTextureColorMod(picture.texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(picture.texture, color.a);
        const int flip = (isFlipX ? SDL_FLIP_HORIZONTAL : 0) | (isFlipY ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer, picture.texture, &picture.source, &dest, rotation, &pivot,
                          static_cast<SDL_RendererFlip>(flip));
        // Triangles take their colour from their vertices only where the texture adds none.
        SDL_SetTextureColorMod(picture.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(picture.texture, 255);
        return;
    }
    const float tw = static_cast<float>(picture.textureWidth);
    const float th = static_cast<float>(picture.textureHeight);
    // Texture coordinates run from 0 to 1: a source starting at pixel 256 of a 1024 page gives
    // 0.25.
    float u0 = static_cast<float>(picture.source.x) / tw;
    float u1 = static_cast<float>(picture.source.x + picture.source.w) / tw;
    float v0 = static_cast<float>(picture.source.y) / th;
    float v1 = static_cast<float>(picture.source.y + picture.source.h) / th;
    // Flipping swaps the texture's edges and leaves the corners alone, so a turn applies to the
    // flipped picture, as in SDL_RenderCopyExF.
    if (isFlipX) std::swap(u0, u1);
    if (isFlipY) std::swap(v0, v1);
    SDL_FPoint corners[4] = {{dest.x, dest.y},
                             {dest.x + dest.w, dest.y},
                             {dest.x + dest.w, dest.y + dest.h},
                             {dest.x, dest.y + dest.h}};
    if (rotation != 0.0f) {
        const float c = std::cos(rotation * kDegToRad);
        const float s = std::sin(rotation * kDegToRad);
        const SDL_FPoint origin{dest.x + pivot.x, dest.y + pivot.y};
        // The pivot is relative to the destination's top left. With y pointing down a positive
        // angle turns clockwise: at 90 degrees a corner 10 to the right of the pivot moves 10
        // below it.
        for (SDL_FPoint& p : corners) {
            const float dx = p.x - origin.x, dy = p.y - origin.y;
            p = SDL_FPoint{origin.x + dx * c - dy * s, origin.y + dx * s + dy * c};
        }
    }
    // Same order as the corners, clockwise from the top left, so each corner keeps its own texture
    // point after turning.
    const SDL_FPoint coords[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    batch.AddQuad(renderer, picture.texture, corners, coords, color);
}

// Prefers the page the batch is already using, so a fill can follow pictures without a change of
// texture. Null comes back only when there is no page and none can be made. The pointer goes into
// pages, so a later MakePage may invalidate it.
const TextureAtlas::Page* TextureAtlas::FillPage() {
    for (const Page& page : pages)
        if (page.texture == batch.Texture()) return &page;
    if (pages.empty() && !MakePage()) return nullptr;
    return &pages.front();
}

void TextureAtlas::Fill(const SDL_FRect& rect, SDL_Color color) {
    const Page* page = FillPage();
    if (!page) {
        FlushCopies();
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &rect);
        return;
    }
    // Two pixels of the white block's middle stretched over the rectangle: a copy like any other.
    const float size = static_cast<float>(packer.PageSize());
    // One pixel in texture coordinates. Around the middle at 4 this samples pixels 3 to 5, leaving
    // a white pixel on each side for filtering.
    const float half = 1.0f / size;
    const SDL_FPoint w = page->white;
    const SDL_FPoint corners[4] = {{rect.x, rect.y},
                                   {rect.x + rect.w, rect.y},
                                   {rect.x + rect.w, rect.y + rect.h},
                                   {rect.x, rect.y + rect.h}};
    const SDL_FPoint coords[4] = {{w.x - half, w.y - half},
                                  {w.x + half, w.y - half},
                                  {w.x + half, w.y + half},
                                  {w.x - half, w.y + half}};
    batch.AddQuad(renderer, page->texture, corners, coords, color);
}

// Overwrites the texture coordinates in the caller's vertices: all of them point at the white
// middle, so only the vertex colours show. Three vertices in a row make one triangle.
void TextureAtlas::FillTriangles(std::vector<SDL_Vertex>& vertices) {
    const Page* page = FillPage();
    if (!page) {
        FlushCopies();
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
        return;
    }
    for (SDL_Vertex& v : vertices) v.tex_coord = page->white;
    batch.AddTriangles(renderer, page->texture, vertices.data(), vertices.size());
}

}  // namespace engine

// Pictures for an accelerated renderer kept on a few big textures (pages), so that a frame's copies
// share textures and go out in few calls. A picture too big for a page gets a texture of its own.
// Each page also holds a small white block, so filled rectangles and triangles join the same calls.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/backends/AtlasPacker.h"
#include "engine/render/backends/CopyBatch.h"

namespace engine {

struct AtlasPicture {
    SDL_Texture* texture = nullptr;  // a page, or the picture's own
    SDL_Rect source{};               // its pixels within the texture
    int textureWidth = 0;
    int textureHeight = 0;
    bool isOwn = false;
    // Drawn over what lies below whatever the tint's alpha, as a picture without an alpha channel is.
    bool isOpaque = false;
    AtlasSlot slot;
    bool IsValid() const { return texture != nullptr; }
};

class TextureAtlas {
  public:
    // pageSize 0: as big as the renderer allows, up to kMostPageSize.
    explicit TextureAtlas(SDL_Renderer* renderer, int pageSize = 0);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    static constexpr int kMostPageSize = 2048;

    // The surface's pixels copied in; invalid when the renderer refuses.
    AtlasPicture Put(SDL_Surface* surface, bool isOpaque);
    // Its place or its own texture given back; the picture is invalid after.
    void Remove(AtlasPicture& picture);

    // dest as SDL_RenderCopyEx takes it: rotation clockwise in degrees about pivot (pixels within
    // dest), mirrored before it is turned.
    void Copy(const AtlasPicture& picture, const SDL_FRect& dest, SDL_Color color, bool isFlipX = false,
              bool isFlipY = false, float rotation = 0.0f, SDL_FPoint pivot = {0.0f, 0.0f});
    void Fill(const SDL_FRect& rect, SDL_Color color);
    // Every three vertices one triangle; their texture coordinates are set here.
    void FillTriangles(std::vector<SDL_Vertex>& vertices);
    // Gathered copies go to the renderer, before anything else draws or the frame is shown.
    void FlushCopies() { batch.Flush(renderer); }
    // Turned copies join the gathered triangles (a graphics card), or are drawn one by one by SDL's
    // rotating blitter (a software renderer, whose triangles sample small pictures a pixel off).
    bool IsTurningByTriangles() const { return isTurningByTriangles; }
    void SetTurningByTriangles(bool isOn) { isTurningByTriangles = isOn; }

    int PageSize() const { return packer.PageSize(); }
    int PageCount() const { return static_cast<int>(pages.size()); }
    int OwnTextureCount() const { return ownTextures; }
    int64_t SubmitCount() const { return batch.SubmitCount(); }

  private:
    struct Page {
        SDL_Texture* texture = nullptr;
        SDL_FPoint white{};  // the white block's middle, in texture coordinates
    };
    // The page for a new place, made when the packer opened it.
    bool MakePage();
    // The white block of the page the batch is drawing from, so a fill never breaks it.
    const Page* FillPage();

    SDL_Renderer* renderer = nullptr;
    AtlasPacker packer;
    std::vector<Page> pages;
    CopyBatch batch;
    int ownTextures = 0;
    bool isTurningByTriangles = true;
};

}  // namespace engine

// Offscreen surface and software renderer; a resize makes both anew (textures belong to a renderer).
#include "engine/render/backends/OffscreenBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/backends/NullGraphics.h"

namespace engine {

OffscreenBackend::OffscreenBackend(int width, int height, bool isAtlas) : isAtlasDrawing(isAtlas) {
    Create(width, height);
}

OffscreenBackend::~OffscreenBackend() {
    Release();
}

// Leaves exactly one of graphics and fallback set, which GetGraphics relies on. Expects the
// pointers to be null on entry, as they are at construction and after Release.
void OffscreenBackend::Create(int width, int height) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    // Covers both failures: without a surface the renderer was never tried and is still null.
    if (!renderer) {
        Log::Error(std::string("The offscreen renderer cannot be made: ") + SDL_GetError());
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
        fallback = std::make_unique<NullGraphics>(width, height);
        return;
    }
    graphics = std::make_unique<SdlGraphics>(renderer, width, height, surface, isAtlasDrawing);
}

void OffscreenBackend::Release() {
    // Graphics goes first because its textures belong to the renderer, and the surface last
    // because the renderer draws into it.
    graphics.reset();
    fallback.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
}

Graphics& OffscreenBackend::GetGraphics() {
    return graphics ? static_cast<Graphics&>(*graphics) : *fallback;
}

void OffscreenBackend::SetSize(int width, int height) {
    // After a failed Create the surface is null, so even an unchanged size tries again. Past this
    // line, references from GetGraphics are no longer valid.
    if (surface && surface->w == width && surface->h == height) return;
    Release();
    Create(width, height);
}

void OffscreenBackend::BeginFrame(const Color& clearColor) {
    if (graphics) graphics->Clear(clearColor);
}

void OffscreenBackend::EndFrame() {
    if (!graphics) return;
    graphics->Flush();
    SDL_RenderPresent(renderer);
    // Comes after the drawing is flushed, since it advances the frame count and drops cached
    // pictures.
    graphics->EndFrame();
}

bool OffscreenBackend::SaveScreenshot(const std::string& path, std::string& error) {
    if (!surface) {
        error = "no offscreen surface";
        return false;
    }
    // Finishes gathered drawing first, then SDL's own queue, so the surface holds all of it before
    // it is saved.
    if (graphics) graphics->Flush();
    SDL_RenderFlush(renderer);
    return SdlGraphics::SaveOpaquePng(surface, path, error);
}

}  // namespace engine

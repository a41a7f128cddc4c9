// Draws with SDL's software renderer into a memory surface: screenshots without a display.
#pragma once

#include <memory>

#include "engine/render/backends/RenderBackend.h"
#include "engine/render/backends/SdlGraphics.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

class OffscreenBackend : public RenderBackend {
  public:
    // isAtlasDrawing: drawn from texture atlases as on a graphics card, not in the software canvas.
    OffscreenBackend(int width, int height, bool isAtlasDrawing = false);
    ~OffscreenBackend() override;

    bool IsDrawing() const override { return graphics != nullptr; }
    Graphics& GetGraphics() override;
    void SetSize(int width, int height) override;
    void BeginFrame(const Color& clearColor) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path, std::string& error) override;

  private:
    void Create(int width, int height);
    void Release();

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlGraphics> graphics;
    std::unique_ptr<Graphics> fallback;
    bool isAtlasDrawing = false;
};

}  // namespace engine

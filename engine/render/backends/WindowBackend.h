// An SDL window with an accelerated renderer (software when none, or when OpenGL draws on the CPU),
// and the platform events.
#pragma once

#include <memory>
#include <string>

#include "engine/render/backends/RenderBackend.h"
#include "engine/render/backends/SdlGraphics.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class WindowBackend : public RenderBackend {
  public:
    // Whether a window can be shown: false with a reason when SDL finds no display, or only its
    // offscreen or dummy video drivers (a window there would never be seen).
    static bool HasDisplay(std::string& reason);
    // Asks, in a child process, what OpenGL the window's renderer would draw with, while this process
    // goes on starting; the window made next takes the answer. Call before SDL video is first brought up
    // (a program that opens a window calls it first thing). Nothing when SDL_RENDER_DRIVER picks one.
    static void StartRendererProbe();
    // nullptr with a reason when no window can be opened (no display).
    static std::unique_ptr<WindowBackend> Create(const std::string& title, int width, int height,
                                                 std::string& error);
    ~WindowBackend() override;

    bool IsDrawing() const override { return true; }
    Graphics& GetGraphics() override { return *graphics; }
    void SetSize(int width, int height) override;
    void PollEvents(bool& isQuitRequested) override;
    void BeginFrame(const Color& clearColor) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path, std::string& error) override;

  private:
    WindowBackend() = default;
    void RefreshSize();

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlGraphics> graphics;
};

}  // namespace engine

// What the Application needs of a platform backend: a drawing surface, frame begin/end, events, screenshots.
#pragma once

#include <string>

#include "engine/render/Graphics.h"

namespace engine {

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;

    // false for the null backend: render passes and Draw systems are skipped.
    virtual bool IsDrawing() const = 0;
    virtual Graphics& GetGraphics() = 0;
    virtual void SetSize(int width, int height) = 0;
    // Platform events into Input; sets isQuitRequested when the window closes.
    virtual void PollEvents(bool& isQuitRequested) { (void)isQuitRequested; }
    virtual void BeginFrame(const Color& clearColor) { (void)clearColor; }
    virtual void EndFrame() {}
    // The last drawn frame as PNG.
    virtual bool SaveScreenshot(const std::string& path, std::string& error) {
        (void)path;
        error = "this backend does not draw";
        return false;
    }
};

}  // namespace engine

// The backend for tests and plain headless runs: no window, no drawing, a fixed screen size.
#pragma once

#include "engine/render/backends/NullGraphics.h"
#include "engine/render/backends/RenderBackend.h"

namespace engine {

class NullBackend : public RenderBackend {
  public:
    NullBackend(int width, int height) : graphics(width, height) {}
    bool IsDrawing() const override { return false; }
    Graphics& GetGraphics() override { return graphics; }
    void SetSize(int width, int height) override { graphics.SetSize(width, height); }

  private:
    NullGraphics graphics;
};

}  // namespace engine

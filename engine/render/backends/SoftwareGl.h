// Tells OpenGL drawn on the CPU (Mesa's software rasterisers) from OpenGL on a graphics card: on a
// machine without one, SDL's own software renderer is cheaper in memory and in time.
#pragma once

#include <string_view>

namespace engine {

class SoftwareGl {
  public:
    // Whether a GL_RENDERER string names a software rasteriser, whatever its case.
    static bool IsSoftwareRenderer(std::string_view glRenderer);
};

}  // namespace engine

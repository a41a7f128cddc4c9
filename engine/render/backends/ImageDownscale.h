// Shrinks a decoded picture to the size it is drawn at, so a big map does not keep every pixel of
// its file in memory when the screen shows it smaller.
#pragma once

struct SDL_Surface;

namespace engine {

class ImageDownscale {
  public:
    // A new RGBA surface of width x height (each clamped to 1 .. the source's), each pixel the
    // average of the source pixels it covers, weighted by their alpha so transparent pixels add no
    // colour to the edges; nullptr when SDL cannot make or read it. The source is left as it is.
    static SDL_Surface* Shrink(SDL_Surface* source, int width, int height);
};

}  // namespace engine

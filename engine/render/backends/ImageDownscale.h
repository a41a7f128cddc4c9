// Shrinks a decoded picture to the size it is drawn at, so a big map does not keep every pixel of
// its file in memory when the screen shows it smaller.
#pragma once

struct SDL_Surface;

namespace engine {

class ImageDownscale {
  public:
    // A new ARGB8888 surface (the renderers' own texture format, so making a texture of it copies
    // nothing more) of width x height, each clamped to 1 .. the source's; each pixel is the average
    // of the source pixels it covers, weighted by their alpha so transparent pixels add no colour to
    // the edges. nullptr when SDL cannot make or read it. The source is left as it is.
    static SDL_Surface* Shrink(SDL_Surface* source, int width, int height);
};

}  // namespace engine

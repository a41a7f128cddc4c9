// The CJK font through SDL_ttf: measuring text (also with the null backend) and fonts per size.
// Font file: setting "fontPath", else the one found at the first start (fontPath.txt in the data
// folder, checked by one stat), else fontconfig's "WenQuanYi Micro Hei", else the usual Debian path.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/MathTypes.h"

struct _TTF_Font;

namespace engine {

class Font {
  public:
    // Width and height of a UTF-8 run at a pixel size; lines split at '\n'.
    static Vector2 Measure(std::string_view utf8, int size);
    static float LineHeight(int size);
    // The largest size up to maxSize at which the text fits the box; 0 when even kMinReadableSize
    // would not fit.
    static int FitSize(std::string_view utf8, int maxSize, Vector2 box);
    static constexpr int kMinReadableSize = 8;
    // The SDL_ttf font of that size, or nullptr when no font file could be opened.
    static _TTF_Font* Get(int size);
    static const std::string& FilePath();
    // Closes every font (before SDL_ttf shuts down).
    static void Shutdown();
};

}  // namespace engine

// Drawing interface: the helpers built on the backends' calls; backends are in backends/.
#include "engine/render/Graphics.h"

#include "engine/render/Font.h"
#include "engine/render/PixelImage.h"

namespace engine {

void Graphics::DrawLabel(std::string_view utf8, int maxSize, const Color& color, const Rect& rect) {
    int size = Font::FitSize(utf8, maxSize, {rect.width, rect.height});
    if (size > 0) DrawText(utf8, size, color, rect, TextAlign::MiddleCenter);
}

void Graphics::DrawPixels(const PixelImage& image, const Rect&, const Color&) {
    if (image.IsEmpty()) CountPlaceholder();
}

}  // namespace engine

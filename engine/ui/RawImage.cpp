// Drawing a run-time picture over the screen bounds of its rectangle.
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiMatrix.h"

namespace engine {

void RawImage::Populate(UiDrawList& list, const UiMatrix& toScreen) {
    RectTransform* rect = rectTransform();
    if (!rect || color.a <= 0.0f) return;
    static const PixelImage kNone;
    list.DrawPixels(texture ? *texture : kNone, toScreen.ApplyBounds(rect->LocalRect()), color);
}

}  // namespace engine

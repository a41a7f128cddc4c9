#include "engine/ui/UiSkeletonGraphic.h"

#include <algorithm>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiMatrix.h"

namespace engine {

void UiSkeletonGraphic::Populate(UiDrawList& list, const UiMatrix& toScreen) {
    RectTransform* rect = rectTransform();
    auto* renderer = GetComponent<SkeletonRenderer>();
    Skeleton* skeleton = renderer ? renderer->GetSkeleton() : nullptr;
    if (!rect || !skeleton || tint.a <= 0.0f) return;
    // The figure's extent at one pixel a unit decides the scale that fits it into the rectangle.
    SkeletonScreenTransform unit;
    unit.pixelsPerUnit = 1.0f;
    skeleton->GetParts(unit, parts);
    if (parts.empty()) return;
    float left = parts[0].rect.x, top = parts[0].rect.y;
    float right = parts[0].rect.XMax(), bottom = parts[0].rect.YMax();
    for (const auto& p : parts) {
        left = std::min(left, p.rect.x);
        top = std::min(top, p.rect.y);
        right = std::max(right, p.rect.XMax());
        bottom = std::max(bottom, p.rect.YMax());
    }
    if (right <= left || bottom <= top) return;
    Rect box = toScreen.ApplyBounds(rect->LocalRect());
    float room = 1.0f - 2.0f * std::clamp(margin, 0.0f, 0.45f);
    float scale = std::min(box.width * room / (right - left), box.height * room / (bottom - top));
    // Parts scale about the skeleton's origin, so the unit layout only needs scaling and moving.
    Vector2 origin{box.x + box.width * 0.5f - (left + right) * 0.5f * scale,
                   box.y + box.height * 0.5f - (top + bottom) * 0.5f * scale};
    for (const auto& p : parts) {
        Rect r{origin.x + p.rect.x * scale, origin.y + p.rect.y * scale, p.rect.width * scale,
               p.rect.height * scale};
        list.DrawImageCopy(p.art, r, tint * renderer->color, p.isFlipX, p.isFlipY, p.rotation, {0.5f, 0.5f});
    }
}

}  // namespace engine

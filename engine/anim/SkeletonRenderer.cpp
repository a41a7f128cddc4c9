// World skeleton figures.
#include "engine/anim/SkeletonRenderer.h"

#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"

namespace engine {

// Ties a Skeleton and its AnimationState to a scene object. OnEnable registers with the scene's
// AnimationSystem and OnDisable leaves it; Advance moves the animation into the skeleton, and Draw
// shows the result through the camera. The two pointers are set together from the same data. A
// copy takes over the source's attachments and bone turns but gets a fresh animation state.
SkeletonRenderer::SkeletonRenderer(const SkeletonRenderer& other)
    : ComponentOf<SkeletonRenderer, Renderer2D>(other), color(other.color) {
    if (other.skeleton) {
        skeleton = std::make_unique<Skeleton>(*other.skeleton);
        state = std::make_unique<AnimationState>(other.skeleton->Data());
    }
}

bool SkeletonRenderer::SetSkeletonData(std::string_view name) {
    auto data = SkeletonData::Load(name);
    // A failed load leaves the current figure in place.
    if (!data) return false;
    SetSkeletonData(data);
    return true;
}

void SkeletonRenderer::SetSkeletonData(std::shared_ptr<SkeletonData> data) {
    skeleton = std::make_unique<Skeleton>(data);
    state = std::make_unique<AnimationState>(data);
}

Vector3 SkeletonRenderer::GetSlotWorldPosition(std::string_view slotName) const {
    Vector3 origin = transform()->position();
    if (!skeleton) return origin;
    Vector2 offset = skeleton->GetSlotPosition(slotName);
    Vector3 scale = transform()->lossyScale();
    // The signed scale lets a flipped object mirror the offset: origin x 5, offset 0.5 and scale
    // -2 give 4.
    return {origin.x + offset.x * scale.x, origin.y + offset.y * scale.y, origin.z};
}

void SkeletonRenderer::Advance(float deltaTime) {
    if (!skeleton || !state) return;
    state->Update(deltaTime);
    state->Apply(*skeleton);
}

void SkeletonRenderer::Draw(Graphics& graphics, const Camera& camera) {
    if (!skeleton) return;
    Vector3 origin = camera.WorldToScreenPoint(transform()->position());
    Vector3 scale = transform()->lossyScale();
    SkeletonScreenTransform toScreen;
    toScreen.origin = origin.XY();
    // Both axes take their size from the y scale; from x only the sign is used, as isFlipped.
    toScreen.pixelsPerUnit = camera.PixelsPerUnit() * std::abs(scale.y);
    toScreen.isFlipped = scale.x < 0.0f;
    skeleton->Draw(graphics, toScreen, color);
}

void SkeletonRenderer::OnEnable() {
    Renderer2D::OnEnable();
    gameObject()->scene()->Service<AnimationSystem>().Add(*this);
}

void SkeletonRenderer::OnDisable() {
    Renderer2D::OnDisable();
    gameObject()->scene()->Service<AnimationSystem>().Remove(*this);
}

}  // namespace engine

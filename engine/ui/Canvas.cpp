// Canvas scaling: the match blends the width and height ratios in log space, so a match of 0.5 on a
// screen twice as wide as tall at half the reference height gives the geometric mean.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFactorFor(float screenWidth, float screenHeight, Vector2 reference, float match) {
    if (screenWidth <= 0.0f || screenHeight <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f)
        return 1.0f;
    match = std::clamp(match, 0.0f, 1.0f);
    float logWidth = std::log2(screenWidth / reference.x);
    float logHeight = std::log2(screenHeight / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

RectTransform& Canvas::Root() {
    if (RectTransform* r = RectTransform::Of(gameObject())) return *r;
    RectTransform* r = gameObject()->AddComponent<RectTransform>();
    if (renderMode == RenderMode::ScreenSpace) PinToScreen(*r);
    return *r;
}

void Canvas::Awake() {
    Root();
    if (Application* app = Application::Current()) Refresh(app->ScreenWidth(), app->ScreenHeight());
}

void Canvas::OnEnable() {
    if (GameObject* o = gameObject(); o && o->scene()) UiSystem::Get(o->scene())->Register(*this);
}

void Canvas::OnDisable() {
    // The root's own OnDisable ends the drags held on the tree.
    if (UiSystem* ui = UiSystem::Current()) ui->Unregister(*this);
}

void Canvas::OnDestroy() {
    if (UiSystem* ui = UiSystem::Current()) ui->Unregister(*this);
}

UiMatrix Canvas::CanvasToScreen() const {
    // Canvas units have y up from the bottom; the screen has y down from the top.
    if (renderMode == RenderMode::WorldSpace)
        return {currentScale, 0.0f, 0.0f, -currentScale, origin.x, origin.y};
    return {currentScale, 0.0f, 0.0f, -currentScale, 0.0f, static_cast<float>(screenH)};
}

void Canvas::Refresh(int screenWidth, int screenHeight, const Camera* camera) {
    screenW = screenWidth;
    screenH = screenHeight;
    if (renderMode == RenderMode::WorldSpace) {
        if (!camera && gameObject()) camera = Camera::Main(gameObject()->scene());
        Transform* t = transform();
        if (!camera || !t) return;
        Vector3 onScreen = camera->WorldToScreenPoint(t->position());
        origin = {onScreen.x, onScreen.y};
        currentScale = camera->PixelsPerUnit() * worldUnitsPerCanvasUnit * std::fabs(t->lossyScale().x);
        if (RectTransform* r = RectTransform::Of(gameObject())) {
            // Made a world canvas after it woke as a screen one: centred on its object again.
            if (isPinned) r->anchorMin = r->anchorMax = r->pivot = Vector2{0.5f, 0.5f};
            isPinned = false;
            canvasSize = r->sizeDelta;
        }
        return;
    }
    currentScale = ScaleFactorFor(static_cast<float>(screenWidth), static_cast<float>(screenHeight),
                                  referenceResolution, matchWidthOrHeight);
    canvasSize = {static_cast<float>(screenWidth) / currentScale,
                  static_cast<float>(screenHeight) / currentScale};
    if (RectTransform* r = RectTransform::Of(gameObject())) PinToScreen(*r);
}

void Canvas::PinToScreen(RectTransform& root) {
    isPinned = true;
    // A screen canvas's root is the screen: from the bottom-left corner, the canvas size.
    root.anchorMin = root.anchorMax = root.pivot = Vector2{0.0f, 0.0f};
    root.anchoredPosition = {};
    root.sizeDelta = canvasSize;
}

void Canvas::SetMatchWidthOrHeight(float value) {
    matchWidthOrHeight = value;
    Refresh(screenW, screenH);
}

}  // namespace engine

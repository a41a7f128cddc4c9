// Canvas scaling: the match blends the width and height ratios in log space, so a match of 0.5 on a
// screen twice as wide as tall at half the reference height gives the geometric mean.
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Canvas::Canvas(std::string rootName) : root(std::make_unique<UiNode>(std::move(rootName))) {
    root->ownerCanvas = this;
    root->anchorMin = root->anchorMax = root->pivot = Vector2{0.0f, 0.0f};
    root->sizeDelta = referenceResolution;
}

Canvas::Canvas(const Canvas& other)
    : ComponentOf<Canvas>(other),
      sortingOrder(other.sortingOrder),
      referenceResolution(other.referenceResolution),
      matchWidthOrHeight(other.matchWidthOrHeight),
      root(std::make_unique<UiNode>(other.root->name)) {
    root->ownerCanvas = this;
    root->anchorMin = root->anchorMax = root->pivot = Vector2{0.0f, 0.0f};
    root->sizeDelta = other.root->sizeDelta;
    for (auto& child : other.root->children()) child->CloneUnder(root.get());
}

Canvas::~Canvas() {
    if (UiSystem* ui = UiSystem::Current()) ui->Unregister(*this);
}

float Canvas::ScaleFactorFor(float screenWidth, float screenHeight, Vector2 reference, float match) {
    if (screenWidth <= 0.0f || screenHeight <= 0.0f || reference.x <= 0.0f || reference.y <= 0.0f)
        return 1.0f;
    match = std::clamp(match, 0.0f, 1.0f);
    float logWidth = std::log2(screenWidth / reference.x);
    float logHeight = std::log2(screenHeight / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void Canvas::Awake() {
    if (root->name.empty() && gameObject()) root->name = gameObject()->name;
    if (Application* app = Application::Current()) Refresh(app->ScreenWidth(), app->ScreenHeight());
}

void Canvas::OnEnable() {
    if (GameObject* o = gameObject(); o && o->scene()) UiSystem::Get(o->scene())->Register(*this);
}

void Canvas::OnDisable() {
    // A closing canvas ends the drags held on it.
    if (UiSystem* ui = UiSystem::Current()) {
        ui->Events().OnNodeGoing(*root);
        ui->Unregister(*this);
    }
}

void Canvas::OnDestroy() {
    if (UiSystem* ui = UiSystem::Current()) ui->Unregister(*this);
}

UiMatrix Canvas::CanvasToScreen() const {
    // Canvas units have y up from the bottom; the screen has y down from the top.
    return {currentScale, 0.0f, 0.0f, -currentScale, 0.0f, static_cast<float>(screenH)};
}

void Canvas::Refresh(int screenWidth, int screenHeight) {
    screenW = screenWidth;
    screenH = screenHeight;
    currentScale = ScaleFactorFor(static_cast<float>(screenWidth), static_cast<float>(screenHeight),
                                  referenceResolution, matchWidthOrHeight);
    root->sizeDelta = {static_cast<float>(screenWidth) / currentScale,
                       static_cast<float>(screenHeight) / currentScale};
}

void Canvas::SetMatchWidthOrHeight(float value) {
    matchWidthOrHeight = value;
    Refresh(screenW, screenH);
}

}  // namespace engine

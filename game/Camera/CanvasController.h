// Sets once how the three interface canvases trade off fitting the reference width against its height.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

class CanvasController : public engine::ComponentOf<CanvasController> {
  public:
    static constexpr float presetHeight = 1440.0f;
    static constexpr float presetWidth = 2880.0f;

    engine::Ref<engine::Canvas> mainCanvas;
    engine::Ref<engine::Canvas> activeCanvas;
    engine::Ref<engine::Canvas> tipCanvas;

    void Start() override { AdjustCanvas(); }
    void AdjustCanvas();
    void SetAllCanvasMatchValue(float value);

    // 0 fits the width (screens taller than 2:1), 1 the height (wider screens), 0.5 at exactly 2:1.
    static float MatchValueFor(int screenWidth, int screenHeight);
};

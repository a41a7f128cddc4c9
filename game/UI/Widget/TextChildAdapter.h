// Sizes its node to a text inside it after every frame, within optional limits (0: none).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class TextChildAdapter : public engine::ComponentOf<TextChildAdapter> {
  public:
    engine::Ref<engine::RectTransform> parentRect;
    engine::Ref<engine::Text> childText;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    bool horizontal = false;
    float minX = 0.0f;
    float maxX = 0.0f;
    bool vertrical = true;
    float minY = 0.0f;
    float maxY = 0.0f;

    void Start() override;
    void LateUpdate() override;
    static float Limit(float size, float minSize, float maxSize);
};

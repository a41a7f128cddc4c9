// Sizes its node to its own text after every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class TextAdapter : public engine::ComponentOf<TextAdapter> {
  public:
    // Padding for one side, added twice: an offsetY of 5 makes the node 10 higher than its text.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    bool horizontal = false;
    bool vertrical = true;
    engine::Ref<engine::Text> text;

    void Start() override { text = gameObject()->GetComponent<engine::Text>(); }
    // Runs after the Updates of the frame, so a text changed there is measured in the same frame.
    // The false argument sizes the height, true the width.
    void LateUpdate() override {
        engine::Text* t = text.Get();
        if (!t) return;
        engine::RectTransform* r = t->rectTransform();
        if (vertrical) r->SetSizeWithCurrentAnchors(false, t->preferredHeight() + 2.0f * offsetY);
        if (horizontal) r->SetSizeWithCurrentAnchors(true, t->preferredWidth() + 2.0f * offsetX);
    }
};

// Follows another node's anchored position every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class CopyAnchoredPosition : public engine::ComponentOf<CopyAnchoredPosition> {
  public:
    engine::Ref<engine::RectTransform> target;

    void Update() override {
        engine::RectTransform* own = engine::RectTransform::Of(gameObject());
        // The value is copied as it is, so both nodes line up on screen only if their parents and
        // anchors correspond.
        if (engine::RectTransform* t = target.Get(); t && own) own->anchoredPosition = t->anchoredPosition;
    }
};

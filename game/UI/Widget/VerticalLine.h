// A guide line dragged left and right.
#pragma once

#include "engine/ui/UiBehaviour.h"

class VerticalLine : public engine::ComponentOf<VerticalLine, engine::UiBehaviour> {
  public:
    int HandledEvents() const override { return engine::kBeginDrag | engine::kDrag; }
    void OnDrag(engine::PointerEventData& data) override {
        // Only the pointer's x is taken; the line keeps its own height on the screen.
        if (engine::RectTransform* r = rectTransform()) r->SetPosition({data.position.x, r->Position().y});
    }
};

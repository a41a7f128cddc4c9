// A guide line dragged up and down.
#pragma once

#include "engine/ui/UiBehaviour.h"

class HorizontalLine : public engine::ComponentOf<HorizontalLine, engine::UiBehaviour> {
  public:
    int HandledEvents() const override { return engine::kBeginDrag | engine::kDrag; }
    void OnDrag(engine::PointerEventData& data) override {
        // The line jumps to the pointer's height, with no grab offset, and keeps its own x.
        if (engine::RectTransform* r = rectTransform()) r->SetPosition({r->Position().x, data.position.y});
    }
};

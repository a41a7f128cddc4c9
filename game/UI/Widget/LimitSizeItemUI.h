// An item picture on its quality background, fitted into 170 x 170 with the item's aspect (list rows).
#pragma once

#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBehaviour.h"

class LimitSizeItemUI : public engine::ComponentOf<LimitSizeItemUI, engine::UiBehaviour> {
  public:
    int itemId = 0;
    engine::Ref<engine::Image> itemBackground;
    engine::Ref<engine::Image> itemIcon;

    void Init(int itemId);
    void RenderCollectedItemUI();
    // The fitted size of an item of w columns and h rows.
    static engine::Vector2 FittedSize(int w, int h);

    // Takes the tap so the row under it does nothing.
    int HandledEvents() const override { return engine::kPointerClick; }
    void RemapReferences(const engine::CloneMap& map) override {
        itemBackground = map.Map(itemBackground);
        itemIcon = map.Map(itemIcon);
    }
};

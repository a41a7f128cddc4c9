// The drag-to-throw control: shows the held throwable and its count; a drag that starts on it aims a
// throw with that pointer.
#pragma once

#include <vector>

#include "DataConfig/PropConfig.h"
#include "UI/MainCanvas/UiPicture.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

class DragAmmunition : public engine::ComponentOf<DragAmmunition, engine::UiBehaviour> {
  public:
    AmmunitionType ammunitionType = AmmunitionType::flashBomb;
    engine::Ref<engine::Image> ammunitionIcon;
    engine::Ref<engine::Text> countText;
    // By AmmunitionType value 0 to 5.
    std::vector<UiPicture> ammunitionIconSprites;

    void RenderDragAmmunition();
    void PreviewAmmunition(int pointerId);
    const UiPicture* GetAmmunitionIconSprite(AmmunitionType type) const;

    // Moves, the end and clicks are answered with nothing so a drag begun here stays here.
    int HandledEvents() const override {
        return engine::kBeginDrag | engine::kDrag | engine::kEndDrag | engine::kPointerClick;
    }
    void OnBeginDrag(engine::PointerEventData& data) override;
};

// The shared pool of item tiles that every grid view draws with: tiles are hidden and parked under
// the pool's own object, never destroyed.
#pragma once

#include <vector>

#include "Tools/Frame/SceneSingleton.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}
class ItemEntityUI;

class ItemEntityUIPool : public engine::ComponentOf<ItemEntityUIPool, SceneSingleton<ItemEntityUIPool>> {
  public:
    static constexpr const char* templatePath = "Prefabs/UI/ItemEntityUI";

    // A shown tile under parent (made from the template when none is free).
    ItemEntityUI* GetItemEntityUI(engine::RectTransform* parent);
    void RecycleItemEntity(ItemEntityUI* tile);
    int CreatedCount() const { return static_cast<int>(tiles.size()); }

  private:
    std::vector<engine::Ref<ItemEntityUI>> tiles;
    std::vector<engine::Ref<ItemEntityUI>> freeTiles;
};

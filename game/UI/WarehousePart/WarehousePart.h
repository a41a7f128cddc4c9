// The warehouse view with its extension label: the main menu's warehouse tab and the base's warehouse.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

class ItemEntityGridUI;

class WarehousePart : public engine::ComponentOf<WarehousePart, engine::UiBehaviour> {
  public:
    engine::Ref<ItemEntityGridUI> warehouseItemEntityGridUI;
    engine::Ref<engine::Text> unLockCellText;

    void RenderWarehousePart();
    void OnClickUnlockWarehouseCellBtn();
    // Shared with the main menu's own extension button; afterRender redraws the caller's screen.
    static void UnlockWarehouseCell(const std::function<void()>& afterRender);

    void OnDisable() override;
};

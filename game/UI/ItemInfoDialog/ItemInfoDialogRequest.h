// What the item-information dialog is asked to show for a tile or a worn plate.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

struct ItemInfoDialogRequest {
    engine::Ref<engine::RectTransform> target;
    float offsetY = 0.0f;
    std::string title;
    std::string text;
    int price = 0;
    bool isShowPrice = true;
    bool isTitleWrap = false;
    bool isShowRepairBtn = false;
    int repairPrice = 0;
    std::function<void()> onRepair;
};

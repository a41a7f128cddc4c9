// The item-information dialog: a body (child 0) sized to the item's name and description with its
// sell and repair rows, and an arrow (child 1) that UIManager points at the item.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class ItemInfoDialog : public engine::ComponentOf<ItemInfoDialog> {
  public:
    static constexpr float kContentWidth = 730.0f;

    engine::Ref<engine::RectTransform> dialog;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::RectTransform> verticalLayoutGroup;
    engine::Ref<engine::GameObject> repairSilverCoinObj;
    engine::Ref<engine::Text> repairPriceText;
    engine::Ref<engine::GameObject> repairBtn;
    std::function<void()> repairAction;
    engine::Ref<engine::GameObject> sellSilverCoinObj;
    engine::Ref<engine::Text> sellPriceText;

    void Awake() override;

    void RenderItemInfoDialog(std::string itemName, std::string description, bool isShowPrice, int price,
                              bool isShowRepairBtn, int repairPrice, std::function<void()> repairActionValue,
                              bool isTitleWrap);
    void OnClickRepairBtn();
};

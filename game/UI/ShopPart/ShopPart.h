// The shop tab of the main menu: every item of the tables the player may buy for coins, filtered by
// quality and by kind; one press buys one into the warehouse. Items above the player's level show
// their unlock level instead of a buy button.
#pragma once

#include <vector>

#include "DataConfig/ItemConfig.h"
#include "UI/ShopPart/FilterBtn.h"
#include "UI/ShopPart/GoodsQualityFilterType.h"
#include "UI/ShopPart/GoodsTypeFilterType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

class ShopPart : public engine::ComponentOf<ShopPart, engine::UiBehaviour> {
  public:
    // The icon's box side for items wider than tall, and for the others.
    static constexpr float kWideIconBox = 256.0f;
    static constexpr float kIconBox = 170.0f;

    std::vector<FilterBtn<GoodsQualityFilterType>> qualityFilterBtns;
    std::vector<FilterBtn<GoodsTypeFilterType>> typeFilterBtns;
    // Never hold all; in the order of selection; not saved.
    std::vector<GoodsQualityFilterType> selectedQualityFilterTypes;
    std::vector<GoodsTypeFilterType> selectedTypeFilterTypes;
    engine::Ref<engine::RectTransform> goodsItemContent;
    engine::Ref<engine::GameObject> goodsItemTemplate;
    std::vector<engine::Ref<engine::GameObject>> goodsItemPool;

    void OnEnable() override;

    void InitFilterBtn();
    void RenderShopPart();
    void RenderFilterPart();
    void RenderQualityFilterPart();
    void RenderTypeFilterPart();
    void RenderGoodsItemContent();
    void OnClickQualityFilterBtn(GoodsQualityFilterType filterType);
    void OnClickTypeFilterBtn(GoodsTypeFilterType filterType);
    void OnClickBuyGoodsItemBtn(int itemId);

    std::vector<int> GetCurrentFilterQualityList() const;
    std::vector<ItemType> GetCurrentFilterItemTypeList() const;
    static std::vector<ItemType> GetItemTypeListFilterByGoodsTypeFilterType(GoodsTypeFilterType filterType);
    // The icon's size for an item of w x h cells.
    static engine::Vector2 GetItemIconSize(int width, int height);

  private:
    bool isInitialized = false;

    // The records the filters list now, as places in the item table; only those in sight have a row.
    std::vector<size_t> listedItems;

    engine::GameObject* GetGoodsItem();
    engine::GameObject* BindGoodsItem(int index);
    void RenderGoodsItem(engine::GameObject* row, const ItemConfig& item, int playerLevel);
};

// The hub's collection cabinet panel: a row per collection item with its cabinet level, the daily coins
// it pays, and the level-up that moves the needed items from the warehouse into the cabinet.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

class ItemConfig;

class CollectionCabinetPanel : public engine::ComponentOf<CollectionCabinetPanel, engine::UiBehaviour> {
  public:
    engine::Ref<engine::Text> totalDailySilverCoinText;
    engine::Ref<engine::RectTransform> collectionItemContent;
    // A row: "ItemIcon" (with a text "NeedCount"), texts "CollectionShowName", "CurrentEffectText" and
    // "LevelText", and "LevelUpBtn" with a child "Lock".
    engine::Ref<engine::GameObject> collectionItemUITemplate;
    std::vector<engine::Ref<engine::GameObject>> collectionItemUIPool;

    void RenderCollectionCabinetPanel();
    void RenderCollectionItemUI(engine::GameObject& row, const ItemConfig& item);
    void OnClickLevelUpBtn(const ItemConfig& item);

    void HideAllTemplates();
    engine::GameObject* GetCollectionItemUI();
    void RecycleAllCollectionItemUI();
    // The picture of an item of w columns and h rows fitted into a 256 box.
    static engine::Vector2 IconSize(int w, int h);
    void OnEnable() override;

  private:
    bool isTemplateHidden = false;
};

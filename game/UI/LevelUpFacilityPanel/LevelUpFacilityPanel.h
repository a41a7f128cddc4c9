// The hub's facility panel: one facility's level, its effect now and after the next level, and the
// level-up for materials and coins (or, at levels 1 and 2, for free after a rewarded ad).
#pragma once

#include <vector>

#include "DataConfig/FacilityType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

class LevelUpFacilityPanel : public engine::ComponentOf<LevelUpFacilityPanel, engine::UiBehaviour> {
  public:
    FacilityType facilityType = FacilityType::none;
    engine::Ref<engine::Text> titleText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> currentEffectText;
    engine::Ref<engine::Text> nextLevelEffectText;
    engine::Ref<engine::Text> orText;
    engine::Ref<engine::Text> silverCoinText;
    // Children "TipText" and "Lock".
    engine::Ref<engine::Button> levelUpBtn;
    engine::Ref<engine::Button> watchAdLevelUpBtn;
    engine::Ref<engine::RectTransform> needItemUIContent;
    // A material row: a text "Count" and a child "LimitSizeItemUI".
    engine::Ref<engine::GameObject> needItemUITemplate;
    std::vector<engine::Ref<engine::GameObject>> needItemUIPool;

    void Init(FacilityType facilityType);
    void RenderLevelUpPanel();
    void OnClickLevelUpBtn();
    void OnClickWatchAdLevelUpBtn();

    void HideAllTemplates();
    engine::GameObject* GetNeedItemUI();
    void RecycleAllNeedItemUI();
    void OnEnable() override;

  private:
    // The hub's building pictures follow the new level.
    static void RedrawBase();
    bool isTemplateHidden = false;
};

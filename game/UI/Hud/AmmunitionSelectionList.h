// The throwable list of the HUD: one row per carried throwable kind other than the held one, or the
// none entry.
#pragma once

#include <vector>

#include "DataConfig/PropConfig.h"
#include "UI/MainCanvas/UiPicture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class AmmunitionSelectionList : public engine::ComponentOf<AmmunitionSelectionList> {
  public:
    engine::Ref<engine::GameObject> noneSelection;
    // By AmmunitionType value 0 to 5.
    std::vector<UiPicture> ammunitionIconSprites;
    engine::Ref<engine::GameObject> ammunitionSelectionTemplates;
    std::vector<engine::Ref<engine::GameObject>> ammunitionSelectionPool;

    void Awake() override;
    void RenderAmmunitionSelectionList();
    void OnClickAmmunitionSelection(AmmunitionType ammunitionType);
    engine::GameObject* GetAmmunitionSelection();
    void RecycleAllAmmunitionSelection();
    void RenderAmmunitionSelection(engine::GameObject* row, AmmunitionType ammunitionType, int count);
    const UiPicture* GetAmmunitionIconSprite(AmmunitionType ammunitionType) const;
    void HideAllTemplates();
};

// The bullet list of the HUD: the levels the weapon sells, with their prices or unlock levels, and the
// rule for switching levels during a raid.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class BulletSelectionList : public engine::ComponentOf<BulletSelectionList> {
  public:
    engine::Ref<engine::GameObject> bulletSelectionTemplate;
    std::vector<engine::Ref<engine::GameObject>> bulletSelectionPool;

    void Awake() override;
    void RenderBulletSelectionList();
    void OnClickBulletSelection(int bulletLevel);
    engine::GameObject* GetBulletSelection();
    void RecycleAllBulletSelection();
    void HideAllTemplates();
};

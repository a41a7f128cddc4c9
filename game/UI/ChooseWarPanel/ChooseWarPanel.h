// The raid choice: difficulty, solo, ranked and quick search, the offered teammate's loadout (shown
// only) with a paid redraw, and the start button locked below the difficulty's equipment value. The
// choices live in GameManager; every handler changes it first and then redraws what it affects.
#pragma once

#include <array>
#include <memory>

#include "DataConfig/WarType.h"
#include "UI/MainCanvas/UiPicture.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

class EquipmentSlot;
class HeroSkeletonUIController;
class ItemEntityGridUI;
class ItemGridEntity;

class ChooseWarPanel : public engine::ComponentOf<ChooseWarPanel, engine::UiBehaviour> {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;

    static constexpr int secretMinEquipmentPrice = 200000;
    static constexpr int topSecretMinEquipmentPrice = 600000;

    // Set on the scene object.
    engine::Ref<engine::Text> equipmentPriceTipText;
    ObjectRef startGameButton;
    ObjectRef teammateInfo;
    ObjectRef normalWarButton, secretWarButton, topSecretWarButton;
    engine::Ref<engine::Text> warTypeTipText;
    ObjectRef isSoloSelection, isRankedSelection, isQuickSearchSelection;
    engine::Ref<HeroSkeletonUIController> heroSkeletonUI;
    engine::Ref<ItemEntityGridUI> weaponItemEntityGridUI;
    ObjectRef bulletLevelUI;
    ObjectRef helmetPlate, armorPlate, cuishPlate, backpackPlate;
    // Levels 1 to 7; index 0 also for levels below 1.
    std::array<UiPicture, 7> bulletLevelBackgroundSprites;

    void RenderChooseWarPanel();
    void RenderWarTypeSelection();
    void RenderFunctionSelection();
    void RenderTeammateInfo();
    void RenderStartGameButton();
    int GetOwnEquipmentPrice() const;
    const UiPicture& GetBulletLevelBackgroundSprite(int level) const;
    static int GetMinEquipmentPrice(WarType warType);
    static const char* GetWarTypeTip(WarType warType);

    void OnClickWarTypeButton(int warTypeIndex);
    void OnClickIsSoloSelection();
    void OnClickIsRankedSelection();
    void OnClickIsQuickSearchSelection();
    void OnClickRefreshTeammateBtn();
    void OnClickStartGameBtn();
    void OnClickExitBtn();

    // The teammate's weapon grid as last drawn (a grid of its own, never one of the player's).
    const std::shared_ptr<ItemGridEntity>& TeammateWeaponGrid() const { return teammateWeaponGrid; }

  private:
    void RenderPlate(engine::GameObject* plate, const std::shared_ptr<EquipmentSlot>& slot,
                     int backpackCellCount);
    bool IsStartAllowed() const;

    std::shared_ptr<ItemGridEntity> teammateWeaponGrid;
};

// The facility panel fills itself from the player records on every render; a level-up takes its
// coins and materials from the warehouse only, saves every record and redraws the hub's buildings.
#include "UI/LevelUpFacilityPanel/LevelUpFacilityPanel.h"

#include <algorithm>
#include <string>

#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Map/SecretServiceMap.h"
#include "Online/AdManager.h"
#include "Raid/GameManager.h"
#include "Save/FacilityData.h"
#include "Save/LocalStorage.h"
#include "Tools/Util/EnumExtensions.h"
#include "Tools/Util/NumberFormat.h"
#include "Tools/Util/StringSetting.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UiNodes.h"
#include "UI/Widget/LimitSizeItemUI.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiLayout.h"

namespace {

// "Not enough" shares the colour of the top quality.
constexpr int kRed = 6;

void Tip(const std::string& text) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUpTip(text, 1.5f);
}

// The storage keeps ownership and callers only borrow the pointer; it is null while there is no
// storage.
ItemGridEntity* Warehouse() {
    GameDataStorage* storage = GameDataStorage::Instance();
    return storage ? storage->warehouseItemGridEntity.get() : nullptr;
}

// The caption stands on the unlock line while that line has something to say; an empty line gives its
// place back, and the caption sits in the middle of its button.
void FitCaption(engine::GameObject* button, bool isTipShown) {
    // Works by moving the caption's lower anchor, a fraction of the button's height: 0 is the
    // bottom edge, and a higher value lifts the caption's lower bound above the unlock line.
    engine::RectTransform* caption = UiNodes::Rect(button, "Text");
    engine::RectTransform* tip = UiNodes::Rect(button, "TipText");
    engine::RectTransform* frame = engine::RectTransform::Of(button);
    if (!caption || !frame) return;
    engine::Rect box = frame->LocalRect();
    float bottom = 0.0f;
    // The height check also keeps the division below from dividing by zero, as a button that has
    // not been laid out yet may have no height.
    if (isTipShown && tip && box.height > 0.0f) {
        engine::Rect line = tip->LocalMatrixIn(box).ApplyBounds(tip->LocalRect());
        // The line's top edge, brought into the button's space, becomes a fraction of its height.
        // With a box from -50 to 50 and a line ending at -20 the result is 30 / 100 = 0.3. The
        // clamp keeps a line that sticks out of the button from pushing the anchor outside it.
        bottom = std::clamp((line.YMax() - box.y) / box.height, 0.0f, 1.0f);
    }
    caption->anchorMin.y = bottom;
}

}  // namespace

// The flag makes this happen once, however often the panel is shown again.
void LevelUpFacilityPanel::OnEnable() {
    if (!isTemplateHidden) HideAllTemplates();
}

void LevelUpFacilityPanel::HideAllTemplates() {
    isTemplateHidden = true;
    UiNodes::SetActive(needItemUITemplate.Get(), false);
}

// The type has to be stored before the render, which reads it; both level-up buttons later act on
// the same stored type.
void LevelUpFacilityPanel::Init(FacilityType type) {
    facilityType = type;
    RenderLevelUpPanel();
}

// Hands out a row that is already switched on: a pooled one that is off if there is one, otherwise
// a new copy of the template, which joins the pool. Testing the row's own flag keeps rows in use
// from being handed out twice even while the whole panel is hidden. Null means that the template
// or its parent is missing, or that copying failed.
engine::GameObject* LevelUpFacilityPanel::GetNeedItemUI() {
    for (auto& ref : needItemUIPool)
        if (engine::GameObject* row = ref.Get(); row && !row->activeSelf()) {
            row->SetActive(true);
            return row;
        }
    engine::GameObject* original = needItemUITemplate.Get();
    engine::RectTransform* parent = needItemUIContent.Get();
    if (!original || !parent) return nullptr;
    engine::GameObject* row = gameObject()->scene()->Instantiate(*original, parent->transform());
    if (!row) return nullptr;
    // The template is kept hidden, so its copy is switched on explicitly.
    row->SetActive(true);
    needItemUIPool.emplace_back(row);
    return row;
}

// Rows are only switched off, never destroyed, which is what marks them as available to
// GetNeedItemUI.
void LevelUpFacilityPanel::RecycleAllNeedItemUI() {
    for (auto& ref : needItemUIPool) UiNodes::SetActive(ref.Get(), false);
}

void LevelUpFacilityPanel::RenderLevelUpPanel() {
    LocalStorage* local = LocalStorage::Instance();
    if (!local) return;
    const FacilityData& facilities = local->facilityData;
    const BasicInformation& player = local->basicInformation;
    int v = facilities.GetFacilityLevel(facilityType);
    int limit = FacilityData::GetFacilityLevelLimit(facilityType);

    UiNodes::SetText(titleText.Get(),
                     StringSetting::SetStringColorByQuality(EnumExtensions::GetDescription(facilityType), v));
    UiNodes::SetText(levelText.Get(), "当前等级" + std::to_string(v));
    UiNodes::SetText(
        currentEffectText.Get(),
        "当前效果:<size=64>" + FacilityData::GetFacilityEffectDescription(facilityType, v) + "</size>");
    UiNodes::SetText(nextLevelEffectText.Get(),
                     v < limit
                         ? "升级后效果：<size=64>" +
                               FacilityData::GetFacilityEffectDescription(facilityType, v + 1) + "</size>"
                         : std::string("已满级"));

    // Both values are filled in by the call below, together with the materials for the next level.
    int unlockPlayerLevel = 0;
    int silverCoin = 0;
    OrderedDictionary<int, int> materials =
        facilities.GetFacilityLevelUpMaterials(facilityType, v + 1, unlockPlayerLevel, silverCoin);

    if (engine::Button* button = levelUpBtn.Get()) {
        bool isLocked = player.playerLevel < unlockPlayerLevel;
        engine::GameObject* o = button->gameObject();
        UiNodes::SetText(UiNodes::TextAt(o, "TipText"),
                         isLocked ? "Lv" + std::to_string(unlockPlayerLevel) + "解锁" : std::string());
        UiNodes::SetActive(UiNodes::Object(o, "Lock"), isLocked);
        FitCaption(o, isLocked);
    }
    // The free level-up by ad is offered at levels 0, 1 and 2. OnClickWatchAdLevelUpBtn applies
    // the same limit, so the two have to change together.
    bool isFree = v < 3;
    if (engine::Button* button = watchAdLevelUpBtn.Get()) button->gameObject()->SetActive(isFree);
    if (engine::Text* text = orText.Get()) text->gameObject()->SetActive(isFree);

    // Has to come before the loop, or the rows of the previous render would stay on show and new
    // ones would be added to them.
    RecycleAllNeedItemUI();
    const ItemGridEntity* warehouse = Warehouse();
    for (auto& [itemId, count] : materials) {
        engine::GameObject* row = GetNeedItemUI();
        if (!row) break;
        // Pooled rows can sit anywhere among their siblings; moving each to the end makes the
        // order on screen follow the order of the materials.
        row->transform()->SetAsLastSibling();
        // Without a warehouse nothing is held, so each material with a positive count is marked as
        // short.
        int held = warehouse ? warehouse->GetItemCount(itemId) : 0;
        std::string needed = std::to_string(count);
        // Only the needed amount is shown, and its colour tells whether the stock suffices: 2 held
        // of 5 gives a red 5, while 5 held of 5 gives a plain one.
        UiNodes::SetText(UiNodes::TextAt(row, "Count"),
                         held < count ? StringSetting::SetStringColorByQuality(needed, kRed) : needed);
        if (engine::GameObject* picture = UiNodes::Object(row, "LimitSizeItemUI"))
            if (auto* item = picture->GetComponent<LimitSizeItemUI>()) {
                item->itemId = itemId;
                item->RenderCollectedItemUI();
            }
    }
    if (engine::RectTransform* content = needItemUIContent.Get())
        engine::UiLayout::ForceRebuildLayoutImmediate(*content);

    // The text is a formatted form of the cost; the comparison below uses the raw number, so
    // rounding cannot change the colour.
    std::string cost = NumberFormat::NumberToDigitBit(static_cast<float>(silverCoin), 1);
    UiNodes::SetText(silverCoinText.Get(), player.silverCoin < silverCoin
                                               ? StringSetting::SetStringColorByQuality(cost, kRed)
                                               : cost);
}

// All conditions are tested before anything is spent: level limit, player level, coins, then
// materials. The first that fails shows its tip and returns, leaving the records untouched.
void LevelUpFacilityPanel::OnClickLevelUpBtn() {
    LocalStorage* local = LocalStorage::Instance();
    if (!local) return;
    FacilityData& facilities = local->facilityData;
    BasicInformation& player = local->basicInformation;
    int v = facilities.GetFacilityLevel(facilityType);
    // Tested first, so the requirements for a level beyond the limit are not asked for.
    if (v >= FacilityData::GetFacilityLevelLimit(facilityType)) {
        Tip("已满级");
        return;
    }
    int unlockPlayerLevel = 0;
    int silverCoin = 0;
    OrderedDictionary<int, int> materials =
        facilities.GetFacilityLevelUpMaterials(facilityType, v + 1, unlockPlayerLevel, silverCoin);
    if (player.playerLevel < unlockPlayerLevel) {
        Tip("Lv" + std::to_string(unlockPlayerLevel) + "解锁");
        return;
    }
    if (player.silverCoin < silverCoin) {
        Tip("砂砂币不足");
        return;
    }
    if (!facilities.IsMeetFacilityLevelUpCondition(facilityType, v + 1)) {
        Tip("所需物品不足");
        return;
    }
    // Spending starts here. Each RemoveFirstFoundItem call stands for one unit, so a material with
    // a count of 3 takes three calls.
    player.ConsumeSilverCoin(silverCoin);
    if (ItemGridEntity* warehouse = Warehouse())
        for (auto& [itemId, count] : materials)
            for (int i = 0; i < count; ++i) warehouse->RemoveFirstFoundItem(itemId);
    // The order matters: the new level is recorded before saving, so payment and level are stored
    // together, and the panel and hub are redrawn last so that they show the new state.
    local->LevelUpFacility(facilityType);
    local->SaveAllData();
    RenderLevelUpPanel();
    RedrawBase();
}

// The ad takes the place of all costs: neither coins, materials nor the player's level are looked
// at, only the facility's level.
void LevelUpFacilityPanel::OnClickWatchAdLevelUpBtn() {
    LocalStorage* local = LocalStorage::Instance();
    AdManager* ads = AdManager::Instance();
    if (!local || !ads || local->facilityData.GetFacilityLevel(facilityType) > 2) return;
    // The panel may be gone by the time the ad ends, so the callback holds a reference it can
    // test, not a bare pointer. The type is copied because Init may have switched the panel to
    // another facility meanwhile; the reward still goes to the one the ad was started for.
    engine::Ref<LevelUpFacilityPanel> self(this);
    FacilityType type = facilityType;
    ads->ShowRewardAd([self, type] {
        LocalStorage* storage = LocalStorage::Instance();
        if (!storage) return;
        storage->LevelUpFacility(type);
        storage->SaveAllData();
        // Only the redraw depends on the panel; the level-up has been applied and saved by then
        // even if the panel no longer exists.
        if (LevelUpFacilityPanel* panel = self.Get()) panel->RenderLevelUpPanel();
        RedrawBase();
    });
}

// Uses no state of the panel, so the ad callback can call it after the panel is gone. Without a
// game controller or a hub map there is nothing to redraw.
void LevelUpFacilityPanel::RedrawBase() {
    GameManager* game = GameManager::Instance();
    if (SecretServiceMap* hub = game ? game->secretServiceMap().Get() : nullptr) hub->RenderFacility();
}

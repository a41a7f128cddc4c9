/*
 * Runs the screen where a raid is set up: war type, solo, ranked and quick search, a look at the
 * matched teammate, and the start button. The choices live in GameManager; click handlers change
 * them there and then redraw from it, so the panel keeps no copy that could drift. The teammate's
 * gear is built from an EnemyConfig into a grid and slots separate from GameDataStorage and shown
 * read-only. The start lock depends on the player's own gear price, and the same check guards both
 * the display and the click.
 */
#include "UI/ChooseWarPanel/ChooseWarPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Grid/ArmorPropertyData.h"
#include "Grid/BackpackPropertyData.h"
#include "Grid/EquipmentSlot.h"
#include "Grid/ItemGridEntity.h"
#include "Grid/WeaponPropertyData.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Online/AdManager.h"
#include "Raid/GameManager.h"
#include "Services/DataConfigManager.h"
#include "Skeleton/HeroSkeletonUIController.h"
#include "UI/MainCanvas/UiNodes.h"
#include "UI/Widget/DragEquipmentSlotUI.h"
#include "UI/Widget/ItemEntityGridUI.h"

namespace {

// Compares type and id together, because a correlationId refers to a different table for each item
// type. The first match wins, and the pointer refers into the config list, so it is not the
// caller's to free.
const ItemConfig* FindItemOfType(ItemType type, int correlationId) {
    auto* config = DataConfigManager::Instance();
    if (!config) return nullptr;
    for (const ItemConfig& item : config->itemConfigs)
        if (item.itemType == type && item.correlationId == correlationId) return &item;
    return nullptr;
}

// A worn piece at full durability, or an empty slot when no item is that piece.
std::shared_ptr<EquipmentSlot> SlotOf(ItemType type, int correlationId) {
    if (const ItemConfig* item = FindItemOfType(type, correlationId))
        if (auto data = ItemEntityManager::GetItemOriginalEntityData(item->itemId))
            return std::make_shared<EquipmentSlot>(data);
    // An empty slot rather than null, because RenderTeammateInfo passes the raw pointers on to the
    // property data. Type none and id -1 mark it as holding nothing.
    auto empty = std::make_shared<EquipmentSlot>();
    empty->equipmentType = EquipmentType::none;
    empty->equipmentId = -1;
    return empty;
}

// Rounds to the nearest whole percent: 0.25 becomes "25%".
std::string Percent(float share) {
    return std::to_string(std::lround(share * 100.0f)) + "%";
}

void ShowSelected(const engine::Ref<engine::GameObject>& button, bool isSelected) {
    UiNodes::SetActive(UiNodes::Object(button.Get(), "Selected"), isSelected);
}

}  // namespace

// Types without a minimum return 0, which even a player with no gear meets.
int ChooseWarPanel::GetMinEquipmentPrice(WarType warType) {
    switch (warType) {
        case WarType::secret:
            return secretMinEquipmentPrice;
        case WarType::topSecret:
            return topSecretMinEquipmentPrice;
        default:
            return 0;
    }
}

// Null for a type without a text; RenderWarTypeSelection then leaves the current tip in place.
const char* ChooseWarPanel::GetWarTypeTip(WarType warType) {
    switch (warType) {
        case WarType::normal:
            return "已选择常规战局，无装备价值限制，黄金及以上无排位分，每3关出现一次撤离点，不出现Boss，上限"
                   "12关。";
        case WarType::secret:
            return "已选择机密战局，至少带入200K<sprite=0>"
                   "装备，大师及以上无排位分，每五关出现一次撤离点，上限20关"
                   "。60%出现风叔。";
        case WarType::topSecret:
            return "已选择绝密战局，至少带入600K<sprite=0>"
                   "装备，每八关出现一次撤离点，无关卡上限。大概率出现岩叔和"
                   "风叔。";
        default:
            return nullptr;
    }
}

// In solo play the teammate block is hidden and not rebuilt. Without a GameManager the block is
// shown, but RenderTeammateInfo returns before filling it.
void ChooseWarPanel::RenderChooseWarPanel() {
    RenderWarTypeSelection();
    RenderFunctionSelection();
    auto* game = GameManager::Instance();
    bool isSolo = game && game->isSolo();
    UiNodes::SetActive(teammateInfo.Get(), !isSolo);
    if (!isSolo) RenderTeammateInfo();
    RenderStartGameButton();
}

void ChooseWarPanel::RenderWarTypeSelection() {
    auto* game = GameManager::Instance();
    if (!game) return;
    ShowSelected(normalWarButton, game->warType() == WarType::normal);
    ShowSelected(secretWarButton, game->warType() == WarType::secret);
    ShowSelected(topSecretWarButton, game->warType() == WarType::topSecret);
    if (const char* tip = GetWarTypeTip(game->warType())) UiNodes::SetText(warTypeTipText.Get(), tip);
}

void ChooseWarPanel::RenderFunctionSelection() {
    auto* game = GameManager::Instance();
    if (!game) return;
    ShowSelected(isSoloSelection, game->isSolo());
    ShowSelected(isRankedSelection, game->isRanked());
    ShowSelected(isQuickSearchSelection, game->isQuickSearch());
}

void ChooseWarPanel::RenderTeammateInfo() {
    auto* game = GameManager::Instance();
    if (!game || !game->matchTeammateConfig()) return;
    const EnemyConfig& t = *game->matchTeammateConfig();

    // A grid of the teammate's own: nothing shown here is a piece of the player's inventory.
    teammateWeaponGrid = std::make_shared<ItemGridEntity>(5, 4);
    // The config holds weapon and accessory ids, not item ids, so each is looked up by type first.
    // Ids without an item are skipped.
    auto add = [this](const ItemConfig* item) {
        if (item)
            teammateWeaponGrid->TryAddItem(item->itemId,
                                           ItemEntityManager::GetItemOriginalEntityData(item->itemId));
    };
    add(FindItemOfType(ItemType::武器, t.weaponId));
    for (int accessoryId : t.accessoryIdList) add(FindItemOfType(ItemType::配件, accessoryId));
    if (ItemEntityGridUI* view = weaponItemEntityGridUI.Get()) {
        // Set before Init so that the view is already read-only when it takes the grid.
        view->isReadOnly = true;
        view->Init(teammateWeaponGrid, ItemStoreArea::none, false, false);
    }

    if (engine::GameObject* level = bulletLevelUI.Get()) {
        if (auto* image = level->GetComponent<engine::Image>())
            GetBulletLevelBackgroundSprite(t.bulletLevel).ApplyTo(*image);
        auto* config = DataConfigManager::Instance();
        const WeaponConfig* weapon = config ? config->GetWeaponConfig(t.weaponId) : nullptr;
        // Without a weapon config the icon is emptied, so the previous teammate's bullet does not
        // stay on screen.
        if (engine::Image* icon = UiNodes::ImageAt(level, "BulletIcon"))
            icon->sprite = weapon ? weapon->GetBulletImageSrc(t.bulletLevel) : std::string();
    }

    // All three protective pieces share one item type and are told apart only by their id.
    auto helmet = SlotOf(ItemType::护甲, t.helmetId);
    auto armor = SlotOf(ItemType::护甲, t.armorId);
    auto cuish = SlotOf(ItemType::护甲, t.cuishId);
    auto backpack = SlotOf(ItemType::背包, t.backpackId);
    // These objects are built from raw pointers. The grid is held by a member and the slots by
    // locals declared earlier, so all of them outlive this use.
    WeaponPropertyData weaponData(teammateWeaponGrid.get());
    ArmorPropertyData armorData(helmet.get(), armor.get(), cuish.get());
    BackpackPropertyData backpackData(backpack.get());
    // The figure wears the teammate's gear and carries no props.
    GameManager::SetRoleUIAppearance(heroSkeletonUI.Get(), weaponData, armorData, backpackData);

    // Width times height, so a 5 by 4 backpack has 20 cells. Each plate receives the number, but
    // only the backpack plate shows it.
    int backpackCells = backpackData.backpackWidth * backpackData.backpackHeight;
    RenderPlate(helmetPlate.Get(), helmet, backpackCells);
    RenderPlate(armorPlate.Get(), armor, backpackCells);
    RenderPlate(cuishPlate.Get(), cuish, backpackCells);
    RenderPlate(backpackPlate.Get(), backpack, backpackCells);
}

// Fills one plate: the drag widget, the "Add" mark for an empty slot, and a value text chosen by
// the piece's type. The text is written even when empty, which clears what an earlier teammate
// left there.
void ChooseWarPanel::RenderPlate(engine::GameObject* plate, const std::shared_ptr<EquipmentSlot>& slot,
                                 int backpackCellCount) {
    if (!plate) return;
    if (auto* view = UiNodes::Object(plate, "DragEquipmentUI"))
        if (auto* drag = view->GetComponent<DragEquipmentSlotUI>()) {
            drag->isReadOnly = true;
            drag->Init(slot);
            drag->RenderEquipmentSlotUI();
        }
    bool isValid = slot && slot->IsValidData();
    UiNodes::SetActive(UiNodes::Object(plate, "Add"), !isValid);
    std::string value;
    if (isValid) {
        auto* config = DataConfigManager::Instance();
        switch (slot->equipmentType) {
            case EquipmentType::helmet:
            case EquipmentType::cuish:
                if (const ArmorConfig* a = config ? config->GetArmorConfig(slot->equipmentId) : nullptr)
                    value = std::string("-").append(Percent(a->armorValue));
                break;
            case EquipmentType::armor:
                // SlotOf builds pieces from their original data, so both numbers describe an
                // unused piece.
                value = std::to_string(slot->equipmentValue) + "/" + std::to_string(slot->maxEquipmentValue);
                break;
            case EquipmentType::backpack:
                // Nothing is placed in the teammate's backpack, so the used count is a fixed 0: 20
                // cells read "0/20".
                value = "0/" + std::to_string(backpackCellCount);
                break;
            default:
                break;
        }
    }
    UiNodes::SetText(UiNodes::TextAt(plate, "Value"), value);
}

// The lock and the price tip follow one flag, so they appear and vanish together.
void ChooseWarPanel::RenderStartGameButton() {
    bool isLocked = !IsStartAllowed();
    UiNodes::SetActive(UiNodes::Object(startGameButton.Get(), "Lock"), isLocked);
    if (engine::Text* tip = equipmentPriceTipText.Get()) tip->gameObject()->SetActive(isLocked);
}

// Counts the weapon grid and the four worn pieces only; goods in the bullet carrier, backpack and
// safe box do not help to reach the minimum. A weapon grid worth 120000 and armor worth 50000 make
// 170000.
int ChooseWarPanel::GetOwnEquipmentPrice() const {
    auto* storage = GameDataStorage::Instance();
    auto* config = DataConfigManager::Instance();
    if (!storage) return 0;
    int total = storage->weaponItemGridEntity ? storage->weaponItemGridEntity->GetTotalPrice() : 0;
    for (const auto& slot :
         {storage->helmetSlot, storage->armorSlot, storage->cuishSlot, storage->backpackSlot}) {
        if (!slot || !slot->IsValidData()) continue;
        auto piece = slot->GetItemEntityData();
        const ItemConfig* item = piece && config ? config->GetItemConfig(piece->itemId) : nullptr;
        if (item) total += item->price;
    }
    return total;
}

// Reaching the minimum exactly is enough. Without a GameManager this says yes, but
// OnClickStartGameBtn makes its own check and does nothing then.
bool ChooseWarPanel::IsStartAllowed() const {
    auto* game = GameManager::Instance();
    return !game || GetOwnEquipmentPrice() >= GetMinEquipmentPrice(game->warType());
}

// Maps levels onto entries 0 to 6: level 1 and below use entry 0, level 2 uses entry 1, and 7 and
// above use entry 6. The table needs at least seven pictures.
const UiPicture& ChooseWarPanel::GetBulletLevelBackgroundSprite(int level) const {
    level = std::min(level, 7);
    return bulletLevelBackgroundSprites[level < 2 ? 0 : level - 1];
}

// The index is the numeric WarType value and is checked before the cast. A full redraw follows
// because the price minimum, and with it the start lock, depends on the type.
void ChooseWarPanel::OnClickWarTypeButton(int warTypeIndex) {
    auto* game = GameManager::Instance();
    if (!game || warTypeIndex < 1 || warTypeIndex > 3) return;
    game->ChooseWarType(static_cast<WarType>(warTypeIndex));
    RenderChooseWarPanel();
}

// Needs the full redraw, since solo play also decides whether the teammate block is shown.
void ChooseWarPanel::OnClickIsSoloSelection() {
    auto* game = GameManager::Instance();
    if (!game) return;
    game->ChooseSolo(!game->isSolo());
    RenderChooseWarPanel();
}

// Only the selection marks are drawn from this choice, so the teammate block is not rebuilt.
void ChooseWarPanel::OnClickIsRankedSelection() {
    auto* game = GameManager::Instance();
    if (!game) return;
    game->ChooseRanked(!game->isRanked());
    RenderFunctionSelection();
}

void ChooseWarPanel::OnClickIsQuickSearchSelection() {
    auto* game = GameManager::Instance();
    if (!game) return;
    game->ChooseQuickSearch(!game->isQuickSearch());
    RenderFunctionSelection();
}

void ChooseWarPanel::OnClickRefreshTeammateBtn() {
    auto* ads = AdManager::Instance();
    if (!ads) return;
    // The callback may run after the panel is gone, so it holds a reference it can test instead of
    // the bare pointer. The teammate is refreshed either way; only the redraw needs the panel.
    engine::Ref<ChooseWarPanel> self(this);
    ads->ShowRewardAd([self] {
        if (auto* game = GameManager::Instance()) game->RefreshMatchTeammate();
        if (ChooseWarPanel* panel = self.Get()) panel->RenderTeammateInfo();
    });
}

// Checks the price again because the lock is only a picture on the button and does not stop the
// click. The panel is hidden before the game starts.
void ChooseWarPanel::OnClickStartGameBtn() {
    auto* game = GameManager::Instance();
    if (!game || !IsStartAllowed()) return;
    gameObject()->SetActive(false);
    game->StartGame();
}

void ChooseWarPanel::OnClickExitBtn() {
    gameObject()->SetActive(false);
    if (auto* game = GameManager::Instance()) game->EnterNextGameState(GameState::mainMenu);
}

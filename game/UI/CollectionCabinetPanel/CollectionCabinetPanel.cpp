// The cabinet panel renders from the collection records each time; a level-up takes its items from
// the warehouse only, redraws the hub's cabinet wall and saves every record.
#include "UI/CollectionCabinetPanel/CollectionCabinetPanel.h"

#include <algorithm>
#include <string>

#include "DataConfig/ItemConfig.h"
#include "Grid/ItemGridEntity.h"
#include "Inventory/GameDataStorage.h"
#include "Map/SecretServiceMap.h"
#include "Raid/GameManager.h"
#include "Save/CollectionDataList.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "Tools/Util/NumberFormat.h"
#include "Tools/Util/StringSetting.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UiNodes.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiLayout.h"

namespace {

// Fills a scroll list with one pooled row per collection item and carries out the level-up pressed
// on a row. A full render sets the total, switches the pooled rows off, then takes and fills a row
// for each configured item. A press counts the warehouse again, moves the needed items into the
// record and runs the full render once more. Level, need and lock state are worked out from the
// stored count on each pass, so only the row objects outlive a render.
constexpr int kRed = 6;
constexpr float kIconBox = 256.0f;

// Borrowed pointer, still owned by the storage; null without a storage or a warehouse, so callers
// fetch it per use and test it.
ItemGridEntity* Warehouse() {
    GameDataStorage* storage = GameDataStorage::Instance();
    return storage ? storage->warehouseItemGridEntity.get() : nullptr;
}

// The record holds how many items were put in, not a level. The level is derived from that count,
// so a level-up only has to add items.
int CabinetLevel(const LocalStorage& local, int itemId) {
    return CollectionDataList::GetCollectionLevel(local.collectionDataList.GetCollectionData(itemId).count,
                                                  false);
}

}  // namespace

// Enabling can happen many times; the flag lets the template be hidden just once.
void CollectionCabinetPanel::OnEnable() {
    if (!isTemplateHidden) HideAllTemplates();
}

void CollectionCabinetPanel::HideAllTemplates() {
    isTemplateHidden = true;
    UiNodes::SetActive(collectionItemUITemplate.Get(), false);
}

// The longer side gets the full box and the other keeps the proportion: 2x1 gives 256x128, 1x2
// gives 128x256, 1x1 gives 256x256. Sizes below 1 count as 1, which keeps the divisions away from
// zero.
engine::Vector2 CollectionCabinetPanel::IconSize(int w, int h) {
    float fw = static_cast<float>(std::max(1, w));
    float fh = static_cast<float>(std::max(1, h));
    return w > h ? engine::Vector2{kIconBox, kIconBox / fw * fh}
                 : engine::Vector2{kIconBox / fh * fw, kIconBox};
}

// An inactive row is a free row, so recycling is no more than switching rows off. The pool grows
// only when no free row is left, and the result is null when the template or the parent is
// missing.
engine::GameObject* CollectionCabinetPanel::GetCollectionItemUI() {
    for (auto& ref : collectionItemUIPool)
        if (engine::GameObject* row = ref.Get(); row && !row->activeSelf()) {
            row->SetActive(true);
            return row;
        }
    engine::GameObject* original = collectionItemUITemplate.Get();
    engine::RectTransform* parent = collectionItemContent.Get();
    if (!original || !parent) return nullptr;
    engine::GameObject* row = gameObject()->scene()->Instantiate(*original, parent->transform());
    if (!row) return nullptr;
    // The template has been hidden, so its clone must be switched on explicitly.
    row->SetActive(true);
    collectionItemUIPool.emplace_back(row);
    return row;
}

void CollectionCabinetPanel::RecycleAllCollectionItemUI() {
    for (auto& ref : collectionItemUIPool) UiNodes::SetActive(ref.Get(), false);
}

void CollectionCabinetPanel::RenderCollectionCabinetPanel() {
    LocalStorage* local = LocalStorage::Instance();
    DataConfigManager* config = DataConfigManager::Instance();
    if (!local || !config) return;
    float total = static_cast<float>(local->collectionDataList.GetTotalDailySilverCoinCount());
    std::string totalText = "+";
    totalText += NumberFormat::NumberToDigitBit(total, 1) + "每日登录奖励";
    UiNodes::SetText(totalDailySilverCoinText.Get(), totalText);
    // Must come before the loop: with the old rows still active, GetCollectionItemUI would find
    // none free and clone a new set on each render.
    RecycleAllCollectionItemUI();
    for (const ItemConfig* item : config->GetNormalCollectionItemConfigs()) {
        if (!item) continue;
        engine::GameObject* row = GetCollectionItemUI();
        if (!row) break;
        // Keeps the display in config order, whatever place a reused row had among its siblings.
        row->transform()->SetAsLastSibling();
        RenderCollectionItemUI(*row, *item);
    }
    if (engine::RectTransform* content = collectionItemContent.Get())
        engine::UiLayout::ForceRebuildLayoutImmediate(*content);
}

void CollectionCabinetPanel::RenderCollectionItemUI(engine::GameObject& row, const ItemConfig& item) {
    LocalStorage* local = LocalStorage::Instance();
    if (!local) return;
    int k = CabinetLevel(*local, item.itemId);
    int n = CollectionDataList::GetLevelUpNeedCount(k);
    const ItemGridEntity* warehouse = Warehouse();
    // A missing warehouse counts as holding none, so a row with a need above zero shows as locked.
    int h = warehouse ? warehouse->GetItemCount(item.itemId) : 0;

    if (engine::Image* icon = UiNodes::ImageAt(&row, "ItemIcon")) {
        icon->sprite = item.imgSrc;
        icon->rectTransform()->SetSize(IconSize(item.width, item.height));
    }
    std::string need = "x";
    need += std::to_string(n);
    // Holding 2 with a need of 3 shows "x3" in the kRed colour; holding 3 leaves it plain.
    UiNodes::SetText(UiNodes::TextAt(&row, "ItemIcon/NeedCount"),
                     h < n ? StringSetting::SetStringColorByQuality(need, kRed) : need);
    UiNodes::SetText(UiNodes::TextAt(&row, "CollectionShowName"), item.itemName + "展柜");
    float daily = static_cast<float>(CollectionDataList::GetDailySilverCoinCount(k));
    UiNodes::SetText(UiNodes::TextAt(&row, "CurrentEffectText"),
                     "每日登录奖励" + NumberFormat::NumberToDigitBit(daily, 3, 0));
    UiNodes::SetText(UiNodes::TextAt(&row, "LevelText"),
                     StringSetting::SetStringColorByQuality("Lv" + std::to_string(k), k) + "→" +
                         StringSetting::SetStringColorByQuality("Lv" + std::to_string(k + 1), k + 1));
    if (engine::GameObject* button = UiNodes::Object(&row, "LevelUpBtn")) {
        // The lock is display only; the listener is bound either way and OnClickLevelUpBtn does
        // its own count.
        UiNodes::SetActive(UiNodes::Object(button, "Lock"), h < n);
        if (auto* press = button->GetComponent<engine::Button>()) {
            // A reused row must never act for the item it showed before.
            press->onClick.RemoveAllListeners();
            // The listener keeps a Ref and the item id, not the raw panel or the config reference,
            // and looks both up and tests them when pressed.
            engine::Ref<CollectionCabinetPanel> self(this);
            int itemId = item.itemId;
            press->onClick.AddListener([self, itemId] {
                CollectionCabinetPanel* panel = self.Get();
                DataConfigManager* config = DataConfigManager::Instance();
                const ItemConfig* shown = config ? config->GetItemConfig(itemId) : nullptr;
                if (panel && shown) panel->OnClickLevelUpBtn(*shown);
            });
        }
    }
}

void CollectionCabinetPanel::OnClickLevelUpBtn(const ItemConfig& item) {
    LocalStorage* local = LocalStorage::Instance();
    ItemGridEntity* warehouse = Warehouse();
    // Without the records nothing may be taken from the warehouse, since the items could not be
    // credited.
    if (!local) return;
    // Taken before the record changes: adding to the count can raise the level and with it the
    // need.
    int n = CollectionDataList::GetLevelUpNeedCount(CabinetLevel(*local, item.itemId));
    if (!warehouse || warehouse->GetItemCount(item.itemId) < n) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowUpTip("物品数量不足", 1.5f);
        return;
    }
    // The check above ensures that at least n are held when the loop starts, and the same n is
    // credited below.
    for (int i = 0; i < n; ++i) warehouse->RemoveFirstFoundItem(item.itemId);
    local->collectionDataList.AddCollectionCount(item.itemId, n);
    // Redrawn after both sides have changed, so levels, needs and locks come from the new counts.
    RenderCollectionCabinetPanel();
    GameManager* game = GameManager::Instance();
    if (SecretServiceMap* hub = game ? game->secretServiceMap().Get() : nullptr)
        hub->RenderCollectionCabinet();
    local->SaveAllData();
}

// Rows are reused from their pool: the first hidden one is taken, a new one is made from the template
// only when none is free; every handler of a row is replaced when it is filled, so a reused row never
// acts for the item it showed before. A list that recycles its rows asks only for those in sight, and
// again as the player scrolls.
#include "UI/ShopPart/ShopPart.h"

#include <algorithm>
#include <functional>

#include "Inventory/GameDataStorage.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "Services/PlayerPrompt.h"
#include "Tools/Util/NumberFormat.h"
#include "Tools/Util/StringSetting.h"
#include "UI/ItemInfoDialog/ItemInfoDialogRequest.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UiNodes.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecycledRowList.h"

using engine::GameObject;

namespace {

// Shows or hides the "Selected" child of each button to match the selection. The all button has no
// entry of its own in the list, so its mark stands for an empty list: with nothing selected only
// all is marked, with {quality3, quality5} those two are marked and all is not.
template <class T>
void RenderMarks(const std::vector<FilterBtn<T>>& buttons, const std::vector<T>& selected) {
    for (const FilterBtn<T>& filter : buttons) {
        engine::Button* button = filter.btn.Get();
        if (!button) continue;
        bool isShown = filter.filterType == T::all
                           ? selected.empty()
                           : std::find(selected.begin(), selected.end(), filter.filterType) != selected.end();
        UiNodes::SetActive(UiNodes::Object(button->gameObject(), "Selected"), isShown);
    }
}

// Turns one value on or off, or clears the list for all, so all itself is never stored; the marks
// and both list getters read an empty list as no filter. From {quality2}, pressing quality4 gives
// {quality2, quality4}, pressing quality2 then leaves {quality4}, and pressing quality4 again
// leaves {}, which is the same as pressing all.
template <class T>
void Toggle(std::vector<T>& selected, T filterType) {
    if (filterType == T::all) {
        selected.clear();
        return;
    }
    // A value is added only when it is not found, so it is in the list at most once and erasing
    // one place removes it fully.
    auto at = std::find(selected.begin(), selected.end(), filterType);
    if (at != selected.end())
        selected.erase(at);
    else
        selected.push_back(filterType);
}

// Leaves the button with this one action. Without the removal, a row filled for three items in
// turn would run three actions on one press. A null node or one without a Button is passed over,
// so callers can hand in a lookup result unchecked.
void ReplaceClick(engine::GameObject* node, std::function<void()> action) {
    auto* button = node ? node->GetComponent<engine::Button>() : nullptr;
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
}

}  // namespace

// Sets up once, on the first enabling. InitFilterBtn adds listeners without removing earlier ones,
// so a second run would make one press toggle a filter on and straight off again. Nothing is
// listed here; that takes a call to RenderShopPart.
void ShopPart::OnEnable() {
    if (isInitialized) return;
    isInitialized = true;
    // The template is not in the pool, so the loop that hides old rows would not reach it.
    UiNodes::SetActive(goodsItemTemplate.Get(), false);
    InitFilterBtn();
}

// Binds each filter button to its value. The handlers hold a Ref instead of a bare pointer and ask
// it again on each press, so a press does nothing once the Ref yields null.
void ShopPart::InitFilterBtn() {
    engine::Ref<ShopPart> self(this);
    for (const auto& filter : qualityFilterBtns)
        if (engine::Button* button = filter.btn.Get()) {
            // Copied by value, because the handler outlives this pass of the loop and must not
            // depend on the button vector staying as it is.
            GoodsQualityFilterType type = filter.filterType;
            button->onClick.AddListener([self, type] {
                if (ShopPart* shop = self.Get()) shop->OnClickQualityFilterBtn(type);
            });
        }
    for (const auto& filter : typeFilterBtns)
        if (engine::Button* button = filter.btn.Get()) {
            GoodsTypeFilterType type = filter.filterType;
            button->onClick.AddListener([self, type] {
                if (ShopPart* shop = self.Get()) shop->OnClickTypeFilterBtn(type);
            });
        }
}

// Draws the marks and the rows from the same selection, so the two cannot disagree after a filter
// press.
void ShopPart::RenderShopPart() {
    RenderQualityFilterPart();
    RenderTypeFilterPart();
    RenderGoodsItemContent();
}

// Redraws the marks alone and leaves the rows as they are.
void ShopPart::RenderFilterPart() {
    RenderQualityFilterPart();
    RenderTypeFilterPart();
}

void ShopPart::RenderQualityFilterPart() {
    RenderMarks(qualityFilterBtns, selectedQualityFilterTypes);
}

void ShopPart::RenderTypeFilterPart() {
    RenderMarks(typeFilterBtns, selectedTypeFilterTypes);
}

// The selection has to change before the drawing, which reads nothing but the stored lists.
void ShopPart::OnClickQualityFilterBtn(GoodsQualityFilterType filterType) {
    Toggle(selectedQualityFilterTypes, filterType);
    RenderShopPart();
}

void ShopPart::OnClickTypeFilterBtn(GoodsTypeFilterType filterType) {
    Toggle(selectedTypeFilterTypes, filterType);
    RenderShopPart();
}

// Gives the item levels to list. The cast works because the members carry the quality's own
// number: {quality5, quality2} becomes {5, 2}. The order does not matter, since the result is only
// searched.
std::vector<int> ShopPart::GetCurrentFilterQualityList() const {
    // No filter is spelled out as the full range, so an item whose level lies outside 1 to 6 is
    // not listed even with nothing selected.
    if (selectedQualityFilterTypes.empty()) return {1, 2, 3, 4, 5, 6};
    std::vector<int> qualities;
    for (GoodsQualityFilterType type : selectedQualityFilterTypes)
        qualities.push_back(static_cast<int>(type));
    return qualities;
}

// Gives the item types to list; one kind can add two, so {armor, weapon} becomes 护甲, 背包, 武器. With
// nothing selected the five types are named one by one: a type missing here is not listed without
// a filter, and one missing from the mapping below is not reached by a filter.
std::vector<ItemType> ShopPart::GetCurrentFilterItemTypeList() const {
    if (selectedTypeFilterTypes.empty())
        return {ItemType::武器, ItemType::配件, ItemType::护甲, ItemType::道具, ItemType::背包};
    std::vector<ItemType> types;
    for (GoodsTypeFilterType type : selectedTypeFilterTypes)
        for (ItemType itemType : GetItemTypeListFilterByGoodsTypeFilterType(type)) types.push_back(itemType);
    return types;
}

// The kinds share no item type, so several selected kinds give no duplicates. The switch has no
// default, which lets a compiler point out a member added later without a case.
std::vector<ItemType> ShopPart::GetItemTypeListFilterByGoodsTypeFilterType(GoodsTypeFilterType filterType) {
    switch (filterType) {
        case GoodsTypeFilterType::weapon:
            return {ItemType::武器};
        case GoodsTypeFilterType::accessory:
            return {ItemType::配件};
        case GoodsTypeFilterType::armor:
            return {ItemType::护甲, ItemType::背包};
        case GoodsTypeFilterType::prop:
            return {ItemType::道具};
        case GoodsTypeFilterType::all:
            break;
    }
    return {};
}

// Fits the icon into its box and keeps the cell ratio: the longer side fills the box and the other
// is scaled. A 4x2 item gets 256x128, a 1x2 item 85x170, and a square 2x2 item takes the second
// branch with 170x170. Sides below 1 count as 1, which rules out a division by zero.
engine::Vector2 ShopPart::GetItemIconSize(int width, int height) {
    float w = static_cast<float>(std::max(width, 1));
    float h = static_cast<float>(std::max(height, 1));
    if (w > h) return {kWideIconBox, kWideIconBox / w * h};
    return {kIconBox / h * w, kIconBox};
}

// A row counts as free when it is hidden; no other record is kept. Returns null when nothing is
// free and the template or the content is missing.
GameObject* ShopPart::GetGoodsItem() {
    for (auto& ref : goodsItemPool)
        if (GameObject* o = ref.Get(); o && !o->activeSelf()) return o;
    GameObject* model = goodsItemTemplate.Get();
    engine::RectTransform* content = goodsItemContent.Get();
    if (!model || !content) return nullptr;
    GameObject* made = model->scene()->Instantiate(*model, content->transform());
    if (made) goodsItemPool.emplace_back(made);
    return made;
}

// Frees the old rows, collects the places of the matching items in table order, then either fills
// a row for each of them or hands the count to the recycling list, which calls BindGoodsItem by
// index.
void ShopPart::RenderGoodsItemContent() {
    // Hiding comes first because it is what returns rows to the pool; otherwise the old ones would
    // stay in view and new ones would be made beside them.
    for (auto& ref : goodsItemPool) UiNodes::SetActive(ref.Get(), false);
    listedItems.clear();
    auto* config = DataConfigManager::Instance();
    if (!config) return;
    std::vector<int> qualities = GetCurrentFilterQualityList();
    std::vector<ItemType> types = GetCurrentFilterItemTypeList();
    for (size_t i = 0; i < config->itemConfigs.size(); ++i) {
        const ItemConfig& item = config->itemConfigs[i];
        if (std::find(qualities.begin(), qualities.end(), item.level) == qualities.end()) continue;
        if (std::find(types.begin(), types.end(), item.itemType) == types.end()) continue;
        listedItems.push_back(i);
    }
    engine::RectTransform* content = goodsItemContent.Get();
    auto* list = content ? content->GetComponent<engine::RecycledRowList>() : nullptr;
    if (!list) {
        // Without a recycling list every listed item gets its row now. The loop ends at the first
        // item that gets none, and the rows already filled stay.
        for (int i = 0; i < static_cast<int>(listedItems.size()); ++i)
            if (!BindGoodsItem(i)) return;
        return;
    }
    engine::Ref<ShopPart> self(this);
    // Set before the row count, so that a row asked for because of the new count is already bound
    // by this handler.
    list->SetHandlers([self](int index) {
        ShopPart* shop = self.Get();
        return shop ? shop->BindGoodsItem(index) : nullptr;
    });
    list->SetRowCount(static_cast<int>(listedItems.size()));
}

// The index is a place in listedItems, not in the item table: with listedItems {4, 9}, index 1
// shows record 9 and index 2 gives null. Both bounds are tested on every call, because the list
// can ask long after the filters were applied.
GameObject* ShopPart::BindGoodsItem(int index) {
    auto* config = DataConfigManager::Instance();
    if (!config || index < 0 || index >= static_cast<int>(listedItems.size()) ||
        listedItems[index] >= config->itemConfigs.size())
        return nullptr;
    const ItemConfig* item = &config->itemConfigs[listedItems[index]];
    GameObject* row = GetGoodsItem();
    if (!row) return nullptr;
    // Takes the row out of the free ones; until then another GetGoodsItem call could return the
    // same row.
    row->SetActive(true);
    if (engine::RectTransform* content = goodsItemContent.Get())
        row->transform()->SetParent(content->transform());
    // Pool order says nothing about list order, so each row moves to the end and the siblings
    // follow the order of binding.
    row->transform()->SetAsLastSibling();
    auto* local = LocalStorage::Instance();
    // Without a save the player counts as level 1, so items that unlock later show as locked.
    RenderGoodsItem(row, *item, local ? local->basicInformation.playerLevel : 1);
    return row;
}

void ShopPart::RenderGoodsItem(GameObject* row, const ItemConfig& item, int playerLevel) {
    if (GameObject* icon = UiNodes::Object(row, "ItemIcon")) {
        if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = item.imgSrc;
        engine::RectTransform* iconRect = engine::RectTransform::Of(icon);
        if (iconRect) iconRect->SetSize(GetItemIconSize(item.width, item.height));
        // The handler keeps copies of the texts and a Ref to the icon, not the item reference,
        // which is only good for this call.
        engine::Ref<engine::RectTransform> target(iconRect);
        std::string name = item.itemName;
        std::string description = item.description;
        ReplaceClick(icon, [target, name, description] {
            UIManager* ui = UIManager::Instance();
            if (!ui) return;
            ItemInfoDialogRequest request;
            request.target = target;
            request.offsetY = 50.0f;
            request.title = name;
            request.text = description;
            request.isShowPrice = false;
            request.isShowRepairBtn = false;
            ui->ShowItemInfoDialog(request);
        });
    }
    UiNodes::SetText(UiNodes::TextAt(row, "ItemSize"),
                     std::to_string(item.width) + "x" + std::to_string(item.height));
    UiNodes::SetText(UiNodes::TextAt(row, "ItemName"),
                     StringSetting::SetStringColorByQuality(item.itemName, item.level));
    UiNodes::SetText(UiNodes::TextAt(row, "SilverCoin/Value"),
                     NumberFormat::NumberToDigitBit(static_cast<float>(item.price), 1));
    // Reaching the unlock level is enough: with unlock level 5, a level 4 player sees "Lv.5解锁" and
    // a level 5 player the buy button. Both nodes are set every time, since a reused row may come
    // from the other state.
    bool isLocked = playerLevel < item.unlockPlayerLevel;
    GameObject* buy = UiNodes::Object(row, "BuyBtn");
    UiNodes::SetActive(buy, !isLocked);
    UiNodes::SetActive(UiNodes::Object(row, "TipText"), isLocked);
    if (isLocked)
        UiNodes::SetText(UiNodes::TextAt(row, "TipText"),
                         "Lv." + std::to_string(item.unlockPlayerLevel) + "解锁");
    engine::Ref<ShopPart> self(this);
    int itemId = item.itemId;
    ReplaceClick(buy, [self, itemId] {
        if (ShopPart* shop = self.Get()) shop->OnClickBuyGoodsItemBtn(itemId);
    });
}

// Tip and save follow only a successful purchase; a refused one ends here without either. Saving
// comes last so that it includes what the purchase changed.
void ShopPart::OnClickBuyGoodsItemBtn(int itemId) {
    auto* storage = GameDataStorage::Instance();
    if (!storage || !storage->TryBuyItem(itemId)) return;
    PlayerPrompt::Tip("购买成功", 1.5f);
    if (auto* local = LocalStorage::Instance()) local->SaveAllData();
}

/*
 * Lends out item tiles and takes them back. A request pops the free list until it meets a hidden
 * tile, and only when none is left is the template instantiated; recycling hides the tile and
 * moves it under the pool. A reused tile keeps what its last user left in it, so the caller has to
 * set it up again.
 */
#include "UI/Widget/ItemEntityUIPool.h"

#include "UI/Widget/ItemEntityUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

ItemEntityUI* ItemEntityUIPool::GetItemEntityUI(engine::RectTransform* parent) {
    ItemEntityUI* found = nullptr;
    while (!found && !freeTiles.empty()) {
        ItemEntityUI* tile = freeTiles.back().Get();
        freeTiles.pop_back();
        // An entry whose tile is gone or has been shown again is dropped, and the search goes on
        // with the next.
        if (tile && !tile->gameObject()->activeSelf()) found = tile;
    }
    if (!found) {
        engine::GameObject* object = gameObject()->scene()->Instantiate(templatePath, transform());
        found = object ? object->GetComponent<ItemEntityUI>() : nullptr;
        if (!found) {
            engine::Log::Error("[ItemEntityUIPool] 物品模板缺失: " + std::string(templatePath));
            return nullptr;
        }
        tiles.emplace_back(found);
    }
    found->rectTransform()->SetParent(parent);
    found->gameObject()->SetActive(true);
    return found;
}

void ItemEntityUIPool::RecycleItemEntity(ItemEntityUI* tile) {
    if (!tile) return;
    // Only a shown tile joins the free list, so a tile is never listed twice.
    if (tile->gameObject()->activeSelf()) freeTiles.emplace_back(tile);
    tile->gameObject()->SetActive(false);
    tile->rectTransform()->SetParent(engine::RectTransform::Of(gameObject()));
}

/*
 * Keeps weak references to dragged tiles so that their drags can be counted, cancelled or driven
 * from outside the tiles. Tiles lifted from a plate get a routine here that feeds them pointer
 * positions until release. Cancelling a drag also ends its routine, which checks the tile's drag
 * state on each pass.
 */
#include "UI/Widget/ItemDragService.h"

#include <algorithm>

#include "UI/Widget/ItemEntityUI.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

void ItemDragService::Track(ItemEntityUI* tile) {
    // Removing first keeps a tile from being listed twice and also drops references to destroyed
    // tiles.
    Untrack(tile);
    drags.emplace_back(tile);
}

void ItemDragService::Untrack(ItemEntityUI* tile) {
    drags.erase(
        std::remove_if(drags.begin(), drags.end(),
                       [tile](const engine::Ref<ItemEntityUI>& r) { return !r.Get() || r.Get() == tile; }),
        drags.end());
}

int ItemDragService::ActiveDragCount() const {
    int count = 0;
    for (auto& r : drags)
        if (r.Get() && r.Get()->IsInDrag()) ++count;
    return count;
}

void ItemDragService::EndDragsOf(const engine::GameObject* panel) {
    const engine::RectTransform* panelRect = engine::RectTransform::Of(panel);
    // Works on a copy, so a tile that untracks itself while being cancelled cannot disturb the
    // loop.
    std::vector<engine::Ref<ItemEntityUI>> copy = drags;
    for (auto& r : copy) {
        ItemEntityUI* tile = r.Get();
        if (!tile || !tile->IsInDrag()) continue;
        engine::GameObject* owner = tile->DragOwner();
        engine::RectTransform* ownerRect = engine::RectTransform::Of(owner);
        // A drag whose owner is gone is cancelled too, whichever panel is closing.
        if (!owner || owner == panel || (panelRect && ownerRect && ownerRect->IsChildOf(*panelRect)))
            tile->CancelDrag();
    }
}

void ItemDragService::EndAllDrags() {
    std::vector<engine::Ref<ItemEntityUI>> copy = drags;
    for (auto& r : copy)
        if (ItemEntityUI* tile = r.Get()) tile->CancelDrag();
}

void ItemDragService::DriveDrag(ItemEntityUI* tile, engine::PointerEventData data) {
    // The routine runs on this service, so hiding the plate does not stop it.
    StartRoutine(DragUIContinuously(engine::Ref<ItemEntityUI>(tile), data));
}

engine::Routine ItemDragService::DragUIContinuously(engine::Ref<ItemEntityUI> tile,
                                                    engine::PointerEventData data) {
    for (;;) {
        ItemEntityUI* t = tile.Get();
        if (!t || !t->IsInDrag()) co_return;
        if (!engine::Input::IsPointerHeld(data.pointerId)) {
            // The drop uses the position and hit stored on the last held frame, because data is
            // refreshed only while the pointer is down.
            t->OnEndDrag(data);
            co_return;
        }
        data.position = engine::Input::PointerPosition(data.pointerId);
        if (engine::UiSystem* ui = engine::UiSystem::Current()) {
            std::vector<engine::GameObject*> hits = ui->RaycastAll(data.position);
            if (!hits.empty()) data.currentHit = hits.front();
        }
        t->OnDrag(data);
        co_await engine::NextFrame();
    }
}

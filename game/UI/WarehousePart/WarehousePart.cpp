/*
 * Draws the stored warehouse grid with its next unlock level, and extends the warehouse on
 * request. An extension raises the saved count, rebuilds the grid entity, lets the caller redraw,
 * and then saves. Drawing reads the grid entity from the storage, so it has to follow the rebuild.
 */
#include "UI/WarehousePart/WarehousePart.h"

#include "Inventory/GameDataStorage.h"
#include "Save/LocalStorage.h"
#include "Services/PlayerPrompt.h"
#include "UI/Widget/ItemDragService.h"
#include "UI/Widget/ItemEntityGridUI.h"

void WarehousePart::OnDisable() {
    if (auto* service = ItemDragService::Instance()) service->EndDragsOf(gameObject());
}

void WarehousePart::RenderWarehousePart() {
    auto* storage = GameDataStorage::Instance();
    auto* local = LocalStorage::Instance();
    if (!storage) return;
    if (ItemEntityGridUI* view = warehouseItemEntityGridUI.Get())
        view->Init(storage->warehouseItemGridEntity, ItemStoreArea::warehouseArea, false, false);
    // Without local storage only the label is skipped; the grid above is still drawn.
    if (engine::Text* text = unLockCellText.Get(); text && local)
        text->SetText("Lv" + std::to_string(local->basicInformation.GetNextUnlockWarehouseCapacityLevel()) +
                      "解锁/");
}

void WarehousePart::UnlockWarehouseCell(const std::function<void()>& afterRender) {
    auto* local = LocalStorage::Instance();
    auto* storage = GameDataStorage::Instance();
    if (!local || !storage) return;
    // A count of 999 can still grow to 1000; from there on the request ends with a tip and nothing
    // is saved.
    if (local->basicInformation.realExtensionCount >= 1000) {
        PlayerPrompt::Tip("已达看广告扩容最大次数");
        return;
    }
    // The rewarded video grants at once until the ad service lands.
    local->basicInformation.realExtensionCount += 1;
    storage->ReGenerateWarehouseItemGridEntity();
    if (afterRender) afterRender();
    local->SaveAllData();
}

void WarehousePart::OnClickUnlockWarehouseCellBtn() {
    // The callback runs before UnlockWarehouseCell returns, so capturing this is enough.
    UnlockWarehouseCell([this] { RenderWarehousePart(); });
}

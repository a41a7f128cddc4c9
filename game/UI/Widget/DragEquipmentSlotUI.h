// A worn-equipment plate: draws the worn piece, opens its information on a tap, repairs body armour,
// and lifts the piece into a temporary tile whose drag the drag service drives.
#pragma once

#include <memory>

#include "Grid/EquipmentSlot.h"
#include "Grid/ItemStoreArea.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBehaviour.h"

class ItemEntityUI;

class DragEquipmentSlotUI : public engine::ComponentOf<DragEquipmentSlotUI, engine::UiBehaviour> {
  public:
    std::shared_ptr<EquipmentSlot> equipmentSlot;
    bool isDragging = false;
    engine::Ref<ItemEntityUI> itemEntityUI;
    engine::Ref<engine::Image> equipmentIcon;
    engine::Ref<engine::Image> background;
    // A teammate's plate: shown only, never lifted.
    bool isReadOnly = false;

    void Init(std::shared_ptr<EquipmentSlot> slot);
    void RenderEquipmentSlotUI();
    void SimulateDragUI(const engine::PointerEventData& data);
    void Repair();

    int HandledEvents() const override {
        return engine::kPointerClick | engine::kBeginDrag | engine::kDrag | engine::kEndDrag;
    }
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void RemapReferences(const engine::CloneMap& map) override;
};

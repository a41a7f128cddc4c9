// The tile of one item in a grid view: its picture on a quality background, durability, the turned
// state with a short cooldown, a tap (item information), a double tap (quick transfer) and a drag.
#pragma once

#include <memory>

#include "Grid/ItemEntityData.h"
#include "Grid/ItemStoreArea.h"
#include "Tools/CellSystem/Vector2Int.h"
#include "UI/Widget/HoverInteractorType.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiLookupCache.h"

namespace engine {
class Canvas;
class Image;
}  // namespace engine

class ItemEntityUI : public engine::ComponentOf<ItemEntityUI, engine::UiBehaviour> {
  public:
    static constexpr float rotateCoolDownSeconds = 0.5f;

    float scale = 1.0f;
    int itemId = 0;
    Vector2Int size;
    Vector2Int storeIndex = Vector2Int::None();
    std::shared_ptr<ItemEntityData> itemEntityData;
    ItemStoreArea itemStoreArea = ItemStoreArea::none;
    bool isTempUI = false;
    engine::Ref<engine::RectTransform> durabilitySlider;
    engine::Ref<engine::Image> durabilityFiller;
    engine::Ref<engine::Text> durabilityText;
    bool isShowPrice = false;
    engine::Ref<engine::RectTransform> priceImage;
    engine::Ref<engine::Text> rightDownText;
    engine::Ref<engine::RectTransform> lockImage;
    engine::Ref<engine::Image> hoverImage;
    engine::Ref<engine::Image> itemIcon;
    float rotateCoolDown = 0.0f;
    bool isRotate = false;
    bool isOriginalRotate = false;
    bool isInRotationImage = false;
    bool isDragging = false;
    engine::Ref<engine::RectTransform> originalParent;
    int originalSiblingIndexInParent = 0;
    engine::Vector2 originalPosition;
    // Real time of the last tap, so a pause or a slowed game never joins two taps.
    double lastClickTime = -1.0e9;
    float clickInterval = 0.3f;
    // A read-only view (a teammate's preview) neither drags nor transfers.
    bool isReadOnly = false;

    void Init(int itemId, Vector2Int storeIndex, bool isRotate,
              std::shared_ptr<ItemEntityData> itemEntityData, ItemStoreArea itemStoreArea, float scale,
              bool isShowPrice, bool isTempUI);
    void RenderItemEntityUI(float scale);
    void SetRotateStatus(bool isRotate, bool isIngoreCD);
    void SetHoverImage(HoverInteractorType type);
    void SetCurrentStatusToOriginal();
    void ReturnToOriginal();
    void BrokeImage();
    void UnBrokeImage();
    void EnableAllRaycast();
    void DisableAllRaycast();
    engine::Canvas* FindCanvas() const;
    void Repair();

    // A drag in flight (begun, not yet ended).
    bool IsInDrag() const { return isInDrag; }
    // The panel the drag began in; its hiding ends the drag.
    engine::GameObject* DragOwner() const { return dragOwner.Get(); }
    // Ends a drag in flight as a drop with no preview: the item goes back where it came from.
    void CancelDrag();

    int HandledEvents() const override {
        return engine::kPointerClick | engine::kBeginDrag | engine::kDrag | engine::kEndDrag;
    }
    void OnPointerClick(engine::PointerEventData& data) override;
    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;
    void OnEnable() override { EnableAllRaycast(); }
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    // The tile's own background, looked up once per component list.
    engine::Image* Background() const;
    mutable engine::UiLookupCache<engine::Image> backgroundCache;
    void Drop(engine::GameObject* hit, bool isCanceled);
    void EmptyWornBackpackIntoWarehouse();

    bool isInDrag = false;
    bool isLifted = false;
    engine::Ref<engine::GameObject> dragOwner;
};

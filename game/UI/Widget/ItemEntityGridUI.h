// The view of one item grid: a cell picture per grid cell laid out by a grid layout, and one tile per
// placed item, placed by its centre from the top-left corner of the first cell. The grid object is the
// truth; every render re-reads it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Grid/ItemGridEntity.h"
#include "Grid/ItemStoreArea.h"
#include "Tools/CellSystem/Vector2Int.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/UiBehaviour.h"

class ItemEntityUI;

class ItemEntityGridUI : public engine::ComponentOf<ItemEntityGridUI, engine::UiBehaviour> {
  public:
    static constexpr engine::Vector2 cellSize{170.0f, 170.0f};
    static constexpr engine::Vector2 cellSpacing{-8.0f, -8.0f};
    static constexpr engine::Color normalCellColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color previewCellColor{198.0f / 255.0f, 198.0f / 255.0f, 198.0f / 255.0f, 1.0f};
    static constexpr engine::Color canPlaceCellColor{0.0f, 1.0f, 0.0f, 100.0f / 255.0f};
    // The cells of a preview whose grid refuses the item: the drop will send it back.
    static constexpr engine::Color refusedCellColor{234.0f / 255.0f, 119.0f / 255.0f, 119.0f / 255.0f, 1.0f};

    engine::Ref<engine::RectTransform> cellGridView;
    engine::Ref<engine::RectTransform> itemEnityGridView;
    std::shared_ptr<ItemGridEntity> itemGridEntity;
    ItemStoreArea itemStoreArea = ItemStoreArea::none;
    bool isShowPrice = false;
    bool isOnlyRenderSearchedItem = false;
    // A read-only view's tiles take no drag and no double tap.
    bool isReadOnly = false;
    std::string emptyCellSprite;
    std::string unAvailableCellSprite;
    engine::Ref<engine::GameObject> cellUITemplate;
    std::vector<engine::Ref<engine::GameObject>> cellUIPool;

    void Init(std::shared_ptr<ItemGridEntity> itemGridEntity, ItemStoreArea itemStoreArea, bool isShowPrice,
              bool isOnlyRenderSearchedItem);
    void RenderCellGridView();
    void RenderItemEntityGridView(bool isOnlyRenderSearchedItem);
    ItemEntityUI* AddItemEntityUIToItemEntityView(const std::shared_ptr<ItemStoreData>& itemStoreData);
    bool AddItemToItemEntityGrid(int itemId, bool isRotate, Vector2Int targetPos,
                                 std::shared_ptr<ItemEntityData> itemEntityData);
    void PreviewGrid(engine::GameObject* targetCell, Vector2Int size, bool isLeft, bool isUp, bool isRotate);
    // Greys the cells an item of that (already turned) footprint covers at position; reddens them when
    // the grid refuses the item.
    void PaintPreview(Vector2Int position, Vector2Int footprint, bool isRefused = false);
    void ClearAllPreview();
    void PreviewAllCanPlaceCell(Vector2Int size);
    void ClearAllCanPlaceCell();
    bool IsCellGridViewContainCell(const engine::GameObject* cell) const;
    int GetCellUIIndex(const engine::GameObject* cell) const;
    engine::GameObject* GetActiveCellUI(int index) const;
    engine::GameObject* GetCellUI();
    void RecycleAllCellUI();
    void RecycleAllItemEntityUI();
    void HideAllTemplates();

    // Tile centre of an item at a cell, of the (turned) pixel size w x h.
    static engine::Vector2 TileCentre(Vector2Int cell, engine::Vector2 pixelSize);
    // The view whose cell layout holds this cell.
    static ItemEntityGridUI* OwnerOfCell(const engine::GameObject* cell);
    static void ClearPreviewOnAllViews();
    // Binds every shown view to the live grid of its area again and redraws it.
    static void RenderAllShownViews();

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    void SetCellColor(engine::GameObject* cell, engine::Color color) const;
    bool isTemplateHidden = false;
    size_t nextFreeCell = 0;
};

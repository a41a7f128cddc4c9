// The view of one item grid: the cells drawn as one pattern element, and one tile per placed item,
// placed by its centre from the top-left corner of the first cell. The grid object is the truth; every
// render re-reads it. A cell object exists only where one is asked for (GetActiveCellUI): it sits on
// its cell and carries the cell's colour, while the pattern draws the cells and takes the pointer.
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

namespace engine {
class CellPattern;
}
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
    // The cell layout itself or one of its cell objects.
    bool IsCellGridViewContainCell(const engine::GameObject* cell) const;
    int GetCellUIIndex(const engine::GameObject* cell) const;
    // The cell under a pointer that hit the cell layout or a cell object (-1 when none).
    int GetCellUIIndexAt(const engine::GameObject* hit, engine::Vector2 screenPoint) const;
    engine::Rect CellScreenRect(int index) const;
    // The cell name that tells the area of a hit cell (the template's, for the cell layout itself).
    const std::string& CellNameOf(const engine::GameObject* hit) const;
    // The colour the drag and the previews set on a shown cell.
    engine::Color CellColor(int index) const;
    int ShownCellCount() const { return shownCellCount; }
    // The object of a shown cell, made on first ask and kept on its cell across renders.
    engine::GameObject* GetActiveCellUI(int index);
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
    engine::CellPattern* Pattern() const;
    void SetCellColor(int index, engine::Color color);
    void PlaceCellUI(engine::GameObject* cell, int index) const;
    bool isTemplateHidden = false;
    size_t nextFreeCell = 0;
    int shownCellCount = 0;
    std::vector<engine::Color> cellColors;
    std::vector<bool> unAvailableCells;
    // The cell each object of cellUIPool stands on, -1 while hidden.
    std::vector<int> cellUIIndex;
};

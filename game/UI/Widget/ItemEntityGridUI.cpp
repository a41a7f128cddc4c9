#include "UI/Widget/ItemEntityGridUI.h"

#include <algorithm>

#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Tools/CellSystem/CellSystem.h"
#include "UI/MainCanvas/InventoryUiTexts.h"
#include "UI/Widget/ItemEntityUI.h"
#include "UI/Widget/ItemEntityUIPool.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

namespace {

std::vector<ItemEntityGridUI*>& LiveViews() {
    static std::vector<ItemEntityGridUI*> views;
    return views;
}

bool IsSameColor(const Color& a, const Color& b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// The drawn face of a cell: its own colour frames a darker inner square that shows the state.
Color InnerColorFor(const Color& cellColor, bool isUnAvailable) {
    if (isUnAvailable) return Color::FromBytes(20, 22, 27);
    if (IsSameColor(cellColor, ItemEntityGridUI::previewCellColor)) return Color::FromBytes(150, 156, 166);
    if (IsSameColor(cellColor, ItemEntityGridUI::canPlaceCellColor)) return Color::FromBytes(46, 130, 70);
    return Color::FromBytes(44, 50, 62);
}

}  // namespace

void ItemEntityGridUI::Awake() {
    LiveViews().push_back(this);
}

void ItemEntityGridUI::OnDestroy() {
    auto& views = LiveViews();
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
}

void ItemEntityGridUI::OnEnable() {
    if (!isTemplateHidden) HideAllTemplates();
}

void ItemEntityGridUI::RemapReferences(const engine::CloneMap& map) {
    cellGridView = map.Map(cellGridView);
    itemEnityGridView = map.Map(itemEnityGridView);
    cellUITemplate = map.Map(cellUITemplate);
    cellUIPool.clear();
}

void ItemEntityGridUI::HideAllTemplates() {
    isTemplateHidden = true;
    if (GameObject* t = cellUITemplate.Get()) t->SetActive(false);
}

engine::Vector2 ItemEntityGridUI::TileCentre(Vector2Int cell, engine::Vector2 pixelSize) {
    float pitchX = cellSize.x + cellSpacing.x;
    float pitchY = cellSize.y + cellSpacing.y;
    return {pitchX * cell.x + pixelSize.x / 2.0f, -(pitchY * cell.y) - pixelSize.y / 2.0f};
}

void ItemEntityGridUI::Init(std::shared_ptr<ItemGridEntity> grid, ItemStoreArea area, bool showPrice,
                            bool onlySearched) {
    itemGridEntity = std::move(grid);
    itemStoreArea = area;
    isShowPrice = showPrice;
    isOnlyRenderSearchedItem = onlySearched;
    if (!isTemplateHidden) HideAllTemplates();
    RenderCellGridView();
    RenderItemEntityGridView(onlySearched);
}

// ---- cells ----

GameObject* ItemEntityGridUI::GetCellUI() {
    // Cells are handed out in pool order after a recycle, so the search starts past the last one given.
    for (; nextFreeCell < cellUIPool.size(); ++nextFreeCell)
        if (GameObject* cell = cellUIPool[nextFreeCell].Get(); cell && !cell->activeSelf()) return cell;
    GameObject* original = cellUITemplate.Get();
    RectTransform* parent = cellGridView.Get();
    if (!original || !parent) return nullptr;
    GameObject* cell = gameObject()->scene()->Instantiate(*original, parent->transform());
    if (!cell) return nullptr;
    cellUIPool.emplace_back(cell);
    nextFreeCell = cellUIPool.size();
    return cell;
}

void ItemEntityGridUI::RecycleAllCellUI() {
    nextFreeCell = 0;
    for (auto& ref : cellUIPool)
        if (GameObject* cell = ref.Get()) cell->SetActive(false);
}

void ItemEntityGridUI::SetCellColor(GameObject* cell, Color color) const {
    auto* image = cell->GetComponent<engine::Image>();
    if (!image) return;
    image->color = color;
    bool isUnAvailable =
        !unAvailableCellSprite.empty() ? image->sprite == unAvailableCellSprite : cell->layer == 1;
    if (RectTransform* inner = RectTransform::Of(cell)->Find("Inner"))
        if (auto* face = inner->GetComponent<engine::Image>())
            face->color = InnerColorFor(color, isUnAvailable);
}

void ItemEntityGridUI::RenderCellGridView() {
    RecycleAllCellUI();
    ItemGridEntity* grid = itemGridEntity.get();
    RectTransform* cells = cellGridView.Get();
    if (!grid || !cells) return;
    auto* layout = cells->GetComponent<engine::GridLayoutGroup>();
    if (layout) {
        layout->cellSize = cellSize;
        layout->spacing = cellSpacing;
        layout->constraintCount = std::max(1, grid->widthCellCount);
    }
    for (int row = 0; row < grid->heightCellCount; ++row) {
        for (int column = 0; column < grid->widthCellCount; ++column) {
            GameObject* cell = GetCellUI();
            if (!cell) return;
            cell->SetActive(true);
            cell->transform()->SetAsLastSibling();
            bool isUnAvailable =
                grid->GetCellOccupyType(Vector2Int(column, row)) == CellOccupyType::unAvailable;
            // Layer 1 marks a locked cell for the face colour when the scene gives no cell pictures.
            cell->layer = isUnAvailable ? 1 : 0;
            if (auto* image = cell->GetComponent<engine::Image>())
                image->sprite = isUnAvailable ? unAvailableCellSprite : emptyCellSprite;
            SetCellColor(cell, normalCellColor);
        }
    }
    // Cells have fixed sizes, so placing them is the whole rebuild.
    if (layout) layout->ArrangeChildren();
    engine::Vector2 preferred = layout ? layout->PreferredSize() : cells->Size();
    cells->SetSize(preferred);
    rectTransform()->SetSize(preferred);
}

// ---- tiles ----

void ItemEntityGridUI::RecycleAllItemEntityUI() {
    RectTransform* tiles = itemEnityGridView.Get();
    auto* pool = ItemEntityUIPool::Instance();
    if (!tiles || !pool) return;
    for (int i = tiles->childCount() - 1; i >= 0; --i) {
        RectTransform* child = tiles->GetChild(i);
        if (auto* tile = child ? child->GetComponent<ItemEntityUI>() : nullptr) pool->RecycleItemEntity(tile);
    }
}

void ItemEntityGridUI::RenderItemEntityGridView(bool onlySearched) {
    RecycleAllItemEntityUI();
    if (!itemGridEntity) return;
    for (const auto& entry : itemGridEntity->itemStoreDatas) {
        if (!entry || (onlySearched && !entry->isSearched)) continue;
        AddItemEntityUIToItemEntityView(entry);
    }
}

ItemEntityUI* ItemEntityGridUI::AddItemEntityUIToItemEntityView(const std::shared_ptr<ItemStoreData>& entry) {
    auto* pool = ItemEntityUIPool::Instance();
    RectTransform* tiles = itemEnityGridView.Get();
    if (!pool || !tiles || !entry) return nullptr;
    ItemEntityUI* tile = pool->GetItemEntityUI(tiles);
    if (!tile) return nullptr;
    tile->isReadOnly = isReadOnly;
    tile->Init(entry->itemId, Vector2Int(entry->indexX, entry->indexY), entry->isRotate,
               entry->itemEntityData, itemStoreArea, 1.0f, isShowPrice, false);
    tile->transform()->SetAsLastSibling();
    RectTransform* rect = tile->rectTransform();
    rect->anchorMin = rect->anchorMax = engine::Vector2{0.0f, 1.0f};
    rect->pivot = {0.5f, 0.5f};
    engine::Vector2 pixels = ItemEntityManager::GetItemEntityUISize(tile->size);
    if (entry->isRotate) pixels = {pixels.y, pixels.x};
    rect->anchoredPosition = TileCentre(Vector2Int(entry->indexX, entry->indexY), pixels);
    tile->SetCurrentStatusToOriginal();
    return tile;
}

bool ItemEntityGridUI::AddItemToItemEntityGrid(int itemId, bool isRotate, Vector2Int targetPos,
                                               std::shared_ptr<ItemEntityData> itemEntityData) {
    if (!InventoryUiTexts::FindItem(itemId) || !itemGridEntity) return false;
    if (!itemGridEntity->AddItem(itemId, isRotate, targetPos, itemEntityData, false)) return false;
    AddItemEntityUIToItemEntityView(itemGridEntity->GetItemStoreData(itemId, targetPos));
    return true;
}

// ---- previews ----

bool ItemEntityGridUI::IsCellGridViewContainCell(const GameObject* cell) const {
    RectTransform* cells = cellGridView.Get();
    RectTransform* rect = RectTransform::Of(cell);
    return cells && rect && rect->parent() == cells;
}

int ItemEntityGridUI::GetCellUIIndex(const GameObject* cell) const {
    RectTransform* cells = cellGridView.Get();
    if (!cells || !IsCellGridViewContainCell(cell)) return -1;
    int index = 0;
    for (int i = 0; i < cells->childCount(); ++i) {
        RectTransform* child = cells->GetChild(i);
        if (!child || !child->gameObject()->activeSelf()) continue;
        if (child->gameObject() == cell) return index;
        ++index;
    }
    return -1;
}

GameObject* ItemEntityGridUI::GetActiveCellUI(int index) const {
    RectTransform* cells = cellGridView.Get();
    if (!cells || index < 0) return nullptr;
    int shown = 0;
    for (int i = 0; i < cells->childCount(); ++i) {
        RectTransform* child = cells->GetChild(i);
        if (!child || !child->gameObject()->activeSelf()) continue;
        if (shown == index) return child->gameObject();
        ++shown;
    }
    return nullptr;
}

void ItemEntityGridUI::PreviewGrid(GameObject* targetCell, Vector2Int itemSize, bool isLeft, bool isUp,
                                   bool isRotate) {
    ClearAllPreview();
    auto* manager = ItemEntityManager::Instance();
    int index = GetCellUIIndex(targetCell);
    if (!manager || !itemGridEntity || index < 0) return;
    int width = itemGridEntity->widthCellCount;
    Vector2Int footprint = isRotate ? itemSize.Turned() : itemSize;
    Vector2Int position =
        itemGridEntity->GetDimItemPosition(Vector2Int(index % width, index / width), footprint, isLeft, isUp);
    manager->previewData.position = position;
    if (!itemGridEntity->IsIndexValid(position)) return;
    manager->previewData.itemStoreArea = itemStoreArea;
    manager->previewData.isRotate = isRotate;
    PaintPreview(position, footprint);
}

void ItemEntityGridUI::PaintPreview(Vector2Int position, Vector2Int footprint, bool isRefused) {
    ClearAllPreview();
    if (!itemGridEntity || !itemGridEntity->IsIndexValid(position)) return;
    int width = itemGridEntity->widthCellCount;
    for (Vector2Int offset : CellSystem::GetCellTypeOffsetIndexes(footprint)) {
        int x = position.x + offset.x;
        int y = position.y + offset.y;
        GameObject* cell = itemGridEntity->IsIndexValid(x, y) ? GetActiveCellUI(x + width * y) : nullptr;
        if (!cell) {
            engine::Log::Error("[ItemEntityGridUI] 预览格子不存在: " + std::to_string(x) + "," +
                               std::to_string(y));
            continue;
        }
        SetCellColor(cell, isRefused ? refusedCellColor : previewCellColor);
    }
}

void ItemEntityGridUI::ClearAllPreview() {
    for (auto& ref : cellUIPool) {
        GameObject* cell = ref.Get();
        auto* image = cell ? cell->GetComponent<engine::Image>() : nullptr;
        if (image &&
            (IsSameColor(image->color, previewCellColor) || IsSameColor(image->color, refusedCellColor)))
            SetCellColor(cell, normalCellColor);
    }
}

void ItemEntityGridUI::PreviewAllCanPlaceCell(Vector2Int itemSize) {
    if (!itemGridEntity) return;
    int width = itemGridEntity->widthCellCount;
    for (Vector2Int cell : itemGridEntity->GetCanPlaceCellList(itemSize))
        if (GameObject* object = GetActiveCellUI(cell.x + width * cell.y))
            SetCellColor(object, canPlaceCellColor);
}

void ItemEntityGridUI::ClearAllCanPlaceCell() {
    for (auto& ref : cellUIPool) {
        GameObject* cell = ref.Get();
        auto* image = cell ? cell->GetComponent<engine::Image>() : nullptr;
        if (image && IsSameColor(image->color, canPlaceCellColor)) SetCellColor(cell, normalCellColor);
    }
}

// ---- all views ----

ItemEntityGridUI* ItemEntityGridUI::OwnerOfCell(const GameObject* cell) {
    for (ItemEntityGridUI* view : LiveViews())
        if (view->IsCellGridViewContainCell(cell)) return view;
    return nullptr;
}

void ItemEntityGridUI::ClearPreviewOnAllViews() {
    for (ItemEntityGridUI* view : LiveViews()) view->ClearAllPreview();
}

void ItemEntityGridUI::RenderAllShownViews() {
    auto* storage = GameDataStorage::Instance();
    std::vector<ItemEntityGridUI*> views = LiveViews();
    for (ItemEntityGridUI* view : views) {
        if (!view->gameObject()->activeInHierarchy()) continue;
        if (storage && view->itemStoreArea != ItemStoreArea::none)
            if (auto grid = storage->GetItemGridEntity(view->itemStoreArea)) view->itemGridEntity = grid;
        view->RenderCellGridView();
        view->RenderItemEntityGridView(view->isOnlyRenderSearchedItem);
    }
}

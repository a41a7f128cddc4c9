/*
 * Draws one item grid as a single CellPattern with one pooled tile per stored item, and paints
 * placement previews over it. Init binds a grid and renders both layers; later renders read the
 * grid again and reset the cell colours, so a preview does not outlast a render. cellColors,
 * unAvailableCells and shownCellCount describe the last render, and colour changes outside that
 * range are ignored, so RenderCellGridView has to run before a preview can show. cellUIPool and
 * cellUIIndex are parallel lists and must grow and clear together. A static list of views, joined
 * in Awake and left in OnDestroy, lets the static functions find the owner of a hit cell or redraw
 * the active views.
 */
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
#include "engine/ui/CellPattern.h"
#include "engine/ui/Image.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;

namespace {

// The list is built on first use, so it exists whichever view wakes first. It holds raw pointers,
// which stay valid because OnDestroy takes the view out again.
std::vector<ItemEntityGridUI*>& LiveViews() {
    static std::vector<ItemEntityGridUI*> views;
    return views;
}

// Compares squared distance over four channels, alpha included. The limit 1e-10 means a distance
// below 0.00001, which absorbs float rounding, while a single byte step (1/255, about 0.004,
// squared about 0.000015) still counts as a different colour.
bool IsSameColor(const Color& a, const Color& b) {
    float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// The drawn face of a cell: its own colour frames a darker inner square that shows the state.
Color InnerColorFor(const Color& cellColor, bool isUnAvailable) {
    // Tested first, so a locked cell keeps its dark face even when a preview colour is set on it.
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
    // Leaves the list before the tiles are handed back, so no static function can reach a view
    // that is going away.
    views.erase(std::remove(views.begin(), views.end(), this), views.end());
    // The shared pool outlives a view: its tiles go back to it instead of dying with the view.
    auto* pool = ItemEntityUIPool::Instance();
    // When the pool is missing or is being destroyed too, as on a scene teardown, the tiles are
    // left where they are.
    if (pool && !pool->gameObject()->IsBeingDestroyed()) RecycleAllItemEntityUI();
}

void ItemEntityGridUI::OnEnable() {
    if (!isTemplateHidden) HideAllTemplates();
}

// Points the copied references at the clone's own children. The pool is dropped because its
// objects belong to the source view, and two views would otherwise move the same cells; the index
// list and the cursor are reset with it to stay in step.
void ItemEntityGridUI::RemapReferences(const engine::CloneMap& map) {
    cellGridView = map.Map(cellGridView);
    itemEnityGridView = map.Map(itemEnityGridView);
    cellUITemplate = map.Map(cellUITemplate);
    cellUIPool.clear();
    cellUIIndex.clear();
    nextFreeCell = 0;
}

void ItemEntityGridUI::HideAllTemplates() {
    // OnEnable and Init both ask for this, and the flag lets whichever comes first do the work.
    isTemplateHidden = true;
    if (GameObject* t = cellUITemplate.Get()) t->SetActive(false);
}

// The pitch is size plus spacing, 170 - 8 = 162, so neighbouring cells overlap by 8. For cell (2,
// 1) and a box of 170 by 170 the centre is x = 324 + 85 = 409 and y = -162 - 85 = -247; y is
// negative because rows run down from the top-left anchor.
engine::Vector2 ItemEntityGridUI::TileCentre(Vector2Int cell, engine::Vector2 pixelSize) {
    float pitchX = cellSize.x + cellSpacing.x;
    float pitchY = cellSize.y + cellSpacing.y;
    return {pitchX * cell.x + pixelSize.x / 2.0f, -(pitchY * cell.y) - pixelSize.y / 2.0f};
}

// Accepts a null grid: the cells are then hidden and the old tiles recycled. onlySearched is
// stored as well as used, because RenderAllShownViews repeats the render later without being told
// it again.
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

engine::CellPattern* ItemEntityGridUI::Pattern() const {
    // Gives null without a cell layout, and also before the first render when the layout carries
    // no CellPattern yet, so callers check the result.
    RectTransform* cells = cellGridView.Get();
    return cells ? cells->GetComponent<engine::CellPattern>() : nullptr;
}

// Returns a pooled object without moving the cursor past it. The caller has to activate it and
// record its index, as GetActiveCellUI does; otherwise the next call would hand out the same
// object again.
GameObject* ItemEntityGridUI::GetCellUI() {
    // Cell objects are handed out in pool order after a recycle, so the search starts past the last one.
    for (; nextFreeCell < cellUIPool.size(); ++nextFreeCell)
        if (GameObject* cell = cellUIPool[nextFreeCell].Get(); cell && !cell->activeSelf()) return cell;
    GameObject* original = cellUITemplate.Get();
    RectTransform* parent = cellGridView.Get();
    if (!original || !parent) return nullptr;
    GameObject* cell = gameObject()->scene()->Instantiate(*original, parent->transform());
    if (!cell) return nullptr;
    // The pattern draws the cell and takes its hits; the object only marks the place and the colour.
    if (auto* image = cell->GetComponent<engine::Image>()) image->raycastTarget = false;
    if (RectTransform* inner = RectTransform::Of(cell)->Find("Inner")) inner->gameObject()->SetActive(false);
    cellUIPool.emplace_back(cell);
    // Marks the new object as standing on no cell and keeps this list as long as cellUIPool.
    cellUIIndex.push_back(-1);
    nextFreeCell = cellUIPool.size();
    return cell;
}

// Hides the objects and keeps them in the pool, so a later request reuses them instead of
// instantiating again.
void ItemEntityGridUI::RecycleAllCellUI() {
    nextFreeCell = 0;
    for (size_t i = 0; i < cellUIPool.size(); ++i) {
        if (GameObject* cell = cellUIPool[i].Get()) cell->SetActive(false);
        cellUIIndex[i] = -1;
    }
}

// Reads unAvailableCells and cellColors without a range check, so index must lie below the count
// of the last render.
void ItemEntityGridUI::PlaceCellUI(GameObject* cell, int index) const {
    engine::CellPattern* pattern = Pattern();
    if (!pattern) return;
    engine::Rect place = pattern->CellRectFromTopLeft(index);
    RectTransform* rect = RectTransform::Of(cell);
    rect->anchorMin = rect->anchorMax = engine::Vector2{0.0f, 1.0f};
    rect->sizeDelta = cellSize;
    // Turns a place measured down from the top-left into a pivot position, with y pointing up.
    // With a centre pivot and a place at (162, 0), the result is (162 + 85, -0 - 85) = (247, -85).
    rect->anchoredPosition = {place.x + rect->pivot.x * cellSize.x,
                              -place.y - (1.0f - rect->pivot.y) * cellSize.y};
    bool isUnAvailable = unAvailableCells[static_cast<size_t>(index)];
    // Layer 1 marks a locked cell, as the sprite does when the scene gives cell pictures.
    cell->layer = isUnAvailable ? 1 : 0;
    if (auto* image = cell->GetComponent<engine::Image>()) {
        image->sprite = isUnAvailable ? unAvailableCellSprite : emptyCellSprite;
        image->color = cellColors[static_cast<size_t>(index)];
    }
}

// Keeps three places in step: the recorded colour, which the clear functions later compare
// against, the face in the pattern, and the image of a cell object if one stands there. The
// pattern gets the derived face colour, the object the plain one. An index outside the shown range
// is ignored.
void ItemEntityGridUI::SetCellColor(int index, Color color) {
    if (index < 0 || index >= shownCellCount) return;
    cellColors[static_cast<size_t>(index)] = color;
    if (engine::CellPattern* pattern = Pattern())
        pattern->SetColor(index, InnerColorFor(color, unAvailableCells[static_cast<size_t>(index)]));
    for (size_t i = 0; i < cellUIPool.size(); ++i)
        if (cellUIIndex[i] == index)
            if (GameObject* cell = cellUIPool[i].Get())
                if (auto* image = cell->GetComponent<engine::Image>()) image->color = color;
}

void ItemEntityGridUI::RenderCellGridView() {
    // Zero until the rebuild is done, so the early return below leaves a view whose cell lookups
    // and colour changes reject every index.
    shownCellCount = 0;
    ItemGridEntity* grid = itemGridEntity.get();
    RectTransform* cells = cellGridView.Get();
    if (!grid || !cells) {
        RecycleAllCellUI();
        return;
    }
    engine::CellPattern* pattern = Pattern();
    if (!pattern) pattern = cells->gameObject()->AddComponent<engine::CellPattern>();
    int width = std::max(0, grid->widthCellCount);
    // Negative sizes count as zero. With a width of 0 the count is 0 as well, so the loop below
    // does not run and its division by width is not reached.
    int count = width * std::max(0, grid->heightCellCount);
    pattern->cellSize = cellSize;
    pattern->spacing = cellSpacing;
    pattern->columns = std::max(1, width);
    pattern->Resize(count, Color{});
    // Resets the colours to normal, which also drops a preview that was showing.
    cellColors.assign(static_cast<size_t>(count), normalCellColor);
    unAvailableCells.assign(static_cast<size_t>(count), false);
    // Cells are numbered row by row: with a width of 5, index 7 is column 7 % 5 = 2, row 7 / 5 =
    // 1.
    for (int index = 0; index < count; ++index) {
        bool isUnAvailable =
            grid->GetCellOccupyType(Vector2Int(index % width, index / width)) == CellOccupyType::unAvailable;
        unAvailableCells[static_cast<size_t>(index)] = isUnAvailable;
        pattern->SetColor(index, InnerColorFor(normalCellColor, isUnAvailable));
    }
    // Raised after both vectors are filled, since this count is what lets other methods index
    // them.
    shownCellCount = count;
    // Cell objects that were asked for stay on their cells; the rest are hidden.
    nextFreeCell = 0;
    for (size_t i = 0; i < cellUIPool.size(); ++i) {
        GameObject* cell = cellUIPool[i].Get();
        if (!cell) continue;
        // Covers a grid that has shrunk: going from 20 cells to 12, an object on cell 15 is hidden
        // and freed, while one on cell 4 stays and is placed again.
        if (cellUIIndex[i] < 0 || cellUIIndex[i] >= count) {
            cell->SetActive(false);
            cellUIIndex[i] = -1;
        } else {
            PlaceCellUI(cell, cellUIIndex[i]);
        }
    }
    // A fixed column count keeps the width of a full row.
    engine::Vector2 preferred{pattern->SizeFor(std::max(count, pattern->columns)).x,
                              pattern->SizeFor(count).y};
    cells->SetSize(preferred);
    rectTransform()->SetSize(preferred);
}

// ---- tiles ----

void ItemEntityGridUI::RecycleAllItemEntityUI() {
    RectTransform* tiles = itemEnityGridView.Get();
    auto* pool = ItemEntityUIPool::Instance();
    if (!tiles || !pool) return;
    // Runs from the last child down, because recycling may take a tile out of this parent and
    // shift the children after it. Children without an ItemEntityUI stay.
    for (int i = tiles->childCount() - 1; i >= 0; --i) {
        RectTransform* child = tiles->GetChild(i);
        if (auto* tile = child ? child->GetComponent<ItemEntityUI>() : nullptr) pool->RecycleItemEntity(tile);
    }
}

// Old tiles go back first, so an item does not show twice. With onlySearched set, entries not yet
// searched get no tile.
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
    // Set for each tile taken, since a pooled one may still carry the setting of the view that
    // used it before.
    tile->isReadOnly = isReadOnly;
    tile->Init(entry->itemId, Vector2Int(entry->indexX, entry->indexY), entry->isRotate,
               entry->itemEntityData, itemStoreArea, 1.0f, isShowPrice, false);
    tile->transform()->SetAsLastSibling();
    RectTransform* rect = tile->rectTransform();
    rect->anchorMin = rect->anchorMax = engine::Vector2{0.0f, 1.0f};
    rect->pivot = {0.5f, 0.5f};
    // Has to follow tile->Init, which fills tile->size from the item's config.
    engine::Vector2 pixels = ItemEntityManager::GetItemEntityUISize(tile->size);
    // The rect keeps its unturned size and is rotated about its centre, so the centre must be
    // worked out from the box it covers on the grid. A 170 by 332 tile turned at cell (0, 0)
    // covers 332 by 170 and is centred at (166, -85).
    if (entry->isRotate) pixels = {pixels.y, pixels.x};
    rect->anchoredPosition = TileCentre(Vector2Int(entry->indexX, entry->indexY), pixels);
    // Comes after placing, because it records the parent, order and position that the tile returns
    // to at the end of a drag.
    tile->SetCurrentStatusToOriginal();
    return tile;
}

// The grid decides first and the tile is then built from the entry it stored. True means the grid
// took the item, even if no tile could be made for it.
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
    return cells && rect && (rect == cells || rect->parent() == cells);
}

int ItemEntityGridUI::GetCellUIIndex(const GameObject* cell) const {
    // A hidden object may still be in the pool but stands on no cell. The layout itself also ends
    // at -1, as it is not a pooled object; GetCellUIIndexAt handles that hit.
    if (!cell || !cell->activeSelf() || !IsCellGridViewContainCell(cell)) return -1;
    for (size_t i = 0; i < cellUIPool.size(); ++i)
        if (cellUIPool[i].Get() == cell) return cellUIIndex[i];
    return -1;
}

// A hit on the layout is resolved from the screen point through the pattern, a hit on a cell
// object from its recorded index.
int ItemEntityGridUI::GetCellUIIndexAt(const GameObject* hit, engine::Vector2 screenPoint) const {
    RectTransform* cells = cellGridView.Get();
    if (!cells || !hit) return -1;
    if (hit != cells->gameObject()) return GetCellUIIndex(hit);
    engine::CellPattern* pattern = Pattern();
    int index = pattern ? pattern->CellAt(screenPoint) : -1;
    return index < shownCellCount ? index : -1;
}

engine::Rect ItemEntityGridUI::CellScreenRect(int index) const {
    engine::CellPattern* pattern = Pattern();
    return pattern && index >= 0 && index < shownCellCount ? pattern->CellScreenRect(index) : engine::Rect{};
}

// hit must not be null, and the returned reference lasts as long as the object that owns the name.
const std::string& ItemEntityGridUI::CellNameOf(const GameObject* hit) const {
    RectTransform* cells = cellGridView.Get();
    GameObject* original = cellUITemplate.Get();
    if (cells && original && hit == cells->gameObject()) return original->name;
    return hit->name;
}

Color ItemEntityGridUI::CellColor(int index) const {
    return index >= 0 && index < shownCellCount ? cellColors[static_cast<size_t>(index)] : Color{};
}

// Asking again for the same cell gives the same object. A new request takes a free object, records
// its index, and then activates it and places it.
GameObject* ItemEntityGridUI::GetActiveCellUI(int index) {
    if (index < 0 || index >= shownCellCount) return nullptr;
    for (size_t i = 0; i < cellUIPool.size(); ++i)
        if (cellUIIndex[i] == index)
            if (GameObject* cell = cellUIPool[i].Get()) return cell;
    GameObject* cell = GetCellUI();
    if (!cell) return nullptr;
    for (size_t i = 0; i < cellUIPool.size(); ++i)
        if (cellUIPool[i].Get() == cell) cellUIIndex[i] = index;
    cell->SetActive(true);
    PlaceCellUI(cell, index);
    return cell;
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
    // Written before the validity check, whereas the area and rotation are written after it. The
    // area is therefore what tells a reader whether a usable target was found.
    manager->previewData.position = position;
    if (!itemGridEntity->IsIndexValid(position)) return;
    manager->previewData.itemStoreArea = itemStoreArea;
    manager->previewData.isRotate = isRotate;
    PaintPreview(position, footprint);
}

// Expects a footprint that is already turned, unlike PreviewGrid, which turns the size itself.
void ItemEntityGridUI::PaintPreview(Vector2Int position, Vector2Int footprint, bool isRefused) {
    ClearAllPreview();
    if (!itemGridEntity || !itemGridEntity->IsIndexValid(position)) return;
    int width = itemGridEntity->widthCellCount;
    for (Vector2Int offset : CellSystem::GetCellTypeOffsetIndexes(footprint)) {
        int x = position.x + offset.x;
        int y = position.y + offset.y;
        int index = x + width * y;
        // x and y are checked apart from the index, because a column past the edge would wrap:
        // with a width of 5, (5, 0) gives index 5, which is cell (0, 1). The count check covers a
        // grid that has grown since the last render.
        if (!itemGridEntity->IsIndexValid(x, y) || index >= shownCellCount) {
            engine::Log::Error("[ItemEntityGridUI] 预览格子不存在: " + std::to_string(x) + "," +
                               std::to_string(y));
            continue;
        }
        SetCellColor(index, isRefused ? refusedCellColor : previewCellColor);
    }
}

// Finds preview cells by their colour, as no list of painted cells is kept. Cells showing the
// can-place colour are left for ClearAllCanPlaceCell.
void ItemEntityGridUI::ClearAllPreview() {
    for (int index = 0; index < shownCellCount; ++index) {
        const Color& color = cellColors[static_cast<size_t>(index)];
        if (IsSameColor(color, previewCellColor) || IsSameColor(color, refusedCellColor))
            SetCellColor(index, normalCellColor);
    }
}

void ItemEntityGridUI::PreviewAllCanPlaceCell(Vector2Int itemSize) {
    if (!itemGridEntity) return;
    int width = itemGridEntity->widthCellCount;
    for (Vector2Int cell : itemGridEntity->GetCanPlaceCellList(itemSize))
        SetCellColor(cell.x + width * cell.y, canPlaceCellColor);
}

void ItemEntityGridUI::ClearAllCanPlaceCell() {
    for (int index = 0; index < shownCellCount; ++index)
        if (IsSameColor(cellColors[static_cast<size_t>(index)], canPlaceCellColor))
            SetCellColor(index, normalCellColor);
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
    // Works on a copy, so a view that joins the list during the redraw does not disturb the loop.
    std::vector<ItemEntityGridUI*> views = LiveViews();
    for (ItemEntityGridUI* view : views) {
        if (!view->gameObject()->activeInHierarchy()) continue;
        // Rebinding matters when storage has replaced the grid object of an area. A view with no
        // area, or one for which storage returns nothing, keeps the grid it has.
        if (storage && view->itemStoreArea != ItemStoreArea::none)
            if (auto grid = storage->GetItemGridEntity(view->itemStoreArea)) view->itemGridEntity = grid;
        view->RenderCellGridView();
        view->RenderItemEntityGridView(view->isOnlyRenderSearchedItem);
    }
}

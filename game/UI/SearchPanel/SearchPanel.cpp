/*
 * Plays the timed search of a container: unsearched items lie under covers and are uncovered one
 * after another. StartSearchContainer puts the container's grid into GameDataStorage, sets title
 * and sound, and starts the SearchAnimation routine, which waits on RotateSearchingIcon for each
 * item's search time. The isSearched flag on each stored item is the lasting progress, so a later
 * search of the same grid goes on with the items still unsearched. Covers and drop badges come
 * from pools of hidden objects. Starting a search always stops the previous one first, which also
 * resets sound, music volume and overlays.
 */
#include "UI/SearchPanel/SearchPanel.h"

#include <cmath>

#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Raid/GameManager.h"
#include "Services/AudioManager.h"
#include "Services/DataConfigManager.h"
#include "Tools/Util/StringSetting.h"
#include "UI/MainCanvas/InventoryUiTexts.h"
#include "UI/Widget/ItemDragService.h"
#include "UI/Widget/ItemEntityGridUI.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/GridLayoutGroup.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

// Length in pixels of n cells in a row: cells are 170 wide and neighbours overlap by 8. One cell
// gives 170, two give 332, three give 494.
float AxisPixels(int n) {
    return static_cast<float>(170 * n - 8 * (n - 1));
}

// Top left corner of a cell, measured from the grid's top left with y going down as negative. The
// step is 162 pixels, so column 2, row 1 gives (324, -162).
Vector2 CellOrigin(int column, int row) {
    return {170.0f * column - 8.0f * column, -(170.0f * row - 8.0f * row)};
}

// Hands out the first hidden object already activated, so repeated calls within one pass never
// return the same one. Hiding an object is what gives it back. Returns null if nothing is free and
// no copy can be made.
GameObject* TakeFromPool(std::vector<engine::Ref<GameObject>>& pool, GameObject* original,
                         RectTransform* parent, engine::Scene* scene) {
    for (auto& ref : pool)
        if (GameObject* o = ref.Get(); o && !o->activeSelf()) {
            o->SetActive(true);
            return o;
        }
    if (!original || !parent || !scene) return nullptr;
    GameObject* copy = scene->Instantiate(*original, parent->transform());
    if (!copy) return nullptr;
    copy->SetActive(true);
    pool.emplace_back(copy);
    return copy;
}

}  // namespace

float SearchPanel::GetSearchTime(int level, int cellCount) {
    float c = static_cast<float>(cellCount);
    switch (level) {
        case 2:
            return 0.1f * c + 0.5f;
        case 3:
            return 0.15f * c + 0.75f;
        case 4:
            return 0.2f * c + 1.2f;
        case 5:
            return 0.2f * c + 2.0f;
        case 6:
            return 0.2f * c + 3.0f;
        default:
            return 0.3f;
    }
}

// Angle 0 lies to the right of the centre and, for a positive radius, 90 degrees lies above it.
Vector2 SearchPanel::CalculateCircularPosition(Vector2 center, float radius, float angleDegrees) {
    float a = angleDegrees * 3.14159265358979f / 180.0f;
    return center + Vector2{std::cos(a), std::sin(a)} * radius;
}

// Each opening starts with the item view closed and the list at its top; the templates need hiding
// only the first time.
void SearchPanel::OnEnable() {
    if (!isTemplateHidden) HideAllTemplates();
    HideItemInteractorView();
    SlideToTop();
}

// Ends drags that belong to this panel, so none goes on after its source has disappeared.
void SearchPanel::OnDisable() {
    if (auto* service = ItemDragService::Instance()) service->EndDragsOf(gameObject());
}

void SearchPanel::HideAllTemplates() {
    isTemplateHidden = true;
    if (GameObject* t = cellShelterTemplate.Get()) t->SetActive(false);
    if (GameObject* t = advancedDropIconTemplate.Get()) t->SetActive(false);
}

void SearchPanel::ShowItemInteractorView() {
    if (RectTransform* v = itemInteractorView.Get()) v->gameObject()->SetActive(true);
}

void SearchPanel::HideItemInteractorView() {
    if (RectTransform* v = itemInteractorView.Get()) v->gameObject()->SetActive(false);
}

// Resets only the vertical scroll offset and keeps the horizontal one.
void SearchPanel::SlideToTop() {
    if (RectTransform* content = scrollContent.Get())
        content->anchoredPosition = {content->anchoredPosition.x, 0.0f};
}

void SearchPanel::SetMusicVolume(float volume) {
    if (auto* audio = AudioManager::Instance()) audio->SetMusicAudioSourceVolume(volume);
}

// The order matters: the grid must be in storage before it is drawn, and the clip must be set
// before the animation plays it.
void SearchPanel::StartSearchContainer(const ContainerData& containerData) {
    auto* storage = GameDataStorage::Instance();
    if (!storage) return;
    // A container without a grid of its own leaves the current search grid in storage.
    if (containerData.outputItemGridEntity)
        storage->searchItemGridEntity = containerData.outputItemGridEntity;
    RenderSearchItemEntityGridUI();
    if (engine::Text* t = searchingText.Get()) t->gameObject()->SetActive(true);
    auto* config = DataConfigManager::Instance();
    const ContainerConfig* container =
        config ? config->GetContainerConfig(containerData.containerConfigId) : nullptr;
    // An unknown container id gives an empty title rather than an error.
    if (engine::Text* t = titleText.Get())
        t->SetText(StringSetting::SetStringColorByQuality(container ? container->containerName : "",
                                                          containerData.quality));
    SetSearchClip(containerData.containerConfigId);
    StartSearchAnimation();
}

// Binds the grid view to the stored search grid and gives both overlays the view's size, so covers
// and badges placed by cell line up with the cells below.
void SearchPanel::RenderSearchItemEntityGridUI() {
    auto* storage = GameDataStorage::Instance();
    ItemEntityGridUI* view = searchItemEntityGridUI.Get();
    if (!storage || !view) return;
    view->Init(storage->searchItemGridEntity, ItemStoreArea::searchArea, false, true);
    Vector2 size = view->rectTransform()->Size();
    if (RectTransform* s = shelterView.Get()) s->SetSize(size);
    if (RectTransform* a = advancedDropIconView.Get()) a->SetSize(size);
}

// Only chooses the clip; SearchAnimation plays it. An unknown container falls back to the first
// default clip, or to none if that list is empty.
void SearchPanel::SetSearchClip(int containerId) {
    engine::AudioSource* source = searchingSoundSource.Get();
    if (!source) return;
    auto* config = DataConfigManager::Instance();
    const ContainerConfig* container = config ? config->GetContainerConfig(containerId) : nullptr;
    if (container)
        source->clip = engine::AudioClip::Load(container->searchSoundSrc);
    else
        source->clip = searchingSoundClips.empty() ? nullptr : searchingSoundClips.front();
}

// Two searches must not run at once, since they would share the one large cover, the sound source
// and the icon routine handle.
void SearchPanel::StartSearchAnimation() {
    StopSearchAnimation();
    searchAnimationRoutine = StartRoutine(SearchAnimation());
}

// Can be called with no search running: the running routines are stopped only if there are any,
// while the rest of the reset is done in either case.
void SearchPanel::StopSearchAnimation() {
    if (searchAnimationRoutine.IsRunning()) {
        StopRoutine(searchAnimationRoutine);
        // The icon motion is a routine with its own handle, so it is stopped separately from the
        // search that waits on it.
        if (rotateSearchingIconRoutine.IsRunning()) StopRoutine(rotateSearchingIconRoutine);
        if (RectTransform* s = shelter.Get()) s->gameObject()->SetActive(false);
    }
    RecycleAllCellShelter();
    // Badges rise in routines that the search does not wait for, so one may still be showing after
    // the search itself has finished.
    RecycleAllAdvancedDropIcon();
    searchAnimationRoutine = engine::RoutineHandle();
    isSearching = false;
    if (engine::AudioSource* source = searchingSoundSource.Get()) source->Stop();
    SetMusicVolume(1.0f);
    RenderSearchItemEntityGridUI();
}

void SearchPanel::RecycleAllCellShelter() {
    for (auto& ref : cellShelterPool)
        if (GameObject* o = ref.Get()) o->SetActive(false);
}

GameObject* SearchPanel::GetCellShelter() {
    return TakeFromPool(cellShelterPool, cellShelterTemplate.Get(), shelterView.Get(), gameObject()->scene());
}

void SearchPanel::RecycleAllAdvancedDropIcon() {
    for (auto& ref : advancedDropIconPool)
        if (GameObject* o = ref.Get()) o->SetActive(false);
}

GameObject* SearchPanel::GetAdvancedDropIcon() {
    return TakeFromPool(advancedDropIconPool, advancedDropIconTemplate.Get(), advancedDropIconView.Get(),
                        gameObject()->scene());
}

// Lays one cover on every cell of every unsearched item. It starts from an empty overlay each
// time, so an item marked as searched loses its covers on the next call.
void SearchPanel::RenderCellShelterView() {
    RecycleAllCellShelter();
    auto* storage = GameDataStorage::Instance();
    if (!storage || !storage->searchItemGridEntity) return;
    for (const auto& entry : storage->searchItemGridEntity->itemStoreDatas) {
        if (!entry || entry->isSearched) continue;
        const ItemConfig* config = InventoryUiTexts::FindItem(entry->itemId);
        if (!config) continue;
        // A rotated item swaps its width and height, so its covers must follow the turned
        // footprint.
        Vector2Int footprint = entry->isRotate ? config->Size().Turned() : config->Size();
        for (int dy = 0; dy < footprint.y; ++dy)
            for (int dx = 0; dx < footprint.x; ++dx) {
                GameObject* cover = GetCellShelter();
                if (!cover) return;
                RectTransform* rect = RectTransform::Of(cover);
                rect->anchorMin = rect->anchorMax = Vector2{0.0f, 1.0f};
                // Adding half a cell, 85 pixels, turns the corner into the cell's centre: column
                // 2, row 1 goes from (324, -162) to (409, -247).
                rect->anchoredPosition =
                    CellOrigin(entry->indexX + dx, entry->indexY + dy) + Vector2{85.0f, -85.0f};
            }
    }
}

// Uncovers the items one by one in stored order. Each is hidden by the large cover for its search
// time, then marked, added to the view and stripped of its cell covers.
engine::Routine SearchPanel::SearchAnimation() {
    isSearching = true;
    SetMusicVolume(0.5f);
    if (engine::AudioSource* source = searchingSoundSource.Get()) source->Play();
    auto* storage = GameDataStorage::Instance();
    if (ItemEntityGridUI* view = searchItemEntityGridUI.Get()) {
        view->RenderCellGridView();
        view->RenderItemEntityGridView(true);
    }
    RenderCellShelterView();
    // The loop runs over a copy of the list, because the stored one may change during the waits.
    // The shared pointers keep the entries alive, and marking them still reaches the stored items.
    std::vector<std::shared_ptr<ItemStoreData>> items;
    if (storage && storage->searchItemGridEntity) items = storage->searchItemGridEntity->itemStoreDatas;
    for (const auto& entry : items) {
        // Items uncovered by an earlier search are passed over, so an interrupted search continues
        // where it stopped.
        if (!entry || entry->isSearched) continue;
        const ItemConfig* config = InventoryUiTexts::FindItem(entry->itemId);
        if (!config) continue;
        Vector2Int footprint = entry->isRotate ? config->Size().Turned() : config->Size();
        float w = AxisPixels(footprint.x);
        float h = AxisPixels(footprint.y);
        // One large cover spans the whole item. For 2 by 1 cells it is 332 by 170, with its centre
        // 166 right of and 85 below the item's corner.
        RectTransform* cover = shelter.Get();
        if (cover) {
            cover->gameObject()->SetActive(true);
            cover->SetSize({w, h});
            cover->transform()->SetAsLastSibling();
            cover->anchorMin = cover->anchorMax = Vector2{0.0f, 1.0f};
            cover->anchoredPosition = CellOrigin(entry->indexX, entry->indexY) + Vector2{w / 2.0f, -h / 2.0f};
        }
        GameManager* game = GameManager::Instance();
        // With quick search the time is 0, so the icon routine never enters its loop and the item
        // appears without a wait.
        float searchTime =
            game && game->isQuickSearch() ? 0.0f : GetSearchTime(config->level, footprint.x * footprint.y);
        RectTransform* icon = cover ? cover->Find("SearchingIcon") : nullptr;
        // The handle is kept in a member so that StopSearchAnimation can end the motion. The wait
        // for this routine is what makes the search take time.
        rotateSearchingIconRoutine = StartRoutine(
            RotateSearchingIcon(icon, Vector2{}, std::min(w / 8.0f, -h / 8.0f), 0.5f, searchTime, true));
        co_await rotateSearchingIconRoutine;
        // Set only after the full wait: an item whose search is stopped halfway stays unsearched
        // and later needs its whole time again. It must also come before the covers are redrawn
        // below.
        entry->isSearched = true;
        if (auto* audio = AudioManager::Instance())
            if (!config->searchedSoundSrc.empty())
                audio->PlayEffect(engine::AudioClip::Load(config->searchedSoundSrc), 1.0f, 5);
        if (cover) cover->gameObject()->SetActive(false);
        if (ItemEntityGridUI* view = searchItemEntityGridUI.Get())
            view->AddItemEntityUIToItemEntityView(entry);
        if (entry->isAdvancedrop) {
            // The badge starts three quarters across the item and a quarter down. A 2 by 1 item at
            // the grid's origin gives (249, -42.5).
            Vector2 at = CellOrigin(entry->indexX, entry->indexY) + Vector2{0.75f * w, -0.25f * h};
            // Not awaited, so the next item's search begins while the badge is still rising.
            StartRoutine(ShowAdvancedDropIcon(at, advancedDropIconView));
        }
        RenderCellShelterView();
    }
    // The natural end resets the state, sound and music volume itself, as StopSearchAnimation is
    // not called here.
    isSearching = false;
    if (engine::AudioSource* source = searchingSoundSource.Get()) source->Stop();
    SetMusicVolume(1.0f);
    if (ItemEntityGridUI* view = searchItemEntityGridUI.Get()) view->RenderCellGridView();
}

// Moves the icon in a circle for totalDuration seconds and reports each frame's time to the game
// manager. Without an icon it returns at once, so the caller does not wait.
engine::Routine SearchPanel::RotateSearchingIcon(engine::Ref<RectTransform> icon, Vector2 targetPosition,
                                                 float radius, float singleCircleDuration,
                                                 float totalDuration, bool isSpendRealTime) {
    (void)isSpendRealTime;
    if (!icon.Get()) co_return;
    float elapsed = 0.0f;
    while (elapsed < totalDuration) {
        float dt = engine::Time::deltaTime();
        elapsed += dt;
        if (GameManager* game = GameManager::Instance()) game->Searching(dt);
        // The icon is looked up again every frame because it may be destroyed between frames. At
        // 0.5 seconds per circle, 0.125 seconds of elapsed time is 90 degrees.
        if (RectTransform* r = icon.Get())
            r->anchoredPosition = CalculateCircularPosition(
                targetPosition, radius, std::fmod(elapsed / singleCircleDuration * 360.0f, 360.0f));
        co_await engine::NextFrame();
    }
    // The end position comes from the planned duration, not the elapsed time, which overshoots by
    // part of a frame. 2.4 seconds at 0.5 per circle is 4.8 turns and ends at 288 degrees.
    if (RectTransform* r = icon.Get())
        r->anchoredPosition = CalculateCircularPosition(
            targetPosition, radius, std::fmod(totalDuration / singleCircleDuration * 360.0f, 360.0f));
}

// Lifts a pooled badge by 100 pixels within half a second and then hides it.
engine::Routine SearchPanel::ShowAdvancedDropIcon(Vector2 originalPosition,
                                                  engine::Ref<RectTransform> parent) {
    GameObject* badge = GetAdvancedDropIcon();
    if (!badge) co_return;
    engine::Ref<GameObject> kept(badge);
    RectTransform* rect = RectTransform::Of(badge);
    if (RectTransform* p = parent.Get()) rect->SetParent(p);
    rect->anchorMin = rect->anchorMax = Vector2{0.0f, 1.0f};
    rect->anchoredPosition = originalPosition;
    float time = 0.0f;
    while (time < 0.5f) {
        time += engine::Time::deltaTime();
        // The fraction is capped at 1, so a long last frame cannot carry the badge past its end
        // point.
        if (GameObject* b = kept.Get())
            RectTransform::Of(b)->anchoredPosition =
                originalPosition + Vector2{0.0f, 100.0f} * std::min(1.0f, time / 0.5f);
        co_await engine::NextFrame();
    }
    if (GameObject* b = kept.Get()) {
        RectTransform::Of(b)->anchoredPosition = originalPosition + Vector2{0.0f, 100.0f};
        // Hiding the badge returns it to the pool for the next item.
        b->SetActive(false);
    }
}

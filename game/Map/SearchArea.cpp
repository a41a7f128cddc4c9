// Search buttons for the player, search starts for the teammate.
#include "Map/SearchArea.h"

#include "Map/ContainerEntity.h"
#include "Raid/GameManager.h"
#include "Raid/MapFlowView.h"
#include "Raid/MapManager.h"
#include "Raid/RaidFlowView.h"
#include "Role/RoleProperty.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

namespace {

// The role object a collider belongs to: the collider's object or one of its parents.
bool BelongsTo(const engine::Collider2D& other, const engine::GameObject* role) {
    if (!role) return false;
    for (const engine::Transform* t = other.gameObject()->transform(); t; t = t->parent())
        if (t->gameObject() == role) return true;
    return false;
}

bool IsDownedOrDead(const engine::GameObject* role) {
    auto* property = role ? role->GetComponent<RoleProperty>() : nullptr;
    return property && property->IsDead();
}

bool IsSearchAllowed(GameState state) {
    return state == GameState::battle || state == GameState::trainingRoom;
}

}  // namespace

void SearchArea::Start() {
    engine::Transform* parent = transform()->parent();
    containerObj = engine::Ref<engine::GameObject>(parent ? parent->gameObject() : nullptr);
}

void SearchArea::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* game = GameManager::Instance();
    engine::GameObject* container = containerObj.Get();
    if (!game || !container) return;
    auto* entity = container->GetComponent<ContainerEntity>();
    if (!entity) return;
    engine::GameObject* player = game->mainPlayerRole.Get();
    engine::GameObject* teammate = game->teammateRole.Get();
    if (BelongsTo(other, player)) {
        if (IsDownedOrDead(player) || searchBtnObj.Get()) return;
        auto* map = MapManager::Instance();
        MapFlowView* view = map ? map->View() : nullptr;
        engine::GameObject* button = view ? view->GetSearchBtn() : nullptr;
        if (!button) return;
        searchBtnObj = engine::Ref<engine::GameObject>(button);
        auto* press = button->GetComponent<engine::Button>();
        if (!press) return;
        press->onClick.RemoveAllListeners();
        engine::Ref<ContainerEntity> target(entity);
        press->onClick.AddListener([target] {
            auto* current = GameManager::Instance();
            ContainerEntity* box = target.Get();
            if (!current || !box) return;
            if (current->teammateSearchingContainerData == &box->containerData) {
                if (RaidFlowView* tips = current->View()) tips->ShowUpTip("队友正在搜索此容器", 1.5f);
                return;
            }
            current->StartSearchContainer(current->mainPlayerRole.Get(), box->containerData);
            box->ShowSearchObj();
        });
    } else if (BelongsTo(other, teammate)) {
        if (IsDownedOrDead(teammate) || entity->containerData.isSearched) return;
        int kind = entity->containerData.containerConfigId;
        bool isLootBox = kind == ContainerConfig::roleLootBoxContainerId ||
                         kind == ContainerConfig::bossLootBoxContainerId;
        if (isLootBox ? game->isTeammateSearchedBattleReward : game->isTeammateSearchedContainer) return;
        game->StartSearchContainer(teammate, entity->containerData);
        entity->ShowSearchObj();
    }
}

void SearchArea::Update() {
    engine::GameObject* button = searchBtnObj.Get();
    if (!button) return;
    // A raid that left battle (a death, an evacuation) takes the button away even though the player
    // never walked out of the area.
    auto* game = GameManager::Instance();
    if (!game || !IsSearchAllowed(game->gameState)) {
        ReleaseSearchBtn();
        return;
    }
    engine::GameObject* container = containerObj.Get();
    auto* camera = engine::Camera::Main();
    auto* map = MapManager::Instance();
    if (!button->activeInHierarchy() || !container || !camera || !map || !map->View()) return;
    engine::Vector3 above = container->transform()->position() + engine::Vector3{0.0f, 1.0f, 0.0f};
    map->View()->PlaceSearchBtn(button, camera->WorldToScreenPoint(above));
}

void SearchArea::OnTriggerExit2D(engine::Collider2D& other) {
    auto* game = GameManager::Instance();
    if (game && BelongsTo(other, game->mainPlayerRole.Get())) ReleaseSearchBtn();
}

void SearchArea::OnDisable() {
    // The area switched off, or its container went back to the pool or was destroyed.
    ReleaseSearchBtn();
}

void SearchArea::ReleaseSearchBtn() {
    engine::GameObject* button = searchBtnObj.Get();
    searchBtnObj.Reset();
    if (!button) return;
    if (auto* press = button->GetComponent<engine::Button>()) press->onClick.RemoveAllListeners();
    button->SetActive(false);
}

// Search buttons for the player, search starts for the teammate.
#include "Map/SearchArea.h"

#include "Map/ContainerEntity.h"
#include "Map/MapFlowView.h"
#include "Map/MapRaidContext.h"
#include "Role/RoleProperty.h"
#include "Services/PlayerPrompt.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"

namespace {

// The role object a collider belongs to: the collider's object or one of its parents.
bool BelongsTo(const engine::Collider2D& other, const engine::GameObject* role) {
    // Without this test a missing role would still cost the walk up the parents; here it simply
    // owns no collider.
    if (!role) return false;
    for (const engine::Transform* t = other.gameObject()->transform(); t; t = t->parent())
        if (t->gameObject() == role) return true;
    return false;
}

// A missing role or one without a RoleProperty counts as not dead, so callers must test the role
// itself elsewhere.
bool IsDownedOrDead(const engine::GameObject* role) {
    auto* property = role ? role->GetComponent<RoleProperty>() : nullptr;
    return property && property->IsDead();
}

bool IsSearchAllowed(GameState state) {
    return state == GameState::battle || state == GameState::trainingRoom;
}

}  // namespace

// The area sits on a child of its container, so the parent is the container. Without a parent the
// reference stays empty and OnTriggerEnter2D does nothing.
void SearchArea::Start() {
    engine::Transform* parent = transform()->parent();
    containerObj = engine::Ref<engine::GameObject>(parent ? parent->gameObject() : nullptr);
}

void SearchArea::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* game = MapRaidContext::Find();
    engine::GameObject* container = containerObj.Get();
    if (!game || !container) return;
    auto* entity = container->GetComponent<ContainerEntity>();
    if (!entity) return;
    engine::GameObject* player = game->MainPlayerRole();
    engine::GameObject* teammate = game->TeammateRole();
    if (BelongsTo(other, player)) {
        // A button already held ends the call, so a second collider of the same role entering does
        // not take another one from the pool.
        if (IsDownedOrDead(player) || searchBtnObj.Get()) return;
        MapFlowView* view = MapFlowView::Find();
        engine::GameObject* button = view ? view->GetSearchBtn() : nullptr;
        if (!button) return;
        // Stored before the Button component is looked up, so ReleaseSearchBtn can still give the
        // object back when that component is missing.
        searchBtnObj = engine::Ref<engine::GameObject>(button);
        auto* press = button->GetComponent<engine::Button>();
        if (!press) return;
        // A pooled button may carry handlers of an earlier user, and a tap would run those as
        // well.
        press->onClick.RemoveAllListeners();
        // The handler holds a Ref and not the raw pointer, because the container may be gone by
        // the time the button is tapped.
        engine::Ref<ContainerEntity> target(entity);
        press->onClick.AddListener([target] {
            auto* current = MapRaidContext::Find();
            ContainerEntity* box = target.Get();
            if (!current || !box) return;
            // Tested at the tap, since the teammate may have begun after the button appeared. The
            // addresses are compared, so only this very container matches, not one with equal
            // contents.
            if (current->TeammateSearchingContainer() == &box->containerData) {
                PlayerPrompt::Tip("队友正在搜索此容器");
                return;
            }
            current->StartSearchContainer(current->MainPlayerRole(), box->containerData);
            box->ShowSearchObj();
        });
    } else if (BelongsTo(other, teammate)) {
        // A container already searched stops the teammate only; the player's branch above offers
        // the button regardless.
        if (IsDownedOrDead(teammate) || entity->containerData.isSearched) return;
        int kind = entity->containerData.containerConfigId;
        bool isLootBox = kind == ContainerConfig::roleLootBoxContainerId ||
                         kind == ContainerConfig::bossLootBoxContainerId;
        // Loot boxes and ordinary containers have separate marks. A teammate who has searched an
        // ordinary container this raid can still start on a loot box, and the other way round.
        if (isLootBox ? game->IsTeammateSearchedBattleReward() : game->IsTeammateSearchedContainer()) return;
        game->StartSearchContainer(teammate, entity->containerData);
        entity->ShowSearchObj();
    }
}

void SearchArea::Update() {
    engine::GameObject* button = searchBtnObj.Get();
    if (!button) return;
    // A raid that left battle (a death, an evacuation) takes the button away even though the player
    // never walked out of the area.
    auto* game = MapRaidContext::Find();
    if (!game || !IsSearchAllowed(game->State())) {
        ReleaseSearchBtn();
        return;
    }
    engine::GameObject* container = containerObj.Get();
    auto* camera = engine::Camera::Main();
    MapFlowView* view = MapFlowView::Find();
    // A button hidden by something else is not moved, but the reference stays until the area
    // releases it.
    if (!button->activeInHierarchy() || !container || !camera || !view) return;
    // The button floats one world unit above the container's position, and is placed again each
    // frame to follow camera and container.
    engine::Vector3 above = container->transform()->position() + engine::Vector3{0.0f, 1.0f, 0.0f};
    view->PlaceSearchBtn(button, camera->WorldToScreenPoint(above));
}

void SearchArea::OnTriggerExit2D(engine::Collider2D& other) {
    auto* game = MapRaidContext::Find();
    // There is no test for a downed or dead player here, so the button is given back in that state
    // too. The teammate's leaving changes nothing.
    if (game && BelongsTo(other, game->MainPlayerRole())) ReleaseSearchBtn();
}

void SearchArea::OnDisable() {
    // The area switched off, or its container went back to the pool or was destroyed.
    ReleaseSearchBtn();
}

// Reached from Update, OnTriggerExit2D and OnDisable, sometimes one after another; the cleared
// reference makes a repeated call return early.
void SearchArea::ReleaseSearchBtn() {
    engine::GameObject* button = searchBtnObj.Get();
    searchBtnObj.Reset();
    if (!button) return;
    // The handlers go before the button is hidden, because hiding gives it back to the pool.
    if (auto* press = button->GetComponent<engine::Button>()) press->onClick.RemoveAllListeners();
    button->SetActive(false);
}

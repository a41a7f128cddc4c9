// Services are created in a fixed order on one object; the game controller runs the start-up once they
// are there. Until the roles exist, a bare role object carries the player's numbers.
#include "scene/GameScene.h"

#include "Ad/AdManager.h"
#include "Manager/AssetManager.h"
#include "Manager/AudioManager.h"
#include "Manager/BattleManager.h"
#include "Manager/BattleStateProvider.h"
#include "Manager/DataConfigManager.h"
#include "Manager/GameDataStorage.h"
#include "Manager/GameManager.h"
#include "Manager/ItemEntityManager.h"
#include "Manager/LocalStorage.h"
#include "Manager/ObjectPoolManager.h"
#include "Manager/GameStateDump.h"
#include "Manager/SaveStateDump.h"
#include "Manager/SceneRaidNeighbours.h"
#include "Manager/TaskManager.h"
#include "Role/Buff/BuffMoudle.h"
#include "Role/RoleProperty.h"
#include "Role/RoleStateProvider.h"
#include "engine/physics/Collider2D.h"
#include "scene/MainCanvasBuilder.h"
#include "scene/HPBarTemplate.h"
#include "scene/BattleTemplates.h"
#include "scene/PlaceholderView.h"
#include "scene/RaidArea.h"
#include "scene/RoleTemplates.h"

GameManager& BuildGameServices(engine::Scene& scene) {
    engine::GameObject* services = scene.CreateObject("GameManager");
    SetRoleAnimationClips(*services->AddComponent<AssetManager>());
    services->AddComponent<AudioManager>();
    services->AddComponent<DataConfigManager>();
    services->AddComponent<GameDataStorage>();
    services->AddComponent<LocalStorage>();
    auto* pools = services->AddComponent<ObjectPoolManager>();
    HPBarTemplate::Register(scene);
    HPBarTemplate::CreateBattleCanvas(scene, *pools);
    services->AddComponent<ItemEntityManager>();
    services->AddComponent<TaskManager>();
    services->AddComponent<AdManager>();
    services->AddComponent<BattleManager>();
    services->AddComponent<BattleStateProvider>();
    auto* gameManager = services->AddComponent<GameManager>();
    gameManager->SetRaidNeighbours(std::make_shared<SceneRaidNeighbours>());

    engine::GameObject* player = scene.CreateObject("MainPlayer");
    player->AddComponent<RoleProperty>();
    player->AddComponent<BuffMoudle>();
    // Its body, so the exit zones and search areas feel it.
    player->tag = "Player";
    engine::Collider2D::AddCapsule(*player, {0.6f, 1.6f}, false);
    gameManager->mainPlayerRole = engine::Ref<engine::GameObject>(player);
    engine::GameObject* teammate = scene.CreateObject("Teammate");
    teammate->AddComponent<RoleProperty>();
    teammate->AddComponent<BuffMoudle>();
    engine::Collider2D::AddCapsule(*teammate, {0.6f, 1.6f}, false);
    teammate->SetActive(false);
    gameManager->teammateRole = engine::Ref<engine::GameObject>(teammate);
    services->AddComponent<RoleStateProvider>();
    RegisterRoleTemplates(scene);
    RegisterLootBoxTemplate(scene);
    RegisterBattleTemplates(scene);
    services->AddComponent<GameStateDump>();
    services->AddComponent<SaveStateDump>();
    return *gameManager;
}

void BuildGameScene(engine::Scene& scene) {
    GameManager& gameManager = BuildGameServices(scene);

    raidArea::BuildRaidArea(scene, gameManager);

    // The root canvas and the UI service; the HUD stays hidden until a raid hands it the player.
    MainCanvasBuilder::Build(scene);

    engine::GameObject* view = scene.CreateObject("Placeholder");
    view->AddComponent<PlaceholderView>();
}

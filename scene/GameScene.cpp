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
#include "Manager/TaskManager.h"
#include "Role/Buff/BuffMoudle.h"
#include "Role/RoleProperty.h"
#include "Role/RoleStateProvider.h"
#include "scene/BattleTemplates.h"
#include "scene/PlaceholderView.h"
#include "scene/RoleTemplates.h"

void BuildGameScene(engine::Scene& scene) {
    engine::GameObject* services = scene.CreateObject("GameManager");
    SetRoleAnimationClips(*services->AddComponent<AssetManager>());
    services->AddComponent<AudioManager>();
    services->AddComponent<DataConfigManager>();
    services->AddComponent<GameDataStorage>();
    services->AddComponent<LocalStorage>();
    services->AddComponent<ObjectPoolManager>();
    services->AddComponent<ItemEntityManager>();
    services->AddComponent<TaskManager>();
    services->AddComponent<AdManager>();
    services->AddComponent<BattleManager>();
    services->AddComponent<BattleStateProvider>();
    auto* gameManager = services->AddComponent<GameManager>();

    engine::GameObject* player = scene.CreateObject("MainPlayer");
    player->AddComponent<RoleProperty>();
    player->AddComponent<BuffMoudle>();
    gameManager->mainPlayerRole = engine::Ref<engine::GameObject>(player);
    engine::GameObject* teammate = scene.CreateObject("Teammate");
    teammate->AddComponent<RoleProperty>();
    teammate->AddComponent<BuffMoudle>();
    teammate->SetActive(false);
    gameManager->teammateRole = engine::Ref<engine::GameObject>(teammate);
    services->AddComponent<RoleStateProvider>();
    RegisterRoleTemplates(scene);
    RegisterLootBoxTemplate(scene);
    RegisterBattleTemplates(scene);

    engine::GameObject* view = scene.CreateObject("Placeholder");
    view->AddComponent<PlaceholderView>();
}

// Services are created in a fixed order on one object; the game controller runs the start-up once they
// are there. The roles come from their templates, and the interface is handed to the raid flow.
#include "scene/GameScene.h"

#include <memory>

#include "Battle/BattleManager.h"
#include "Battle/BattleStateProvider.h"
#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Online/AdManager.h"
#include "Online/CloudManager.h"
#include "Online/DataSecurityManager.h"
#include "Raid/GameManager.h"
#include "Raid/GameStateDump.h"
#include "Raid/MapManager.h"
#include "Raid/SaveStateDump.h"
#include "Raid/ScenePlayerRoleLink.h"
#include "Raid/TaskManager.h"
#include "Role/Control/PlayerControl.h"
#include "Role/Control/VirtualJoystickInput.h"
#include "Role/RoleStateProvider.h"
#include "Save/LocalStorage.h"
#include "Services/AssetManager.h"
#include "Services/AudioManager.h"
#include "Services/DataConfigManager.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/AddService.h"
#include "UI/MainCanvas/MainCanvas.h"
#include "UI/MainCanvas/MainCanvasFlowView.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UIManagerCloudHost.h"
#include "UI/SearchPanel/SearchPanel.h"
#include "View/EllipseMesh.h"
#include "View/ParabolaMesh.h"
#include "engine/ui/RectTransform.h"
#include "scene/BattleTemplates.h"
#include "scene/HPBarTemplate.h"
#include "scene/HubArea.h"
#include "scene/MainCanvasBuilder.h"
#include "scene/PlatformArea.h"
#include "scene/RaidArea.h"
#include "scene/RoleTemplates.h"
#include "scene/SceneBattleOverlay.h"
#include "scene/SettingDialogBuilder.h"
#include "scene/SoundArea.h"

namespace {

engine::GameObject* InstantiateRole(engine::Scene& scene, const char* path, const char* name) {
    engine::GameObject* role = scene.Instantiate(path);
    if (role) role->name = name;
    return role;
}

// The throw aim's path and landing marker; each builds its mesh and hides itself on its first enable,
// and shows only while a throw is aimed.
void BuildThrowIndicator(engine::Scene& scene, BattleManager& battle) {
    engine::GameObject* path = scene.CreateObject("ThrowParabola");
    auto* parabola = path->AddComponent<ParabolaMesh>();
    parabola->color = engine::Color(1.0f, 1.0f, 1.0f, 0.55f);
    parabola->borderColor = engine::Color(0.1f, 0.1f, 0.1f, 0.8f);
    engine::GameObject* marker = scene.CreateObject("ThrowLanding");
    auto* landing = marker->AddComponent<EllipseMesh>();
    landing->radiusX = 1.2f;
    landing->radiusY = 0.6f;
    landing->color = engine::Color(1.0f, 0.3f, 0.2f, 0.3f);
    landing->borderColor = engine::Color(1.0f, 0.3f, 0.2f, 0.9f);
    landing->useDashedLine = true;
    battle.parabolaMesh = engine::Ref<ParabolaMesh>(parabola);
    battle.ellipseMesh = engine::Ref<EllipseMesh>(landing);
}

}  // namespace

GameManager& BuildGameServices(engine::Scene& scene) {
    engine::GameObject* services = scene.CreateObject("GameManager");
    SetRoleAnimationClips(*AddService<AssetManager>(*services));
    soundArea::BuildSoundArea(scene, *AddService<AudioManager>(*services));
    AddService<DataConfigManager>(*services);
    AddService<GameDataStorage, SavedInventory>(*services);
    AddService<LocalStorage>(*services);
    auto* pools = AddService<ObjectPoolManager>(*services);
    HPBarTemplate::Register(scene);
    HPBarTemplate::CreateBattleCanvas(scene, *pools);
    AddService<ItemEntityManager>(*services);
    AddService<TaskManager>(*services);
    AddService<AdManager>(*services);
    // The game-server client answers to the interface through one host.
    AddService<CloudManager>(*services)->host = std::make_shared<UIManagerCloudHost>();
    AddService<DataSecurityManager>(*services)->sensitiveWordsFile = "DataSecurity/sensitiveWords";
    SettingDialogBuilder::BuildStoreAccount(scene);
    auto* battle = AddService<BattleManager>(*services);
    services->AddComponent<SceneBattleOverlay>();
    BuildThrowIndicator(scene, *battle);
    services->AddComponent<BattleStateProvider>();
    auto* gameManager = AddService<GameManager>(*services);

    RegisterRoleTemplates(scene);
    RegisterLootBoxTemplate(scene);
    RegisterBattleTemplates(scene);
    engine::GameObject* player = InstantiateRole(scene, "Prefabs/Role/MainPlayer", "MainPlayer");
    engine::GameObject* teammate = InstantiateRole(scene, "Prefabs/Role/Teammate", "Teammate");
    // The teammate joins a raid that is not solo.
    if (teammate) teammate->SetActive(false);
    gameManager->SetRoles(player, teammate);
    gameManager->SetPlayerRoleLink(std::make_shared<ScenePlayerRoleLink>(player, teammate));
    services->AddComponent<RoleStateProvider>();
    services->AddComponent<GameStateDump>();
    services->AddComponent<SaveStateDump>();
    return *gameManager;
}

void BuildGameScene(engine::Scene& scene) {
    GameManager& gameManager = BuildGameServices(scene);

    raidArea::BuildRaidArea(scene, gameManager);

    MainCanvasParts ui = MainCanvasBuilder::Build(scene);
    // The raid flow and the map ask the interface through their ports in the scene's table.
    engine::ServiceTable& table = scene.GameServices();
    MainCanvasFlowView* view = table.Own(std::make_unique<MainCanvasFlowView>());
    table.Put<RaidFlowView>(view);
    table.Put<MapFlowView>(view);

    if (ui.mainCanvas) {
        if (auto* player = gameManager.mainPlayerRole().Get())
            if (auto* control = player->GetComponent<PlayerControl>())
                control->joystick = std::make_shared<VirtualJoystickInput>(ui.mainCanvas->joystick.Get());
    }
    // The search's own sound follows the effect volume.
    if (auto* search = scene.FindObjectOfType<SearchPanel>(true))
        if (auto* audio = gameManager.gameObject()->GetComponent<AudioManager>())
            if (search->searchingSoundSource)
                audio->otherEffectSourceList.push_back(search->searchingSoundSource);

    // After the canvas: the tutorial's controls live on it.
    hubArea::BuildHubArea(scene, gameManager);
    // Last: the developer view is drawn over every panel.
    platformArea::BuildPlatformArea(
        scene, ui.mainCanvas ? engine::RectTransform::Of(ui.mainCanvas->gameObject()) : nullptr);
}

// Services are created in a fixed order on one object; the start-up load runs once all of them woke.
#include "scene/GameScene.h"

#include "Manager/AssetManager.h"
#include "Manager/AudioManager.h"
#include "Manager/DataConfigManager.h"
#include "Manager/GameDataStorage.h"
#include "Manager/ItemEntityManager.h"
#include "Manager/LocalStorage.h"
#include "Manager/ObjectPoolManager.h"
#include "Manager/StartupLoader.h"
#include "scene/MainCanvasBuilder.h"
#include "scene/PlaceholderView.h"

void BuildGameScene(engine::Scene& scene) {
    engine::GameObject* services = scene.CreateObject("GameManager");
    services->AddComponent<AssetManager>();
    services->AddComponent<AudioManager>();
    services->AddComponent<DataConfigManager>();
    services->AddComponent<GameDataStorage>();
    services->AddComponent<LocalStorage>();
    services->AddComponent<ObjectPoolManager>();
    services->AddComponent<ItemEntityManager>();
    services->AddComponent<StartupLoader>();

    // The root canvas and the UI service; the HUD stays hidden until a raid hands it the player.
    MainCanvasBuilder::Build(scene);

    engine::GameObject* view = scene.CreateObject("Placeholder");
    view->AddComponent<PlaceholderView>();
}

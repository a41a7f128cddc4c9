#include "scene/InventorySampleScene.h"

#include "Manager/AssetManager.h"
#include "Manager/AudioManager.h"
#include "Manager/DataConfigManager.h"
#include "Manager/GameDataStorage.h"
#include "Manager/ItemEntityManager.h"
#include "Manager/LocalStorage.h"
#include "Manager/ObjectPoolManager.h"
#include "Manager/StartupLoader.h"
#include "UI/BackpackPanel.h"
#include "UI/InventoryScreens.h"
#include "UI/InventoryUiHostStandIn.h"
#include "UI/ItemDragService.h"
#include "UI/LoginPanel.h"
#include "UI/MailDialog.h"
#include "UI/MainMenuPanel.h"
#include "UI/RenameDialog.h"
#include "UI/SearchPanel.h"
#include "UI/WarehousePart.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scene/InventoryPanels.h"
#include "scene/InventorySampleHost.h"

void BuildInventorySampleScene(engine::Scene& scene) {
    engine::GameObject* services = scene.CreateObject("GameManager");
    services->AddComponent<AssetManager>();
    services->AddComponent<AudioManager>();
    services->AddComponent<DataConfigManager>();
    services->AddComponent<GameDataStorage>();
    services->AddComponent<LocalStorage>();
    services->AddComponent<ObjectPoolManager>();
    services->AddComponent<ItemEntityManager>();
    services->AddComponent<StartupLoader>();
    services->AddComponent<ItemDragService>();
    auto* screens = services->AddComponent<InventoryScreens>();
    auto* sample = services->AddComponent<InventorySampleHost>();
    sample->InstallStandIns();

    InventoryPanels::RegisterTemplates(scene);
    engine::GameObject* holder = scene.CreateObject("MainCanvas");
    auto* canvas = holder->AddComponent<engine::Canvas>();
    canvas->matchWidthOrHeight = 1.0f;
    engine::RectTransform& root = canvas->Root();
    engine::RectTransform* background = root.CreateChild("Background");
    background->anchorMin = {0.0f, 0.0f};
    background->anchorMax = {1.0f, 1.0f};
    background->sizeDelta = {};
    background->gameObject()->AddComponent<engine::Image>()->color = engine::Color::FromBytes(16, 18, 24);

    sample->mainMenuPanel = InventoryPanels::BuildMainMenuPanel(root);
    sample->warehousePanel = InventoryPanels::BuildWarehousePanel(root);
    sample->searchPanel = InventoryPanels::BuildSearchPanel(root);
    sample->backpackPanel = InventoryPanels::BuildBackpackPanel(root, "BackpackPanel", true);
    InventoryPanels::BuildSearchCloseBtn(*sample->searchPanel.Get(), *sample->backpackPanel.Get());
    sample->loginPanel = InventoryPanels::BuildLoginPanel(root);
    InventoryPanels::BuildItemEntityPool(root);
    sample->host->mailDialog = InventoryPanels::BuildMailDialog(root);
    sample->host->mailDialog.Get()->gameObject()->SetActive(false);
    sample->host->renameDialog = InventoryPanels::BuildRenameDialog(root);
    for (auto* panel : {static_cast<engine::Component*>(sample->warehousePanel.Get()),
                        static_cast<engine::Component*>(sample->searchPanel.Get()),
                        static_cast<engine::Component*>(sample->backpackPanel.Get()),
                        static_cast<engine::Component*>(sample->mainMenuPanel.Get())})
        panel->gameObject()->SetActive(false);

    screens->backpackPanel = sample->backpackPanel;
    screens->mainMenuPanel = sample->mainMenuPanel;
    screens->searchPanel = sample->searchPanel;
    screens->warehousePanel = sample->warehousePanel;
}

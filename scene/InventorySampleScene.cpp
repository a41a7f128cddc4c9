/*
 * Assembles a small scene around the inventory screens: first the services and the sample host on
 * one object, then the templates, then a canvas with the panels, and last the UI service. The host
 * and the InventoryScreens service are created before the panels, so their references are filled
 * in as the panels appear or at the end. Both point at the same panels: the host switches them on
 * and off, and the service is given the links to them.
 */
#include "scene/InventorySampleScene.h"

#include "Inventory/GameDataStorage.h"
#include "Inventory/ItemEntityManager.h"
#include "Raid/GameManager.h"
#include "Save/LocalStorage.h"
#include "Services/AssetManager.h"
#include "Services/AudioManager.h"
#include "Services/DataConfigManager.h"
#include "Services/ObjectPoolManager.h"
#include "Tools/Frame/AddService.h"
#include "UI/BackpackPanel/BackpackPanel.h"
#include "UI/LoginPanel/LoginPanel.h"
#include "UI/MailDialog/MailDialog.h"
#include "UI/MainCanvas/InventoryScreens.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainMenuPanel/MainMenuPanel.h"
#include "UI/RenameDialog/RenameDialog.h"
#include "UI/SearchPanel/SearchPanel.h"
#include "UI/WarehousePart/WarehousePart.h"
#include "UI/Widget/ItemDragService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "scene/DialogTemplates.h"
#include "scene/InventoryPanels.h"
#include "scene/InventorySampleHost.h"
#include "scene/SampleUiHost.h"

void BuildInventorySampleScene(engine::Scene& scene) {
    engine::GameObject* services = scene.CreateObject("GameManager");
    AddService<AssetManager>(*services);
    AddService<AudioManager>(*services);
    AddService<DataConfigManager>(*services);
    AddService<GameDataStorage, SavedInventory>(*services);
    AddService<LocalStorage>(*services);
    AddService<ObjectPoolManager>(*services);
    AddService<ItemEntityManager>(*services);
    // The game's own controller loads the tables and the saves at its start; with no map or battle
    // here its start-up stops there, and the screens put it in the state they show.
    AddService<GameManager>(*services);
    AddService<ItemDragService>(*services);
    auto* screens = AddService<InventoryScreens>(*services);
    auto* sample = services->AddComponent<InventorySampleHost>();
    // Called here so that the prompt host is in the table before a panel is built; the later call
    // from Awake reuses the same host.
    sample->PutSampleServices();

    InventoryPanels::RegisterTemplates(scene);
    DialogTemplates::Register(scene);
    engine::GameObject* holder = scene.CreateObject("MainCanvas");
    auto* canvas = holder->AddComponent<engine::Canvas>();
    canvas->matchWidthOrHeight = 1.0f;
    engine::RectTransform& root = canvas->Root();
    // The first child of the root, so the panels created after it are drawn over it. Anchors at
    // opposite corners with no extra size stretch it over the whole canvas.
    engine::RectTransform* background = root.CreateChild("Background");
    background->anchorMin = {0.0f, 0.0f};
    background->anchorMax = {1.0f, 1.0f};
    background->sizeDelta = {};
    background->gameObject()->AddComponent<engine::Image>()->color = engine::Color::FromBytes(16, 18, 24);

    sample->mainMenuPanel = InventoryPanels::BuildMainMenuPanel(root);
    sample->warehousePanel = InventoryPanels::BuildWarehousePanel(root);
    sample->searchPanel = InventoryPanels::BuildSearchPanel(root);
    sample->backpackPanel = InventoryPanels::BuildBackpackPanel(root, "BackpackPanel", true);
    // Needs both panels, so it comes after the two builders above.
    InventoryPanels::BuildSearchCloseBtn(*sample->searchPanel.Get(), *sample->backpackPanel.Get());
    sample->loginPanel = InventoryPanels::BuildLoginPanel(root);
    InventoryPanels::BuildItemEntityPool(root);
    MailDialog* mail = InventoryPanels::BuildMailDialog(root);
    mail->gameObject()->SetActive(false);
    RenameDialog* rename = InventoryPanels::BuildRenameDialog(root);
    // The panels have different types, and a braced list needs a single one, hence the casts to
    // the common base. The login panel is left out, as it is the first view the host shows.
    for (auto* panel : {static_cast<engine::Component*>(sample->warehousePanel.Get()),
                        static_cast<engine::Component*>(sample->searchPanel.Get()),
                        static_cast<engine::Component*>(sample->backpackPanel.Get()),
                        static_cast<engine::Component*>(sample->mainMenuPanel.Get())})
        panel->gameObject()->SetActive(false);

    // The UI service hosts the item dialog and the root screen's own dialogs.
    engine::GameObject* service = scene.CreateObject("UIManager");
    auto* ui = AddService<UIManager>(*service);
    ui->mainCanvas = &root;
    ui->activeCanvas = &root;
    ui->mailDialog = mail;
    ui->renameDialog = rename;

    // The service was added before the panels existed, so its links can only be set now.
    screens->backpackPanel = sample->backpackPanel;
    screens->mainMenuPanel = sample->mainMenuPanel;
    screens->searchPanel = sample->searchPanel;
    screens->warehousePanel = sample->warehousePanel;
}

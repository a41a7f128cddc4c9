/*
 * Drives the inventory screens without a raid. It gives an empty profile some gear, then switches
 * between views by turning panels on and off and putting the game controller in a matching state
 * before the view is rendered. Start gives the gear before it shows the login view, and Update
 * moves on to the menu once the controller reaches that state. After that the views change through
 * the driver command registered in Awake, which finds the host through the shared reference set
 * there. The search view also gets a container made up on the spot.
 */
#include "scene/InventorySampleHost.h"

#include "DataConfig/ContainerConfig.h"
#include "Inventory/GameDataStorage.h"
#include "Raid/GameManager.h"
#include "Save/LocalStorage.h"
#include "Services/DataConfigManager.h"
#include "UI/BackpackPanel/BackpackPanel.h"
#include "UI/LoginPanel/LoginPanel.h"
#include "UI/MainMenuPanel/MainMenuPanel.h"
#include "UI/SearchPanel/SearchPanel.h"
#include "UI/WarehousePart/WarehousePart.h"
#include "engine/app/Driver.h"
#include "engine/core/Scene.h"
#include "scene/SampleUiHost.h"

namespace {

engine::Ref<InventorySampleHost> current;

int FirstArmourOf(ArmorType type) {
    auto* config = DataConfigManager::Instance();
    if (!config) return 0;
    for (const auto& item : config->itemConfigs) {
        if (item.itemType != ItemType::护甲) continue;
        // The item row does not hold the armour type, so it is reached through correlationId; an
        // item without an armour row is passed over, and 0 comes back when nothing matches.
        const ArmorConfig* armor = config->GetArmorConfig(item.correlationId);
        if (armor && armor->armorType == type) return item.itemId;
    }
    return 0;
}

// An id without a config, or a missing grid, is skipped without a word, and the result of
// TryAddItem is not looked at.
void Put(const std::shared_ptr<ItemGridEntity>& grid, int itemId) {
    if (grid && DataConfigManager::Instance()->GetItemConfig(itemId))
        grid->TryAddItem(itemId, ItemEntityData::GetItemOriginalEntityData(itemId), false);
}

}  // namespace

InventorySampleHost* InventorySampleHost::Current() {
    return current.Get();
}

// Runs twice, from the scene builder and from Awake, and makes the host only the first time. The
// table gets a plain pointer, so the shared pointer here must hold the host until OnDestroy takes
// it out.
void InventorySampleHost::PutSampleServices() {
    if (!host) host = std::make_shared<SampleUiHost>();
    engine::ServiceTable& table = gameObject()->scene()->GameServices();
    table.Put<PlayerPrompt>(host.get(), this);
}

void InventorySampleHost::Awake() {
    current = this;
    PutSampleServices();
    engine::Driver::RegisterCommand(
        "inventory-view", [](const std::vector<std::string>& args, std::string& error) {
            // Looked up at each call instead of capturing this, so the command reports an error
            // when there is no host.
            InventorySampleHost* h = InventorySampleHost::Current();
            if (!h || args.size() != 2)
                return error = "inventory-view needs login|menu|warehouse|search|training", false;
            if (!h->ShowView(args[1])) return error = "inventory-view: unknown view " + args[1], false;
            return true;
        });
}

void InventorySampleHost::OnDestroy() {
    engine::ServiceTable& table = gameObject()->scene()->GameServices();
    table.Remove<PlayerPrompt>(host.get());
}

void InventorySampleHost::Start() {
    if (isDemoGear) GiveDemoGear();
    ShowView("login");
}

// Testing shownView makes the switch happen once and keeps a view chosen by command from being
// pulled back to the menu.
void InventorySampleHost::Update() {
    GameManager* game = GameManager::Instance();
    if (shownView == "login" && game && game->gameState() == GameState::mainMenu) ShowView("menu");
}

void InventorySampleHost::GiveDemoGear() {
    auto* storage = GameDataStorage::Instance();
    auto* local = LocalStorage::Instance();
    if (!storage || !local || !storage->warehouseItemGridEntity) return;
    // A warehouse with anything in it belongs to a profile already in use, which is left alone.
    if (!storage->warehouseItemGridEntity->itemStoreDatas.empty()) return;
    // The level comes first, then the extension count, then the rebuilt grids; items go in only
    // after that, into the grids the storage now holds.
    local->basicInformation.playerLevel = 10;
    local->basicInformation.CheckRealExtensionCount();
    storage->ReGenerateWarehouseItemGridEntity();
    storage->ReGenerateSafeBoxItemGridEntity();
    const int warehouseItems[] = {248, 245, 221, 355, 329, 334, 330, 6,  52, 169, 98,  3,   121, 144,
                                  265, 266, 29,  1,   2,   47,  51,  70, 72, 116, 143, 161, 95,  120};
    for (int id : warehouseItems) Put(storage->warehouseItemGridEntity, id);
    Put(storage->warehouseItemGridEntity, FirstArmourOf(ArmorType::头盔));
    Put(storage->warehouseItemGridEntity, FirstArmourOf(ArmorType::腿甲));
    storage->SetEquipment(EquipmentType::helmet,
                          ItemEntityData::GetItemOriginalEntityData(FirstArmourOf(ArmorType::头盔)));
    auto vest = ItemEntityData::GetItemOriginalEntityData(222);
    // Worn to three fifths: a maximum of 50 gives 150 / 5 = 30. Starting with 3 / 5 would give 0
    // in whole numbers.
    if (vest) vest->durability = vest->maxDurability * 3 / 5;
    storage->SetEquipment(EquipmentType::armor, vest);
    storage->SetEquipment(EquipmentType::backpack, ItemEntityData::GetItemOriginalEntityData(355));
    // Rebuilt after the backpack is equipped and before its items are put in below.
    storage->ReGenerateBackpackItemGridEntity();
    Put(storage->weaponItemGridEntity, 249);
    Put(storage->weaponItemGridEntity, 266);
    Put(storage->bulletCarrierItemGridEntity, 329);
    Put(storage->bulletCarrierItemGridEntity, 334);
    Put(storage->bulletCarrierItemGridEntity, 330);
    Put(storage->backpackItemGridEntity, 170);
    Put(storage->backpackItemGridEntity, 52);
    Put(storage->backpackItemGridEntity, 26);
    Put(storage->safeBoxItemGridEntity, 165);
    local->SaveAllData();
}

void InventorySampleHost::OpenDemoSearch() {
    auto* storage = GameDataStorage::Instance();
    SearchPanel* search = searchPanel.Get();
    BackpackPanel* backpack = backpackPanel.Get();
    if (!storage || !search || !backpack) return;
    ContainerData container;
    container.containerConfigId = 1;
    container.quality = 4;
    container.outputItemGridEntity = std::make_shared<ItemGridEntity>(4, 5);
    for (int id : {143, 29, 169, 94, 120, 6, 52, 117}) Put(container.outputItemGridEntity, id);
    for (auto& entry : container.outputItemGridEntity->itemStoreDatas) entry->isSearched = false;
    if (!container.outputItemGridEntity->itemStoreDatas.empty())
        container.outputItemGridEntity->itemStoreDatas[2]->isAdvancedrop = true;
    // Both panels were hidden by ShowView, so they are switched on before they are laid out and
    // drawn; the search itself starts last.
    search->gameObject()->SetActive(true);
    backpack->gameObject()->SetActive(true);
    backpack->ShowSearchPanel();
    backpack->SetToAppearPos();
    backpack->RenderBackpackPanel();
    backpack->RefreshThisGameEarning();
    search->StartSearchContainer(container);
}

// Hides whatever does not belong to the view, sets the game state, then renders. "search" and
// "training" open the same demo and differ only in that state. An unknown name returns false with
// shownView unchanged.
bool InventorySampleHost::ShowView(const std::string& name) {
    auto show = [](auto* part, bool isShown) {
        if (part) part->gameObject()->SetActive(isShown);
    };
    show(loginPanel.Get(), name == "login");
    show(mainMenuPanel.Get(), name == "menu");
    show(warehousePanel.Get(), name == "warehouse");
    show(searchPanel.Get(), false);
    show(backpackPanel.Get(), false);
    GameManager* game = GameManager::Instance();
    auto putIn = [game](GameState state) {
        if (game) game->PutInState(state);
    };
    if (name == "login") {
        putIn(GameState::login);
        loginPanel.Get()->RenderLoginPanel();
    } else if (name == "menu") {
        putIn(GameState::mainMenu);
        mainMenuPanel.Get()->RenderMainManuPanel();
    } else if (name == "warehouse") {
        putIn(GameState::secretService);
        warehousePanel.Get()->RenderWarehousePart();
    } else if (name == "search" || name == "training") {
        putIn(name == "search" ? GameState::battle : GameState::trainingRoom);
        OpenDemoSearch();
    } else {
        return false;
    }
    shownView = name;
    return true;
}

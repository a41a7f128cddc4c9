// The inventory screens' own test screen: puts its own interface host into the scene's service table,
// gives a new profile some gear, and switches between login, main menu, the base's warehouse and a raid
// search (driver command "inventory-view"), putting the game controller in the state of each.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BackpackPanel;
class LoginPanel;
class MailDialog;
class MainMenuPanel;
class RenameDialog;
class SampleUiHost;
class SearchPanel;
class WarehousePart;

class InventorySampleHost : public engine::ComponentOf<InventorySampleHost> {
  public:
    std::shared_ptr<SampleUiHost> host;
    engine::Ref<LoginPanel> loginPanel;
    engine::Ref<MainMenuPanel> mainMenuPanel;
    engine::Ref<BackpackPanel> backpackPanel;
    engine::Ref<SearchPanel> searchPanel;
    engine::Ref<WarehousePart> warehousePanel;
    bool isDemoGear = true;

    static InventorySampleHost* Current();
    // Makes the host and puts it into the table (the scene builder needs it before the host wakes).
    void PutSampleServices();
    // "login", "menu", "warehouse", "search", "training".
    bool ShowView(const std::string& name);
    // A container's loot of a few kinds and sizes, none searched yet.
    void OpenDemoSearch();
    void GiveDemoGear();

    void Awake() override;
    void Start() override;
    // The login screen gives way to the menu once the game controller has let the player in.
    void Update() override;
    void OnDestroy() override;

  private:
    std::string shownView;
};

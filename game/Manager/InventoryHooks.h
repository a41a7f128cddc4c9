// What the inventory services ask of the game controller and tell the views; every hook may be absent,
// so the inventory works (and is tested) before those parts exist.
#pragma once

#include <functional>
#include <string>

#include "DataConfig/WarType.h"
#include "Manager/ItemStoreArea.h"

class SettingData;

// Mirrors the game controller's states by value, so it can hand its own state over with a cast.
enum class InventoryGameState {
    none = 0,
    login = 1,
    mainMenu = 2,
    secretService = 3,
    trainingRoom = 4,
    battle = 5,
    settlement = 6,
};

struct InventoryHooks {
    // Game controller.
    std::function<InventoryGameState()> gameState;
    std::function<void(const SettingData&)> applyRaidSettings;  // last raid choice after the load
    std::function<void()> refreshDropRateInfluence;
    std::function<void()> refreshFitnessAreaMoveSpeed;
    std::function<void()> refreshMainPlayerRole;  // role look and stats plus the menu hero figure
    std::function<WarType()> warType;             // the raid difficulty now chosen
    std::function<int()> levelIndex;              // the raid level now played

    // Interface.
    std::function<void(const std::string&, float)> showUpTip;
    std::function<void(const std::string&, const std::string&)> showNotice;  // title, text
    std::function<void()> playClickSound;
    std::function<void()> refreshBackpackBtn;
    std::function<void(ItemStoreArea)> onGridChanged;  // the view of that grid re-renders its texts
    std::function<void()> refreshAllEquipmentSlot;
    std::function<void()> renderBackpackPanels;
    std::function<void()> renderMainMenu;
    std::function<void()> clearPreviewTint;
    std::function<void(bool)> showItemInteractorView;
    std::function<void(ItemStoreArea)> highlightEquipmentSlot;  // none clears every highlight

    static InventoryHooks& Get();

    InventoryGameState GameState() const { return gameState ? gameState() : InventoryGameState::none; }
    void ShowUpTip(const std::string& text) const {
        if (showUpTip) showUpTip(text, 1.5f);
    }
    static void Call(const std::function<void()>& hook) {
        if (hook) hook();
    }
};

// The inventory services' game and screens in a storage test: a settable state, and the tips and
// notices written into the test's lists.
#pragma once

#include <string>
#include <vector>

#include "Inventory/InventoryGameContext.h"
#include "Inventory/InventoryView.h"

class RecordingInventory : public InventoryGameContext, public InventoryView {
  public:
    RecordingInventory(InventoryGameState& state, std::vector<std::string>& tipList,
                       std::vector<std::string>& noticeList)
        : gameState(state), tips(tipList), notices(noticeList) {
        InventoryGameContext::Install(this);
        InventoryView::Install(this);
    }
    ~RecordingInventory() override {
        InventoryGameContext::Uninstall(this);
        InventoryView::Uninstall(this);
    }
    RecordingInventory(const RecordingInventory&) = delete;
    RecordingInventory& operator=(const RecordingInventory&) = delete;

    InventoryGameState GameState() const override { return gameState; }

    using InventoryView::ShowUpTip;
    void ShowUpTip(const std::string& text, float) override { tips.push_back(text); }
    void ShowNotice(const std::string&, const std::string& text) override { notices.push_back(text); }

  private:
    InventoryGameState& gameState;
    std::vector<std::string>& tips;
    std::vector<std::string>& notices;
};

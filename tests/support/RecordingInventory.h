// The inventory services' game and the player's prompts in a storage test: a settable state, and the
// tips and notices written into the test's lists. It brings a scene of its own, whose service table
// the services find it in.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Inventory/InventoryGameContext.h"
#include "Services/PlayerPrompt.h"
#include "engine/core/Scene.h"

class RecordingInventory : public InventoryGameContext, public PlayerPrompt {
  public:
    RecordingInventory(InventoryGameState& state, std::vector<std::string>& tipList,
                       std::vector<std::string>& noticeList)
        : gameState(state), tips(tipList), notices(noticeList) {
        scene.GameServices().Put<InventoryGameContext>(this);
        scene.GameServices().Put<PlayerPrompt>(this);
    }
    RecordingInventory(const RecordingInventory&) = delete;
    RecordingInventory& operator=(const RecordingInventory&) = delete;

    InventoryGameState GameState() const override { return gameState; }

    void ShowUpTip(const std::string& text, float) override { tips.push_back(text); }
    void ShowNotice(const std::string&, const std::string& text) override { notices.push_back(text); }
    void ShowPlainUpTip(const std::string& text, float) override { tips.push_back(text); }
    void ShowNoticeDialog(const std::string&, const std::string& text, const std::string&, float,
                          std::function<void()>) override {
        notices.push_back(text);
    }
    // Nothing in a storage test asks a question: one asked is noted by its content and left open.
    void ShowConfirmDialog(ConfirmRequest request) override { notices.push_back(request.content); }
    void HideConfirmDialog() override {}

  private:
    engine::Scene scene;
    InventoryGameState& gameState;
    std::vector<std::string>& tips;
    std::vector<std::string>& notices;
};

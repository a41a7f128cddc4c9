// The outcome of a raid: before and after bars of the level and the ranked tier, the raid's numbers,
// what was brought out, and the ways on: a revive after a death, doubled experience after an
// evacuation, and the way back to the main menu.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

class SettlementPanel : public engine::ComponentOf<SettlementPanel, engine::UiBehaviour> {
  public:
    using ObjectRef = engine::Ref<engine::GameObject>;
    using TextRef = engine::Ref<engine::Text>;

    static constexpr float barFullWidth = 1323.0f;
    static constexpr float barSegmentHeight = 70.0f;
    static constexpr int bringOutItemLimit = 24;
    static constexpr float itemIconBox = 200.0f;

    // Set on the scene object.
    TextRef titleText;
    ObjectRef relifeBtn;
    ObjectRef doubleExperienceBtn;
    TextRef relifeCountText;
    ObjectRef levelExperienceBar, tierExperienceBar;
    TextRef killEnemyCountText, killEnemyExperienceText, killEnemyRankingScoreText;
    TextRef rescueCountText, rescueExperienceText, rescueRankingScoreText;
    TextRef isSuccessEvacuateText, evacuateExperienceText, evacuateRankingScoreText;
    TextRef rankingScoreConsumeTipText, rankingScoreConsumeValueText;
    TextRef completeTaskText;
    TextRef bringOutItemPriceText, bringOutItemExperienceText, bringOutItemRankingScoreText;
    engine::Ref<engine::RectTransform> bringOutItemGrid;
    ObjectRef itemUITemplate;
    std::vector<ObjectRef> itemUIPool;
    // Ends the new-player tutorial when it runs (TutorialManager.CompleteNewHandTutorial); set by the
    // scene once the tutorial service exists.
    std::function<void()> completeNewHandTutorial;

    void RenderSettlementPanel();
    void RenderLevelExperienceBar();
    void RenderRankingScoreBar();
    void RenderAllDescription();
    void RenderBringOutItemGrid();
    // The raid is booked and its screen is up: a tutorial raid counts as done from here, so quitting
    // on this screen keeps its finds at the next login.
    void OnSettlementBooked();

    void OnClickLeaveGameBtn();
    void OnClickRelifeBtn();
    void OnClickDoubleExperienceBtn();

    // Tiles now shown in the item grid.
    int ShownItemCount() const;

    void Awake() override;

  private:
    void CompleteNewHandTutorial();
    // The three segments of a bar; shares of the full width, each shown with its value above 0.1.
    void RenderBar(engine::GameObject* bar, const std::string& prevLevel, const std::string& currentLevel,
                   float prevShare, int prevValue, float gainShare, const std::string& gainValue,
                   float residueShare, int residueValue);
    engine::GameObject* GetItemUI();
};

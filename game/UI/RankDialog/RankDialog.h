// The rank lists in three tabs (player level, ranked tier, collection): medals for the first three
// places, the player's own place in a fixed row below, and the rename of the name shown in the lists.
// Opening it while logged in first uploads the records that beat the accepted ones.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Online/RankItem.h"
#include "Save/RankType.h"
#include "UI/MainCanvas/UiPicture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBehaviour.h"

class RankDialog : public engine::ComponentOf<RankDialog, engine::UiBehaviour> {
  public:
    static constexpr int kShownRowLimit = 99;
    // The own row's place when the player is not in the list.
    static constexpr int kAbsentPlace = 999;
    static constexpr int kNickNameLimit = 8;

    RankType currentRankType = RankType::level;
    engine::Ref<engine::RectTransform> rankTypeSelectionContent;
    engine::Ref<engine::GameObject> rankTypeSelectionTemplate;
    std::vector<engine::Ref<engine::GameObject>> rankTypeSelectionPool;
    engine::Ref<engine::RectTransform> rankItemContent;
    engine::Ref<engine::GameObject> rankItemTemplate;
    std::vector<engine::Ref<engine::GameObject>> rankItemPool;
    engine::Ref<engine::GameObject> ownRankItemUI;
    engine::Ref<engine::Text> rankUnitText;
    // Medals of places 1, 2 and 3.
    std::array<UiPicture, 3> rankIndexIcon;

    void OnEnable() override;
    void Start() override;

    engine::Routine CheckUpLoadRecordThenLoadRankData();
    engine::Routine GetRankDataThenRenderRankDialog();
    void RenderRankDialog();
    void RenderRankTypeSelectionContent();
    void RenderRankItemContent();
    void RenderRankItemUI(engine::GameObject* row, const RankItem& item, int place);
    void OnClickRankTypeSelection(RankType rankType);
    void OnClickRenameBtn();
    void OnClickExitBtn();
    // A name of 1 to 8 letters, digits or CJK ideographs is taken and saved; any other is refused with
    // a tip and the rename dialog stays open.
    bool ConfirmNickName(const std::string& name);

    // The place as the row shows it: "99+" from 100 on.
    static std::string PlaceText(int place);
    // The tier name of a total ranked score (clamped to 32 bits).
    static std::string TierName(int64_t totalScore);

  private:
    engine::GameObject* GetRankTypeSelection();
    engine::GameObject* GetRankItemUI();
};

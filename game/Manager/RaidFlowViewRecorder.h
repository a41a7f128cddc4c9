// The interface as the raid flow sees it before the screens exist: every call is noted by name, the
// tips and the bullet bill by their text. Tests read it back; the scene uses it until the UI lands.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Manager/RaidFlowView.h"

// Turns the raid flow's screen commands into an in-memory log and draws nothing. Each override
// passes its own name to Note, so calls holds one sequence across all panels, in the order the
// flow made them. Tips and the bullet dialog also store their text, while durations are dropped.
// Count searches the same log, so it sees only what trimming has left.
class RaidFlowViewRecorder : public RaidFlowView {
  public:
    // The scene keeps one for a whole run, so the notes keep only the latest calls.
    static constexpr size_t historyLimit = 4096;

    std::vector<std::string> calls;
    // Trimmed separately from calls, so an index here need not match the position of a ShowUpTip
    // entry there.
    std::vector<std::string> tips;
    // Each dialog overwrites this text and the price below. Before the first dialog they are empty
    // and 0, so only calls can tell that state from a dialog with no text and a price of 0.
    std::string lastUsedBulletDialogContent;
    int lastUsedBulletDialogTotalPrice = 0;

    void ShowLoginPanel() override { Note("ShowLoginPanel"); }
    void HideLoginPanel() override { Note("HideLoginPanel"); }
    void ShowMainMenuPanel() override { Note("ShowMainMenuPanel"); }
    void HideMainMenuPanel() override { Note("HideMainMenuPanel"); }
    void HideAllBattlePanel() override { Note("HideAllBattlePanel"); }
    void ShowSettlementPanel() override { Note("ShowSettlementPanel"); }
    void ShowAllSecretSecurityUI() override { Note("ShowAllSecretSecurityUI"); }
    void HideAllSecretSecurityUI() override { Note("HideAllSecretSecurityUI"); }
    void HideAllSecretSecurityPanel() override { Note("HideAllSecretSecurityPanel"); }
    void RenderBackpackPanel() override { Note("RenderBackpackPanel"); }
    void ShowAllBattleUI() override { Note("ShowAllBattleUI"); }
    void HideAllBattleUI() override { Note("HideAllBattleUI"); }
    void HideBackpackAndMapBtn() override { Note("HideBackpackAndMapBtn"); }
    void RefreshDragAmmunition() override { Note("RefreshDragAmmunition"); }
    void RenderUseAmmunitionBtn() override { Note("RenderUseAmmunitionBtn"); }
    void RenderAmmunitionSelectionList() override { Note("RenderAmmunitionSelectionList"); }
    void RefreshArmorRepairBtn() override { Note("RefreshArmorRepairBtn"); }
    void RefreshRecoverBtn() override { Note("RefreshRecoverBtn"); }
    void RenderAutoAimBtn() override { Note("RenderAutoAimBtn"); }
    void RefreshBackpackBtn() override { Note("RefreshBackpackBtn"); }
    void RenderUsingBullet() override { Note("RenderUsingBullet"); }
    void PlayFirstHalfCutToAnimation(float) override { Note("PlayFirstHalfCutToAnimation"); }
    void PlaySecondHalfCutToAnimation(float) override { Note("PlaySecondHalfCutToAnimation"); }
    void ShowUpTip(const std::string& content, float) override {
        Note("ShowUpTip");
        // Drops the oldest half, not one entry, so the remaining strings are shifted once per 2048
        // tips rather than on each one.
        if (tips.size() >= historyLimit) tips.erase(tips.begin(), tips.begin() + historyLimit / 2);
        tips.push_back(content);
    }
    void ShowUsedBulletDialog(const std::string& content, int totalPrice) override {
        Note("ShowUsedBulletDialog");
        lastUsedBulletDialogContent = content;
        lastUsedBulletDialogTotalPrice = totalPrice;
    }

    void Note(const char* call) {
        // Trimming comes before the append, so the newest call is always kept: at 4096 entries the
        // oldest 2048 go, and the log then holds 2049.
        if (calls.size() >= historyLimit) calls.erase(calls.begin(), calls.begin() + historyLimit / 2);
        calls.emplace_back(call);
    }

    // The match is exact and case-sensitive. The result can fall after a trim: 4096 equal calls
    // count as 4096, but one more brings the count to 2049.
    int Count(const std::string& call) const {
        int count = 0;
        for (const auto& c : calls)
            if (c == call) ++count;
        return count;
    }
};

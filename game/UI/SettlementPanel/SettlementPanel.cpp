/*
 * Shows the result of a raid and handles the buttons that follow it: leave, revive, or double the
 * experience. RenderSettlementPanel redraws everything from the GameManager's settlement and war
 * info and from the saved level and rank, so it can be called again whenever those change. Both
 * progress bars compare the standing kept in the settlement with the current one in LocalStorage,
 * which must already hold the raid's gains. Carried-out items are drawn on pooled tiles. The
 * revive and double experience buttons act only in the callback of a reward ad, which looks up its
 * managers again.
 */
#include "UI/SettlementPanel/SettlementPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Battle/BattleManager.h"
#include "Inventory/GameDataStorage.h"
#include "Online/AdManager.h"
#include "Raid/GameManager.h"
#include "Raid/TaskManager.h"
#include "Save/BasicInformation.h"
#include "Save/LocalStorage.h"
#include "Save/RankedTierData.h"
#include "Services/AssetManager.h"
#include "Services/DataConfigManager.h"
#include "Tools/Util/NumberFormat.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UiNodes.h"
#include "engine/core/Scene.h"

namespace {

// Joins a level and its percentage without allowing a line break between them.
constexpr const char* kNoBreakSpace = "\u00A0";

// Rounds to the nearest whole percent, so 0.256 becomes "26%".
std::string Percent(float share) {
    return std::to_string(std::lround(share * 100.0f)) + "%";
}

// A whole of zero or less gives 0 instead of a division by zero, so a level that needs nothing
// draws an empty segment.
float Share(float part, float whole) {
    return whole > 0.0f ? part / whole : 0.0f;
}

// Sizes one segment by its share of the full bar width. The value is written only above a tenth of
// the bar: a share of 0.25 shows it, while 0.05 clears it so the text does not spill out of a
// narrow segment.
void SetSegment(engine::GameObject* bar, const char* name, float share, const std::string& value) {
    engine::RectTransform* segment = UiNodes::Rect(bar, name);
    if (!segment) return;
    segment->SetSize({share * SettlementPanel::barFullWidth, SettlementPanel::barSegmentHeight});
    UiNodes::SetText(UiNodes::TextAt(segment->gameObject(), "Value"), share > 0.1f ? value : std::string());
}

std::string Exp(int value) {
    return std::to_string(value) + "exp";
}

std::string Score(int value) {
    return std::to_string(value) + "排位分";
}

}  // namespace

void SettlementPanel::Awake() {
    UiNodes::SetActive(itemUITemplate.Get(), false);
}

// A successful raid offers double experience until it has been used; a failed one offers the
// revive button and its count. Each element is switched on or off explicitly, so a second call
// corrects whatever the first one left.
void SettlementPanel::RenderSettlementPanel() {
    auto* game = GameManager::Instance();
    if (!game) return;
    bool isEvacuated = game->isSucceedEvacuate();
    UiNodes::SetText(titleText.Get(), isEvacuated ? "成功撤离" : "撤离失败");
    UiNodes::SetActive(relifeBtn.Get(), !isEvacuated);
    UiNodes::SetActive(doubleExperienceBtn.Get(), isEvacuated && !game->settlement.isUseDoubleExperience());
    if (engine::Text* count = relifeCountText.Get()) {
        count->gameObject()->SetActive(!isEvacuated);
        // Normal raids show an unlimited count, matching OnClickRelifeBtn, which ignores the
        // remaining count for them.
        count->SetText(game->warType() == WarType::normal
                           ? std::string("剩余∞次")
                           : "剩余" + std::to_string(game->revive.residueRelifeCount) + "次");
    }
    RenderLevelExperienceBar();
    RenderRankingScoreBar();
    RenderAllDescription();
    RenderBringOutItemGrid();
}

// Draws the standing before, the gain and what is still missing as three segments of one bar. The
// shares are fractions of the full width and the callers keep their sum within 1; for example 0.4,
// 0.3 and 0.3 fill it exactly.
void SettlementPanel::RenderBar(engine::GameObject* bar, const std::string& prevLevel,
                                const std::string& currentLevel, float prevShare, int prevValue,
                                float gainShare, const std::string& gainValue, float residueShare,
                                int residueValue) {
    if (!bar) return;
    UiNodes::SetText(UiNodes::TextAt(bar, "PrevLevel"), prevLevel);
    UiNodes::SetText(UiNodes::TextAt(bar, "CurrentLevel"), currentLevel);
    SetSegment(bar, "PrevFill", prevShare, std::to_string(prevValue));
    SetSegment(bar, "CurrentFill", gainShare, gainValue);
    // The gained segment starts where the one before ends.
    engine::RectTransform* prev = UiNodes::Rect(bar, "PrevFill");
    // The first segment's own x serves as the bar's left edge. With that edge at 10 and a share of
    // 0.4, the gain starts at 10 plus 0.4 of the full width. The residue segment is only resized
    // here, never moved.
    if (engine::RectTransform* gain = UiNodes::Rect(bar, "CurrentFill"); gain && prev)
        gain->anchoredPosition.x = prevShare * barFullWidth + prev->anchoredPosition.x;
    SetSegment(bar, "ResidueFill", residueShare, std::to_string(residueValue));
}

// The bar is measured on the level held before the raid, even if the player has risen since. With
// 40 of 100 experience and 30 gained, the shares are 0.4, 0.3 and 0.3. The new level appears only
// in the right-hand label.
void SettlementPanel::RenderLevelExperienceBar() {
    auto* game = GameManager::Instance();
    auto* local = LocalStorage::Instance();
    if (!game || !local) return;
    int level0 = game->settlement.lastPlayerLevel();
    int exp0 = game->settlement.lastPlayerExperience();
    float need0 = static_cast<float>(BasicInformation::PlayerLevelUpNeedExp(level0));
    int level1 = local->basicInformation.playerLevel;
    int exp1 = local->basicInformation.playerExp;
    float need1 = static_cast<float>(BasicInformation::PlayerLevelUpNeedExp(level1));
    int gained = game->warInfo() ? game->warInfo()->TotalExperience() : 0;
    // The war info holds the single amount, so the doubling is applied here; this is what changes
    // the bar when the panel is redrawn after the ad.
    if (game->settlement.isUseDoubleExperience()) gained *= 2;

    float p = Share(static_cast<float>(exp0), need0);
    // Caps the gain at the room left in the bar. With 40 of 100 and 90 gained, the segment is
    // min(0.9, 0.6) = 0.6 and the residue stops at 0 instead of -30, while the label still reads
    // 90.
    float g = std::min(Share(static_cast<float>(gained), need0), 1.0f - p);
    int residue = std::max(0, static_cast<int>(need0) - exp0 - gained);
    RenderBar(levelExperienceBar.Get(), "Lv" + std::to_string(level0) + kNoBreakSpace + Percent(p),
              "Lv" + std::to_string(level1) + kNoBreakSpace + Percent(Share(static_cast<float>(exp1), need1)),
              p, exp0, g, std::to_string(gained), Share(static_cast<float>(residue), need0), residue);
}

void SettlementPanel::RenderRankingScoreBar() {
    auto* game = GameManager::Instance();
    auto* local = LocalStorage::Instance();
    if (!game || !local) return;
    int t0 = game->settlement.lastTier(), d0 = game->settlement.lastTierLevel(),
        s0 = game->settlement.lastTierScore();
    const RankedTierData& now = local->rankedTierData;
    int t1 = now.tier, d1 = now.level, s1 = now.score;
    float need0 = static_cast<float>(RankedTierData::GetTierLevelUpNeedScore(t0, d0));
    float need1 = static_cast<float>(RankedTierData::GetTierLevelUpNeedScore(t1, d1));
    // Totals are compared because the score within a level starts over when the tier changes.
    // Going from 80 in one level to 10 in the next looks like a loss of 70, but totals of, say,
    // 180 and 210 give the true gain of 30.
    int delta = RankedTierData::GetTierTotalScore(t1, d1, s1) - RankedTierData::GetTierTotalScore(t0, d0, s0);
    float p0 = Share(static_cast<float>(s0), need0);
    float p1 = Share(static_cast<float>(s1), need1);
    std::string prevLevel = RankedTierData::GetTierName(t0, d0) + kNoBreakSpace + Percent(p0);
    std::string currentLevel = RankedTierData::GetTierName(t1, d1) + kNoBreakSpace + Percent(p1);
    // Here the bar uses the current level's scale, since after a drop the old one may no longer
    // apply. A score of 30 out of 100 draws 0.3 and a residue of 0.7, with no gained segment.
    if (delta <= 0) {
        // No gain, or a loss: the standing now, nothing gained, and what is left of it.
        int residue = static_cast<int>(need1) - s1;
        RenderBar(tierExperienceBar.Get(), prevLevel, currentLevel, p1, s1, 0.0f, std::string(),
                  Share(static_cast<float>(residue), need1), residue);
        return;
    }
    // Same cap as in the experience bar: a gain that passes the old level's end fills the bar and
    // leaves no residue.
    float g = std::min(Share(static_cast<float>(delta), need0), 1.0f - p0);
    int residue = std::max(0, static_cast<int>(need0) - s0 - delta);
    RenderBar(tierExperienceBar.Get(), prevLevel, currentLevel, p0, s0, g, std::to_string(delta),
              Share(static_cast<float>(residue), need0), residue);
}

void SettlementPanel::RenderAllDescription() {
    auto* game = GameManager::Instance();
    if (!game) return;
    // When the raid has no war info, a default one stands in, so the lines are still written and
    // do not keep text from an earlier raid.
    WarInfo info = game->warInfo().value_or(WarInfo());
    UiNodes::SetText(killEnemyCountText.Get(), "击杀敌人数：" + std::to_string(info.killCount));
    UiNodes::SetText(killEnemyExperienceText.Get(), Exp(info.killExperience));
    UiNodes::SetText(killEnemyRankingScoreText.Get(), Score(info.killRankingScore));
    UiNodes::SetText(rescueCountText.Get(), "救援友军数:" + std::to_string(info.resuceCount));
    UiNodes::SetText(rescueExperienceText.Get(), Exp(info.resuceExperience));
    UiNodes::SetText(rescueRankingScoreText.Get(), Score(info.resuceRankingScore));
    UiNodes::SetText(isSuccessEvacuateText.Get(), game->isSucceedEvacuate() ? "成功撤离" : "撤离失败");
    UiNodes::SetText(evacuateExperienceText.Get(), Exp(info.evacuateExperience));
    UiNodes::SetText(evacuateRankingScoreText.Get(), Score(info.evacuateRankingScore));
    // The entry cost depends on the tier held before the raid, not the one reached by it. The
    // minus sign is added here, so a cost of 20 reads as -20.
    UiNodes::SetText(rankingScoreConsumeValueText.Get(),
                     std::string("-").append(Score(RankedTierData::GetTierConsumeScore(
                         game->settlement.lastTier(), game->settlement.lastTierLevel()))));
    std::string tasks = "完成任务:";
    if (auto* manager = TaskManager::Instance()) {
        const auto& done = manager->completedTaskList;
        // Numbers the tasks from 1 and puts a semicolon between them, as in "1、A;2、B". With no
        // task completed only the heading remains.
        for (size_t i = 0; i < done.size(); ++i) {
            if (i > 0) tasks += ";";
            tasks += std::to_string(i + 1) + "、" + done[i].taskName;
        }
    }
    UiNodes::SetText(completeTaskText.Get(), tasks);
    UiNodes::SetText(bringOutItemPriceText.Get(),
                     NumberFormat::NumberToDigitBit(static_cast<float>(info.bringOutItemPrice), 1));
    UiNodes::SetText(bringOutItemExperienceText.Get(), Exp(info.bringOutItemExperience));
    UiNodes::SetText(bringOutItemRankingScoreText.Get(), Score(info.bringOutItemRankingScore));
}

// Hands out the first inactive tile of the pool, or clones the template into the grid and adds the
// clone to the pool. The tile is not activated here: the caller must do that before asking again,
// or the same one may be returned twice. Null means that the template or the grid is gone.
engine::GameObject* SettlementPanel::GetItemUI() {
    for (auto& ref : itemUIPool)
        if (engine::GameObject* tile = ref.Get(); tile && !tile->activeSelf()) return tile;
    engine::GameObject* original = itemUITemplate.Get();
    engine::RectTransform* parent = bringOutItemGrid.Get();
    if (!original || !parent) return nullptr;
    engine::GameObject* tile = gameObject()->scene()->Instantiate(*original, parent->transform());
    itemUIPool.emplace_back(tile);
    return tile;
}

void SettlementPanel::RenderBringOutItemGrid() {
    // Hiding the tiles returns them to the pool, since GetItemUI treats inactive as free. Without
    // it each redraw would add new tiles beside the old ones.
    for (auto& ref : itemUIPool) UiNodes::SetActive(ref.Get(), false);
    auto* game = GameManager::Instance();
    auto* config = DataConfigManager::Instance();
    if (!game || !config) return;
    int shown = 0;
    for (int itemId : game->settlement.bringOutItemIdList()) {
        // Items beyond the limit are merely not drawn; the settlement's list keeps them.
        if (shown >= bringOutItemLimit) break;
        ++shown;
        const ItemConfig* item = config->GetItemConfig(itemId);
        engine::GameObject* tile = GetItemUI();
        if (!tile) return;
        tile->SetActive(true);
        // Moves the tile to the end of the grid, so the order on screen follows the item list
        // whichever pooled tile was reused.
        tile->transform()->SetAsLastSibling();
        if (!item) continue;
        if (auto* image = tile->GetComponent<engine::Image>())
            image->sprite = AssetManager::GetItemBackgroundSprite(item->level);
        if (engine::Image* icon = UiNodes::ImageAt(tile, "ItemIcon")) {
            icon->sprite = item->imgSrc;
            // A configured size below 1 counts as 1, which keeps the divisions below valid.
            float w = static_cast<float>(std::max(1, item->width));
            float h = static_cast<float>(std::max(1, item->height));
            // Fits the icon into a square box and keeps the item's proportions. An item of 2 by 1
            // gets the full width and half the height; one of 1 by 3 gets a third of the width and
            // the full height.
            icon->rectTransform()->SetSize(w >= h ? engine::Vector2{itemIconBox, itemIconBox / w * h}
                                                  : engine::Vector2{itemIconBox / h * w, itemIconBox});
        }
    }
}

int SettlementPanel::ShownItemCount() const {
    int count = 0;
    for (const auto& ref : itemUIPool)
        if (engine::GameObject* tile = ref.Get(); tile && tile->activeSelf()) ++count;
    return count;
}

void SettlementPanel::OnSettlementBooked() {
    CompleteNewHandTutorial();
}

// The callback is optional. It can run more than once for a raid, because both OnSettlementBooked
// and the leave button come here, so it has to tolerate repeated calls.
void SettlementPanel::CompleteNewHandTutorial() {
    if (completeNewHandTutorial) completeNewHandTutorial();
}

// Hiding the panel, rebuilding the safe box grid and completing the tutorial happen even without a
// GameManager; only the state change and the handling of a failed raid need one.
void SettlementPanel::OnClickLeaveGameBtn() {
    auto* game = GameManager::Instance();
    gameObject()->SetActive(false);
    if (auto* storage = GameDataStorage::Instance()) storage->ReGenerateSafeBoxItemGridEntity();
    CompleteNewHandTutorial();
    if (!game) return;
    // Read before the state change, so the branch below rests on the outcome the panel was
    // showing. Only a failed raid cancels the battle and settles the bullet cost.
    bool isDead = !game->isSucceedEvacuate();
    game->EnterNextGameState(GameState::mainMenu);
    if (isDead) {
        if (auto* battle = BattleManager::Instance()) battle->CancelBattle();
        game->SettlementBulletCost();
    }
}

void SettlementPanel::OnClickRelifeBtn() {
    auto* game = GameManager::Instance();
    auto* ads = AdManager::Instance();
    if (!game || !ads) return;
    // Outside normal raids the revive needs a remaining count above zero, checked before the ad so
    // that nobody watches one for nothing.
    if (game->warType() != WarType::normal && game->revive.residueRelifeCount <= 0) return;
    engine::Ref<SettlementPanel> self(this);
    // The callback may come after the panel is destroyed. The revive itself depends only on the
    // GameManager and still takes place; the Ref guards just the hiding of the panel.
    ads->ShowRewardAd([self] {
        auto* manager = GameManager::Instance();
        if (!manager) return;
        manager->revive.UseRelifeCount();
        manager->Relife();
        if (SettlementPanel* panel = self.Get()) panel->gameObject()->SetActive(false);
    });
}

void SettlementPanel::OnClickDoubleExperienceBtn() {
    auto* game = GameManager::Instance();
    if (!game) return;
    if (game->settlement.isUseDoubleExperience()) {
        if (auto* ui = UIManager::Instance()) ui->ShowUpTip("已使用双倍经验", 1.5f);
        return;
    }
    auto* ads = AdManager::Instance();
    if (!ads) return;
    engine::Ref<SettlementPanel> self(this);
    ads->ShowRewardAd([self] {
        auto* manager = GameManager::Instance();
        if (!manager) return;
        // Marked as used before the redraw, because the redraw reads this mark to hide the button
        // and to double the gained experience in the bar.
        manager->settlement.UseDoubleExperience();
        if (SettlementPanel* panel = self.Get()) panel->RenderSettlementPanel();
    });
}

// Rows and tabs are reused from their pools: the first hidden one is taken, a new one is made from the
// template only when none is free, and they are hidden, never destroyed.
#include "UI/RankDialog/RankDialog.h"

#include <algorithm>
#include <functional>

#include "Online/CloudManager.h"
#include "Online/RankDataComparer.h"
#include "Online/ServerNumbers.h"
#include "Save/LocalStorage.h"
#include "Save/RankedTierData.h"
#include "Tools/Util/StringSetting.h"
#include "UI/MainCanvas/UIManager.h"
#include "UI/MainCanvas/UiNodes.h"
#include "UI/RenameDialog/RenameDialogRequest.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Utf8.h"

using engine::GameObject;

namespace {

// Returns the object still hidden when it comes from the pool. The caller must activate it before
// the next call, or the same object is handed out again. Gives null when nothing is free and the
// template or parent is missing.
GameObject* TakeFree(std::vector<engine::Ref<GameObject>>& pool, const engine::Ref<GameObject>& original,
                     engine::RectTransform* parent) {
    for (auto& ref : pool)
        if (GameObject* o = ref.Get(); o && !o->activeSelf()) return o;
    GameObject* model = original.Get();
    if (!model || !parent) return nullptr;
    GameObject* made = model->scene()->Instantiate(*model, parent->transform());
    if (made) pool.emplace_back(made);
    return made;
}

}  // namespace

// Logged in, the upload goes first so that the list fetched afterwards can already hold the new
// records. Logged out, only the tip appears; the request made by Start does not depend on the
// login.
void RankDialog::OnEnable() {
    CloudManager* cloud = CloudManager::Instance();
    if (cloud && cloud->isLogin) {
        StartRoutine(CheckUpLoadRecordThenLoadRankData());
    } else if (UIManager* ui = UIManager::Instance()) {
        ui->ShowUpTip("登录后参与排行", 1.5f);
    }
}

// The templates are only models for the pools, so they are hidden before they could show as an
// extra tab or row.
void RankDialog::Start() {
    UiNodes::SetActive(rankTypeSelectionTemplate.Get(), false);
    UiNodes::SetActive(rankItemTemplate.Get(), false);
    // The dialog starts on the level tab; a redraw is needed here only if another type was set
    // beforehand.
    if (currentRankType != RankType::level) {
        currentRankType = RankType::level;
        RenderRankDialog();
    }
    StartRoutine(GetRankDataThenRenderRankDialog());
}

// The list is not fetched here directly: the cloud manager receives a callback that starts the
// fetch as a routine of its own.
engine::Routine RankDialog::CheckUpLoadRecordThenLoadRankData() {
    CloudManager* cloud = CloudManager::Instance();
    if (!cloud) co_return;
    // The callback may run after the dialog is gone, so it holds a reference that is checked on
    // use instead of a plain this.
    engine::Ref<RankDialog> self(this);
    // Named, not a temporary of the awaited call: our compiler destroys a lambda or braced temporary
    // in a co_await's operand twice, which let go of the dialog's life token once too often.
    std::function<void()> reload = [self] {
        if (RankDialog* dialog = self.Get()) dialog->StartRoutine(dialog->GetRankDataThenRenderRankDialog());
    };
    co_await cloud->CheckUpLoadRecord(reload);
}

engine::Routine RankDialog::GetRankDataThenRenderRankDialog() {
    // The dialog can be destroyed while the request is pending; the reference lives in the
    // coroutine and is tested after the wait, before any member is touched.
    engine::Ref<RankDialog> self(this);
    if (CloudManager* cloud = CloudManager::Instance()) co_await cloud->GetRankData();
    // Whatever the request gave, the list the client holds is shown.
    if (self) RenderRankDialog();
}

// Draws from the list the cloud manager already holds and sends no request, so it is cheap enough
// to call on each tab change or rename.
void RankDialog::RenderRankDialog() {
    RenderRankTypeSelectionContent();
    if (engine::Text* unit = rankUnitText.Get())
        unit->text = currentRankType == RankType::tier ? "段位" : "级";
    RenderRankItemContent();
}

GameObject* RankDialog::GetRankTypeSelection() {
    return TakeFree(rankTypeSelectionPool, rankTypeSelectionTemplate, rankTypeSelectionContent.Get());
}

GameObject* RankDialog::GetRankItemUI() {
    return TakeFree(rankItemPool, rankItemTemplate, rankItemContent.Get());
}

// Rebuilds the tabs by hiding the whole pool and taking one object per type, in the order level,
// tier, collection.
void RankDialog::RenderRankTypeSelectionContent() {
    for (auto& ref : rankTypeSelectionPool) UiNodes::SetActive(ref.Get(), false);
    engine::Ref<RankDialog> self(this);
    for (RankType type : {RankType::level, RankType::tier, RankType::collection}) {
        GameObject* tab = GetRankTypeSelection();
        if (!tab) return;
        tab->SetActive(true);
        // Moving each tab to the end as it is taken makes the display order follow the loop,
        // whatever order the pool had.
        tab->transform()->SetAsLastSibling();
        UiNodes::SetText(UiNodes::TextAt(tab, "Text"), EnumExtensions::GetDescription(type));
        UiNodes::SetActive(UiNodes::Object(tab, "Selected"), type == currentRankType);
        if (auto* button = tab->GetComponent<engine::Button>()) {
            // A reused tab still carries the listener from its last use; without the removal one
            // click would also select the earlier type.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([self, type] {
                if (RankDialog* dialog = self.Get()) dialog->OnClickRankTypeSelection(type);
            });
        }
    }
}

// Filters the list by the current type, sorts it and draws at most kShownRowLimit rows. The own
// row is then filled from the same sorted list, or from the local record if the player is not in
// it.
void RankDialog::RenderRankItemContent() {
    for (auto& ref : rankItemPool) UiNodes::SetActive(ref.Get(), false);
    CloudManager* cloud = CloudManager::Instance();
    std::vector<RankItem> rows;
    if (cloud)
        for (const RankItem& item : cloud->rankData.rankItemList)
            if (item.rankType == currentRankType) rows.push_back(item);
    // A stable sort keeps records that compare equal in the order of the held list. Places are
    // positions after sorting, so two equal records still get different places.
    std::stable_sort(rows.begin(), rows.end(), RankDataComparer());

    int shown = std::min<int>(static_cast<int>(rows.size()), kShownRowLimit);
    engine::RectTransform* content = rankItemContent.Get();
    for (int i = 0; i < shown; ++i) {
        GameObject* row = GetRankItemUI();
        if (!row) break;
        row->SetActive(true);
        if (content) row->transform()->SetParent(content->transform());
        row->transform()->SetAsLastSibling();
        RenderRankItemUI(row, rows[static_cast<size_t>(i)], i + 1);
    }

    GameObject* own = ownRankItemUI.Get();
    if (!own) return;
    // An empty user id (not logged in) is no one's: no listed row is taken for the player's own.
    const std::string ownId = cloud ? cloud->uuId : std::string();
    // Searches all rows, not just the drawn ones: a player at index 119 is not among the 99 listed
    // rows but gets place 120, shown as "99+".
    if (!ownId.empty())
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].uuId == ownId) {
                RenderRankItemUI(own, rows[i], static_cast<int>(i) + 1);
                return;
            }
    LocalStorage* local = LocalStorage::Instance();
    // The stand-alone row uses the locally saved name and record. With no local storage it falls
    // back to an empty name and 0. Its place, 999, is also shown as "99+".
    RankItem mine(currentRankType, local ? local->basicInformation.nickName : std::string(),
                  local ? local->GetRankRecord(currentRankType) : 0, ownId);
    RenderRankItemUI(own, mine, kAbsentPlace);
}

// Fills one row, either a listed one or the fixed own row. An exception is logged and ends only
// this row, so the rows after it are still drawn.
void RankDialog::RenderRankItemUI(GameObject* row, const RankItem& item, int place) {
    if (!row) return;
    try {
        CloudManager* cloud = CloudManager::Instance();
        LocalStorage* local = LocalStorage::Instance();
        // The empty check matters: when logged out both ids could be empty and would otherwise
        // match.
        bool isOwn = cloud && !cloud->uuId.empty() && item.uuId == cloud->uuId;
        // The player's own name comes from local storage, so a rename shows at once even while the
        // held list has the old name. Other names go through ShownServerText with a length limit.
        std::string nickName =
            isOwn && local ? local->basicInformation.nickName
                           : CloudManager::ShownServerText(item.nickName, CloudManager::kNickNameShownLimit);
        GameObject* index = UiNodes::Object(row, "RankIndex");
        GameObject* icon = UiNodes::Object(row, "RankIndexIcon");
        // Places 1 to 3 show a medal, taken from index 0 to 2, and every other place shows text.
        // Both objects are set in each branch because a pooled row may last have been used for the
        // other kind.
        if (place >= 1 && place <= 3) {
            UiNodes::SetActive(index, false);
            UiNodes::SetActive(icon, true);
            if (engine::Image* image = UiNodes::ImageAt(row, "RankIndexIcon"))
                rankIndexIcon[static_cast<size_t>(place - 1)].ApplyTo(*image);
        } else {
            UiNodes::SetActive(index, true);
            UiNodes::SetText(UiNodes::TextAt(row, "RankIndex"), PlaceText(place));
            UiNodes::SetActive(icon, false);
        }
        if (engine::Text* name = UiNodes::TextAt(row, "UserName")) {
            // Names come from other players: shown as typed.
            name->supportRichText = false;
            name->text = nickName;
        }
        // A tier record is a total score and is shown as its tier name; the other types show the
        // plain number.
        UiNodes::SetText(UiNodes::TextAt(row, "RankValue"), item.rankType == RankType::tier
                                                                ? TierName(item.rankValue)
                                                                : std::to_string(item.rankValue));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[RankDialog] RenderRankItemUI: ") + e.what());
    }
}

// A click on the selected tab changes nothing and skips the redraw.
void RankDialog::OnClickRankTypeSelection(RankType rankType) {
    if (rankType == currentRankType) return;
    currentRankType = rankType;
    RenderRankDialog();
}

// Opens the shared rename dialog with this dialog's texts and limit.
void RankDialog::OnClickRenameBtn() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    RenameDialogRequest request;
    request.title = "昵称";
    request.characterLimit = kNickNameLimit;
    request.tip = "仅用于排行榜显示";
    request.conformText = "确定";
    request.cancelText = "取消";
    // The rename dialog must not close itself on confirm, since a refused name has to stay
    // editable. ConfirmNickName closes it once the name passes.
    request.isAutoExit = false;
    engine::Ref<RankDialog> self(this);
    request.onConfirm = [self](const std::string& name) {
        if (RankDialog* dialog = self.Get()) dialog->ConfirmNickName(name);
    };
    ui->ShowRenameDialog(request);
}

bool RankDialog::ConfirmNickName(const std::string& name) {
    // Counts characters, not bytes: eight Chinese characters take 24 bytes in UTF-8 and still fit
    // the limit of 8.
    size_t count = engine::Utf8::CodePointCount(name);
    if (count < 1 || count > static_cast<size_t>(kNickNameLimit) || !StringSetting::CheckNickName(name)) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowUpTip("只能输入8个字内的汉字、字母、数字", 1.5f);
        return false;
    }
    if (UIManager* ui = UIManager::Instance()) ui->HideRenameDialog();
    LocalStorage* local = LocalStorage::Instance();
    if (!local) return false;
    local->basicInformation.nickName = name;
    local->SaveBasicInformation();
    // Redraws so that the player's own row shows the new name straight away.
    RenderRankDialog();
    return true;
}

void RankDialog::OnClickExitBtn() {
    if (UIManager* ui = UIManager::Instance()) ui->HideRankDialog();
}

// 99 gives "99" and 100 gives "99+". The absent place 999 takes the same path, so the own row
// needs no special case.
std::string RankDialog::PlaceText(int place) {
    return place >= 100 ? "99+" : std::to_string(place);
}

std::string RankDialog::TierName(int64_t totalScore) {
    int level = 0;
    int score = 0;
    // The score is clamped before it becomes an int, so a value such as 5000000000 ends at the
    // largest 32-bit number instead of wrapping to an unrelated tier.
    int tier = RankedTierData::GetTierByTotalScore(ServerNumbers::ClampToInt32(totalScore), level, score);
    return RankedTierData::GetTierName(tier, level);
}

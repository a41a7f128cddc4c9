/*
 * Lists the saved item mails as pooled rows and moves a claimed item into the warehouse. Each
 * render hides every row, then reuses hidden ones or clones the template, rewriting the row's
 * content and button for the mail it now shows. A claim checks the mail and the space, stores the
 * item, and only then removes the mail, saves and renders again.
 */
#include "UI/MailDialog/MailDialog.h"

#include "Inventory/GameDataStorage.h"
#include "Save/LocalStorage.h"
#include "Save/MailData.h"
#include "Services/PlayerPrompt.h"
#include "Tools/Util/TimeHelper.h"
#include "UI/MainCanvas/InventoryUiTexts.h"
#include "UI/Widget/LimitSizeItemUI.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

using engine::RectTransform;

void MailDialog::OnEnable() {
    if (!isTemplateHidden) HideAllTemplates();
}

void MailDialog::HideAllTemplates() {
    isTemplateHidden = true;
    if (engine::GameObject* t = mailItemUITemplate.Get()) t->SetActive(false);
}

void MailDialog::Init(std::function<void()> action) {
    exitAction = std::move(action);
}

engine::GameObject* MailDialog::GetMailItemUI() {
    // An inactive row counts as free, so RecycleAllMailItemUI must run before the first call of a
    // render; otherwise rows from the last render stay and new ones are cloned beside them.
    for (auto& ref : mailItemUIPool)
        if (engine::GameObject* row = ref.Get(); row && !row->activeSelf()) {
            row->SetActive(true);
            return row;
        }
    engine::GameObject* original = mailItemUITemplate.Get();
    RectTransform* parent = mailItemContent.Get();
    if (!original || !parent) return nullptr;
    engine::GameObject* row = gameObject()->scene()->Instantiate(*original, parent->transform());
    if (!row) return nullptr;
    row->SetActive(true);
    mailItemUIPool.emplace_back(row);
    return row;
}

void MailDialog::RecycleAllMailItemUI() {
    for (auto& ref : mailItemUIPool)
        if (engine::GameObject* row = ref.Get()) row->SetActive(false);
}

std::string MailDialog::EndTimeText(int64_t endTime, int64_t now) {
    // An end time below 1 marks a mail that does not expire.
    if (endTime < 1) return "有效期：永久";
    int64_t r = endTime - now;
    // Whole days, then the hours beyond them: with 51 hours left, d is 2 and h is 51 - 48 = 3,
    // giving "2天3小时后过期". Under one day the day part is dropped, and partial hours are cut off, so
    // 59 minutes reads as 0 hours.
    int64_t d = r / TimeHelper::DayMilliseconds;
    int64_t h = r / TimeHelper::HourMilliseconds - 24 * d;
    std::string text = r < TimeHelper::DayMilliseconds ? "" : std::to_string(d) + "天";
    return text + std::to_string(h) + "小时后过期";
}

void MailDialog::RenderMailDialog() {
    RecycleAllMailItemUI();
    auto* local = LocalStorage::Instance();
    if (!local) return;
    local->mailDataList.CheckMailData();
    int64_t now = TimeHelper::Get13bitTime();
    engine::Ref<MailDialog> self(this);
    for (const auto& mail : local->mailDataList.mailDataList) {
        if (!mail || mail->mailType != MailType::item) continue;
        engine::GameObject* row = GetMailItemUI();
        if (!row) break;
        // The pool hands out rows in its own order; moving each one to the end makes the display
        // follow the mail list.
        row->transform()->SetAsLastSibling();
        RectTransform* rect = RectTransform::Of(row);
        // The picture prefers the id of the carried item state, while the name below is looked up
        // by targetId.
        if (RectTransform* picture = rect->Find("LimitSizeItemUI"))
            if (auto* item = picture->GetComponent<LimitSizeItemUI>())
                item->Init(mail->itemEntityData ? mail->itemEntityData->itemId : mail->targetId);
        const ItemConfig* config = InventoryUiTexts::FindItem(mail->targetId);
        if (RectTransform* name = rect->Find("ItemName"))
            if (auto* text = name->GetComponent<engine::Text>())
                text->SetText(config ? config->itemName : "");
        if (RectTransform* end = rect->Find("EndTimeText"))
            if (auto* text = end->GetComponent<engine::Text>())
                text->SetText(EndTimeText(mail->endTime, now));
        if (RectTransform* get = rect->Find("GetBtn"))
            if (auto* button = get->GetComponent<engine::Button>()) {
                // A reused row still carries the listener of the mail it showed before; without
                // this, one press would claim both.
                button->onClick.RemoveAllListeners();
                // The captured shared pointer keeps the mail alive for the click, even if the list
                // has dropped it by then.
                std::shared_ptr<MailData> kept = mail;
                button->onClick.AddListener([self, kept] {
                    if (MailDialog* dialog = self.Get()) dialog->OnClickGetMailItemBtn(kept);
                });
            }
    }
    if (RectTransform* content = mailItemContent.Get())
        engine::UiLayout::ForceRebuildLayoutImmediate(*content);
}

void MailDialog::OnClickGetMailItemBtn(const std::shared_ptr<MailData>& mailData) {
    auto* local = LocalStorage::Instance();
    auto* storage = GameDataStorage::Instance();
    if (!mailData) {
        PlayerPrompt::Tip("邮件信息出错");
        RenderMailDialog();
        return;
    }
    if (mailData->mailType != MailType::item) {
        RenderMailDialog();
        return;
    }
    if (!InventoryUiTexts::FindItem(mailData->targetId)) {
        PlayerPrompt::Tip("物品信息出错");
        RenderMailDialog();
        return;
    }
    if (!local || !storage) return;
    if (!storage->IsCanGetItemToWarehouse({{mailData->targetId, 1}})) {
        PlayerPrompt::Tip("仓库剩余空间不足");
        return;
    }
    // Storing can still fail after the space check. The mail is removed only past this point, so a
    // failed claim leaves it in the list.
    if (!storage->GetItemToWarehouse(mailData->targetId, mailData->itemEntityData)) {
        PlayerPrompt::Tip("仓库剩余空间不足");
        return;
    }
    local->mailDataList.RemoveMailData(mailData);
    local->SaveMailDataList();
    local->SaveAllData();
    // Rendering comes last because it clears the row listeners, and mailData refers to the pointer
    // captured in one of them; do not read mailData after this.
    RenderMailDialog();
}

void MailDialog::OnClickExitBtn() {
    gameObject()->SetActive(false);
    if (exitAction) {
        // The action is moved out and the field cleared before the call, so it runs once per Init
        // and may itself set a new exit action.
        auto action = std::move(exitAction);
        exitAction = nullptr;
        action();
    }
}

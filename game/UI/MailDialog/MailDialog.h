// The mail list: each mailed item with its expiry, taken into the warehouse with its own state.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/UiBehaviour.h"

class MailData;

class MailDialog : public engine::ComponentOf<MailDialog, engine::UiBehaviour> {
  public:
    engine::Ref<engine::RectTransform> mailItemContent;
    std::function<void()> exitAction;
    engine::Ref<engine::GameObject> mailItemUITemplate;
    std::vector<engine::Ref<engine::GameObject>> mailItemUIPool;

    void Init(std::function<void()> exitAction);
    void RenderMailDialog();
    void OnClickGetMailItemBtn(const std::shared_ptr<MailData>& mailData);
    void OnClickExitBtn();
    void HideAllTemplates();
    engine::GameObject* GetMailItemUI();
    void RecycleAllMailItemUI();
    // "有效期：永久", or the days and hours left followed by "后过期".
    static std::string EndTimeText(int64_t endTime, int64_t now);

    void OnEnable() override;

  private:
    bool isTemplateHidden = false;
};

#include "UI/MainCanvas/UIManagerPlayerPrompt.h"

#include "UI/MainCanvas/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

void UIManagerPlayerPrompt::Awake() {
    engine::ServiceTable& table = gameObject()->scene()->GameServices();
    // A prompt put before the interface woke (a test's recorder) keeps the tips.
    if (!table.Find<PlayerPrompt>()) table.Put<PlayerPrompt>(this, this);
}

void UIManagerPlayerPrompt::OnDestroy() {
    gameObject()->scene()->GameServices().Remove<PlayerPrompt>(this);
}

void UIManagerPlayerPrompt::ShowUpTip(const std::string& text, float seconds) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowUpTip(text, seconds);
}

void UIManagerPlayerPrompt::ShowNotice(const std::string& title, const std::string& text) {
    if (UIManager* ui = UIManager::Instance())
        ui->ShowNoticeDialog(title, text, "确定", 918.0f, {});
    else
        engine::Log::Warning(title + "：" + text);
}

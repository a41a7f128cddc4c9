/*
 * Answers PlayerPrompt calls by passing them to UIManager, filling in the arguments that the
 * prompt interface leaves out. Awake takes the PlayerPrompt place in the scene's service table
 * only if it is free, and OnDestroy gives it up. UIManager is looked up on each call, so this
 * component may wake before it; until then tips and questions are dropped.
 */
#include "UI/MainCanvas/UIManagerPlayerPrompt.h"

#include <optional>
#include <utility>

#include "UI/MainCanvas/ButtonConfig.h"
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

// A notice without UIManager still leaves a trace: title and text go to the log as a warning. Tips
// have no such fallback.
void UIManagerPlayerPrompt::ShowNotice(const std::string& title, const std::string& text) {
    if (UIManager* ui = UIManager::Instance())
        ui->ShowNoticeDialog(title, text, "确定", nullptr, false, nullptr, 918.0f);
    else
        engine::Log::Warning(title + "：" + text);
}

void UIManagerPlayerPrompt::ShowPlainUpTip(const std::string& text, float seconds) {
    if (UIManager* ui = UIManager::Instance()) ui->ShowPlainUpTip(text, seconds);
}

// The width comes before the callback here but last in UIManager's call. The exit button is off,
// so no exit action is given.
void UIManagerPlayerPrompt::ShowNoticeDialog(const std::string& title, const std::string& text,
                                             const std::string& buttonText, float contentWidth,
                                             std::function<void()> onButton) {
    if (UIManager* ui = UIManager::Instance())
        ui->ShowNoticeDialog(title, text, buttonText, std::move(onButton), false, nullptr, contentWidth);
}

void UIManagerPlayerPrompt::ShowConfirmDialog(ConfirmRequest request) {
    UIManager* ui = UIManager::Instance();
    // Neither onConfirm nor onCancel runs in this case, so a caller cannot count on getting an
    // answer.
    if (!ui) return;
    ButtonConfig confirmLook;
    // Only the ad icon is set and the other fields of the look keep their defaults; the cancel
    // button gets no config at all.
    confirmLook.isShowWatchAdIcon = request.isConfirmShowWatchAdIcon;
    // The request was taken by value, so its strings and callbacks can be moved out; it must not
    // be read after this call.
    ui->ShowConfirmDialog(std::move(request.title), std::move(request.content),
                          std::move(request.confirmText), std::move(request.onConfirm),
                          std::move(request.cancelText), std::move(request.onCancel), false, nullptr, false,
                          "", nullptr, confirmLook, std::nullopt, std::nullopt);
}

void UIManagerPlayerPrompt::HideConfirmDialog() {
    if (UIManager* ui = UIManager::Instance()) ui->HideConfirmDialog();
}

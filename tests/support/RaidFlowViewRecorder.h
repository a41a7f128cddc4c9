// The interface as the raid flow sees it before the screens exist: every call is noted by name, the
// tips and the bullet bill by their text. Tests put it into the scene's table and read it back.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Raid/RaidFlowView.h"
#include "Services/PlayerPrompt.h"

// It takes the player prompts too, so a test gives it to the scene's table as PlayerPrompt.
class RaidFlowViewRecorder : public RaidFlowView, public PlayerPrompt {
  public:
    // The scene keeps one for a whole run, so the notes keep only the latest calls.
    static constexpr size_t historyLimit = 4096;

    std::vector<std::string> calls;
    std::vector<std::string> tips;
    std::vector<std::string> notices;
    std::string lastUsedBulletDialogContent;
    // The open video or notice dialog, as asked; a test presses its button through the Click calls.
    struct VideoDialogRequest {
        std::string title;
        std::string videoPath;
        std::string confirmText;
        float forceViewTime = 0.0f;
        std::function<void()> onConfirm;
    };
    struct NoticeDialogRequest {
        std::string title;
        std::string description;
        std::string conformText;
        float contentWidth = 0.0f;
        std::function<void()> onConfirm;
    };
    std::optional<VideoDialogRequest> videoDialog;
    std::vector<VideoDialogRequest> videoDialogHistory;
    std::optional<NoticeDialogRequest> noticeDialog;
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
    void PlayFirstHalfCutToAnimation(float) override { Note("PlayFirstHalfCutToAnimation"); }
    void PlaySecondHalfCutToAnimation(float) override { Note("PlaySecondHalfCutToAnimation"); }
    void ShowUpTip(const std::string& content, float) override {
        Note("ShowUpTip");
        if (tips.size() >= historyLimit) tips.erase(tips.begin(), tips.begin() + historyLimit / 2);
        tips.push_back(content);
    }
    void ShowNotice(const std::string&, const std::string& text) override {
        Note("ShowNotice");
        notices.push_back(text);
    }
    void ShowPlainUpTip(const std::string& content, float seconds) override {
        Note("ShowPlainUpTip");
        ShowUpTip(content, seconds);
    }
    // The fight's notice with its one button: kept like the raid's own, pressed through the Click calls.
    void ShowNoticeDialog(const std::string& title, const std::string& text, const std::string& buttonText,
                          float contentWidth, std::function<void()> onButton) override {
        ShowNoticeDialog(title, text, buttonText, std::move(onButton), contentWidth);
    }
    // The open question, as asked; a test answers it through its callbacks.
    std::optional<ConfirmRequest> confirmDialog;
    void ShowConfirmDialog(ConfirmRequest request) override {
        Note("ShowConfirmDialog");
        confirmDialog = std::move(request);
    }
    void HideConfirmDialog() override {
        Note("HideConfirmDialog");
        confirmDialog.reset();
    }
    void ShowUsedBulletDialog(const std::string& content, int totalPrice) override {
        Note("ShowUsedBulletDialog");
        lastUsedBulletDialogContent = content;
        lastUsedBulletDialogTotalPrice = totalPrice;
    }

    void ShowVideoDialog(const std::string& titleStr, const std::string& videoPath,
                         const std::string& confirmStr, std::function<void()> onConfirm,
                         float forceViewTime) override {
        Note("ShowVideoDialog");
        videoDialog =
            VideoDialogRequest{titleStr, videoPath, confirmStr, forceViewTime, std::move(onConfirm)};
        videoDialogHistory.push_back(*videoDialog);
        videoDialogHistory.back().onConfirm = nullptr;
    }
    void HideVideoDialog() override {
        Note("HideVideoDialog");
        videoDialog.reset();
    }
    void ShowNoticeDialog(const std::string& title, const std::string& description,
                          const std::string& conformText, std::function<void()> onConfirm,
                          float contentWidth) override {
        Note("ShowNoticeDialog");
        noticeDialog =
            NoticeDialogRequest{title, description, conformText, contentWidth, std::move(onConfirm)};
    }
    // Presses the open dialog's button the way the dialog does: it closes first, then acts once. The
    // video dialog's button does nothing while its lock runs (`lockLeft` seconds still to wait).
    bool ClickVideoConfirmBtn(float lockLeft = 0.0f) {
        if (!videoDialog || lockLeft > 0.0f) return false;
        auto action = std::move(videoDialog->onConfirm);
        videoDialog.reset();
        if (action) action();
        return true;
    }
    bool ClickNoticeConfirmBtn() {
        if (!noticeDialog) return false;
        auto action = std::move(noticeDialog->onConfirm);
        noticeDialog.reset();
        if (action) action();
        return true;
    }

    void Note(const char* call) {
        if (calls.size() >= historyLimit) calls.erase(calls.begin(), calls.begin() + historyLimit / 2);
        calls.emplace_back(call);
    }

    int Count(const std::string& call) const {
        int count = 0;
        for (const auto& c : calls)
            if (c == call) ++count;
        return count;
    }
};

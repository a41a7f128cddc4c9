// What the raid flow asks of the interface (the main canvas and the dialog service): panels, dialogs and
// wipes. The interface sits above the raid flow and answers it in the scene's service table; what the
// raid only tells (armour, bullets, throwables) goes out as RaidEvents.
#pragma once

#include <functional>
#include <string>

class RaidFlowView {
  public:
    virtual ~RaidFlowView() = default;

    // Main canvas: panels.
    virtual void ShowLoginPanel() = 0;
    virtual void HideLoginPanel() = 0;
    virtual void ShowMainMenuPanel() = 0;
    virtual void HideMainMenuPanel() = 0;
    virtual void HideAllBattlePanel() = 0;
    virtual void ShowSettlementPanel() = 0;
    virtual void ShowAllSecretSecurityUI() = 0;
    virtual void HideAllSecretSecurityUI() = 0;
    virtual void HideAllSecretSecurityPanel() = 0;
    virtual void RenderBackpackPanel() = 0;

    // Main canvas: in-raid buttons.
    virtual void ShowAllBattleUI() = 0;
    virtual void HideAllBattleUI() = 0;
    virtual void HideBackpackAndMapBtn() = 0;

    // Dialogs and the screen wipe (tips go through PlayerPrompt).
    virtual void PlayFirstHalfCutToAnimation(float duration) = 0;
    virtual void PlaySecondHalfCutToAnimation(float duration) = 0;
    virtual void ShowUsedBulletDialog(const std::string& content, int totalPrice) = 0;

    // UIManager: the tutorial's video dialog (its confirm button locked for `forceViewTime` seconds of
    // game time; pressing it hides the dialog, then runs `onConfirm` once) and the notice dialog.
    virtual void ShowVideoDialog(const std::string& titleStr, const std::string& videoPath,
                                 const std::string& confirmStr, std::function<void()> onConfirm,
                                 float forceViewTime) = 0;
    virtual void HideVideoDialog() = 0;
    virtual void ShowNoticeDialog(const std::string& title, const std::string& description,
                                  const std::string& conformText, std::function<void()> onConfirm,
                                  float contentWidth) = 0;
};

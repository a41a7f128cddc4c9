// The UI service: floating tips in three slots on a real-time clock, screen wipes, the loading view,
// the tutorial hand guides, the bill of bullets, and the hosting of every dialog (built from its
// template on first show, brought in front, the item-info dialog placed next to its item).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Tools/Frame/SceneSingleton.h"
#include "Tools/Structure/PitSite.h"
#include "UI/MainCanvas/ButtonConfig.h"
#include "UI/MainCanvas/UiPicture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class MailDialog;
class RenameDialog;
struct ItemInfoDialogRequest;
struct RenameDialogRequest;

class UIManager : public engine::ComponentOf<UIManager, SceneSingleton<UIManager>> {
  public:
    // Template paths of the dialogs and the tip.
    static constexpr const char* kUpTipTemplate = "Prefabs/UI/UpTip";
    static constexpr const char* kNoticeDialogTemplate = "Prefabs/UI/NoticeDialog";
    static constexpr const char* kConfirmDialogTemplate = "Prefabs/UI/ConfirmDialog";
    static constexpr const char* kItemInfoDialogTemplate = "Prefabs/UI/ItemInfoDialog";
    static constexpr const char* kVideoDialogTemplate = "Prefabs/UI/VideoDialog";
    static constexpr float kCutToOut = 4000.0f;

    // One tip on screen, for the state dump and tests.
    struct UpTipView {
        std::string content;
        int slot = -1;
        engine::Vector2 position;
    };

    // Set on the scene object.
    engine::Ref<engine::RectTransform> mainCanvas;
    engine::Ref<engine::RectTransform> activeCanvas;
    PitSite upTipPitSite{3};
    std::string upTipTemplate = kUpTipTemplate;
    std::vector<engine::Ref<engine::GameObject>> upTipPool;
    engine::Ref<engine::Canvas> upTipCanvas;
    engine::Ref<engine::RectTransform> cutToRect;
    engine::RoutineHandle cutToAnimationRoutine;
    engine::RoutineHandle firstHalfCutToAnimationRoutine;
    engine::RoutineHandle secondHalfCutToAnimationRoutine;
    engine::Ref<engine::GameObject> loadingView;
    engine::Ref<engine::RectTransform> tutorView;
    engine::Ref<engine::RectTransform> handRect;
    engine::Ref<engine::RectTransform> clickEffectRect;
    engine::Ref<engine::RectTransform> clickEffectBackgroundRect;
    engine::RoutineHandle clickEffectRoutine;
    engine::RoutineHandle dragEffectRoutine;
    std::function<void()> onClickClickEffect;
    std::function<void()> onClickClickEffectBackground;
    bool isForceClick = true;
    UiPicture hoverHandSprite;
    UiPicture clickHandSprite;
    engine::Ref<engine::GameObject> descriptionDialog;
    engine::Ref<engine::GameObject> noticeDialog;
    std::string noticeDialogTemplate = kNoticeDialogTemplate;
    engine::Ref<engine::GameObject> confirmDialog;
    std::string confirmDialogTemplate = kConfirmDialogTemplate;
    engine::Ref<engine::GameObject> itemInfoDialog;
    std::string itemInfoDialogTemplate = kItemInfoDialogTemplate;
    engine::Ref<engine::GameObject> videoDialog;
    std::string videoDialogTemplate = kVideoDialogTemplate;
    engine::Ref<engine::GameObject> settingDialog;
    engine::Ref<engine::GameObject> rankDialog;
    engine::Ref<engine::GameObject> usedBulletDialog;
    // The root screen's own dialogs, built with it.
    engine::Ref<RenameDialog> renameDialog;
    engine::Ref<MailDialog> mailDialog;

    void Awake() override;
    void Start() override;

    void ShowUpTip(std::string_view content, float timeToShow);
    // A tip whose text came from outside (the server): shown as typed, tags included.
    void ShowPlainUpTip(std::string_view content, float timeToShow);
    void PlayCutToAnimation(float duration);
    void PlayFirstHalfCutToAnimation(float duration);
    void PlaySecondHalfCutToAnimation(float duration);
    void StopAllCutToAnimation();
    void ShowLoadingView();
    void HideLoadingView();

    void ShowClickEffect(engine::RectTransform* targetRect, engine::Vector2 offset,
                         std::function<void()> onClick, std::function<void()> onClickBackground,
                         bool isForceClickValue);
    void StartClickEffect();
    void StopClickEffect();
    void OnClickClickEffect();
    void OnClickClickEffectBackground();
    // Screen points.
    void ShowDragEffect(engine::Vector2 startPos, engine::Vector2 targetPos);
    void StartDragEffect(engine::Vector2 startPos, engine::Vector2 targetPos);
    void StopDragEffect();

    void ShowNoticeDialog(std::string title, std::string description, std::string conformText,
                          std::function<void()> onConfirm, bool isShowExitBtn, std::function<void()> onExit,
                          float contentWidth);
    void ShowConfirmDialog(std::string title, std::string description, std::string conformText,
                           std::function<void()> onComfirm, std::string cancelText,
                           std::function<void()> onCancel, bool isShowExitBtn, std::function<void()> onExit,
                           bool isShowAdBtn, std::string adText, std::function<void()> onClickAdBtn,
                           std::optional<ButtonConfig> confirmButtonConfig,
                           std::optional<ButtonConfig> cancelButtonConfig,
                           std::optional<ButtonConfig> adButtonConfig);
    void HideConfirmDialog();
    // targetRect may be nullptr: the dialog keeps its place and is only clamped sideways.
    void ShowItemInfoDialog(engine::RectTransform* targetRect, float offsetY, std::string itemName,
                            std::string description, bool isShowPrice, int price, bool isShowRepairBtn,
                            int repairPrice, std::function<void()> repairAction, bool isTitleWrap);
    // What a tile or a worn plate asks the dialog to show.
    void ShowItemInfoDialog(const ItemInfoDialogRequest& request);
    void ShowRenameDialog(const RenameDialogRequest& request);
    void HideRenameDialog();
    void ShowMailDialog(std::function<void()> exitAction);
    void ShowVideoDialog(std::string titleStr, std::string videoPath, std::string confirmStr,
                         std::function<void()> onConfirm, float forceViewTime);
    void HideVideoDialog();
    void ShowSettingDialog();
    void HideSettingDialog();
    void ShowRankDialog();
    void HideRankDialog();
    void ShowUsedBulletDialog(std::string content, int totalPrice);
    void OnClickFullPriceButton();
    void OnClickHalfPriceButton();
    void HideDescriptionDialog();

    // Positions in canvas units of mainCanvas (origin bottom left, y up): the point the arrow points at.
    void AdjustDialogAndArrow(engine::RectTransform* dialog, engine::RectTransform* arrow,
                              engine::Vector2 targetPos, float offsetY);
    void AdjustRectPosition(engine::RectTransform* targetRect, bool horzional, float offsetX, bool vertrical,
                            float offsetY);

    // The tips sliding, holding or rising now, oldest first.
    std::vector<UpTipView> TipsOnScreen() const;
    // Names of the hosted dialogs now shown.
    std::vector<std::string> OpenDialogs() const;
    // A point of a rectangle (its pivot) in canvas units of mainCanvas.
    engine::Vector2 CanvasPointOf(const engine::RectTransform& rect) const;

  private:
    struct UpTip {
        int slot = -1;
        engine::Ref<engine::GameObject> tip;
        std::string content;
    };

    engine::Routine AddUpTip(std::string content, float timeToShow, bool isRich);
    engine::GameObject* GetUpTip();
    void RecycleUpTip(engine::GameObject* tip);
    engine::Routine CutToAnimation(int kind, float duration);
    engine::Routine RotateLoadingIcon();
    engine::Routine ClickEffectLoop();
    engine::Routine DragEffectLoop(engine::Vector2 startPos, engine::Vector2 targetPos);
    engine::Routine WaitThenAdjustRectPosition(engine::Ref<engine::RectTransform> targetRect, bool horzional,
                                               float offsetX, bool vertrical, float offsetY);
    engine::GameObject* ShowHostedDialog(engine::Ref<engine::GameObject>& instance,
                                         const std::string& templatePath);
    void SetHandPicture(const UiPicture& picture);
    void SetCanvasPoint(engine::RectTransform& rect, engine::Vector2 canvasPoint) const;

    std::vector<std::shared_ptr<UpTip>> runningTips;
    bool isSettingPausedGame = false;
};

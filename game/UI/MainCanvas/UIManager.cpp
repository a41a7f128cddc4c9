// UI service. Tips and wipes count their own clocks in fixed steps and wait on real time, so they play
// through a pause; the hand guides wait on game time.
#include "UI/MainCanvas/UIManager.h"

#include <algorithm>
#include <cmath>

#include "Online/AdManager.h"
#include "Raid/GameManager.h"
#include "UI/ConfirmDialog/ConfirmDialog.h"
#include "UI/ItemInfoDialog/ItemInfoDialog.h"
#include "UI/ItemInfoDialog/ItemInfoDialogRequest.h"
#include "UI/MailDialog/MailDialog.h"
#include "UI/MainCanvas/UiNodes.h"
#include "UI/NoticeDialog/NoticeDialog.h"
#include "UI/RankDialog/RankDialog.h"
#include "UI/RenameDialog/RenameDialog.h"
#include "UI/RenameDialog/RenameDialogRequest.h"
#include "UI/SettingDialog/SettingDialog.h"
#include "UI/VideoDialog/VideoDialog.h"
#include "UI/Widget/HideOnClickOutsize.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

using engine::GameObject;
using engine::RectTransform;
using engine::Vector2;

namespace {

constexpr float kTipStep = 0.01f;
constexpr float kTipSlideTime = 0.5f;
constexpr float kTipExitTime = 0.3f;
constexpr float kCutToStep = 0.02f;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

enum CutToKind { kFull = 0, kFirstHalf = 1, kSecondHalf = 2 };

}  // namespace

void UIManager::Awake() {
    if (GameObject* clickRing = clickEffectRect ? clickEffectRect->gameObject() : nullptr)
        if (auto* b = clickRing->GetComponent<engine::Button>())
            b->onClick.AddListener([this] { OnClickClickEffect(); });
    if (GameObject* shade = clickEffectBackgroundRect ? clickEffectBackgroundRect->gameObject() : nullptr)
        if (auto* b = shade->GetComponent<engine::Button>())
            b->onClick.AddListener([this] { OnClickClickEffectBackground(); });
    if (GameObject* bill = usedBulletDialog.Get()) {
        if (auto* b = UiNodes::Object(bill, "Dialog/FullPriceBtn"))
            if (auto* button = b->GetComponent<engine::Button>())
                button->onClick.AddListener([this] { OnClickFullPriceButton(); });
        if (auto* b = UiNodes::Object(bill, "Dialog/HalfPriceBtn"))
            if (auto* button = b->GetComponent<engine::Button>())
                button->onClick.AddListener([this] { OnClickHalfPriceButton(); });
    }
}

void UIManager::Start() {
    // The frame loop already runs at 60 frames per second without vertical sync.
}

// ---- Floating tips ----

void UIManager::ShowUpTip(std::string_view content, float timeToShow) {
    StartRoutine(AddUpTip(std::string(content), timeToShow, true));
}

void UIManager::ShowPlainUpTip(std::string_view content, float timeToShow) {
    StartRoutine(AddUpTip(std::string(content), timeToShow, false));
}

engine::Routine UIManager::AddUpTip(std::string content, float timeToShow, bool isRich) {
    auto state = std::make_shared<UpTip>();
    state->content = content;
    co_await engine::WaitRealSeconds(kTipStep);
    state->slot = upTipPitSite.OccupyAvailablePit();
    while (state->slot < 0) {
        co_await engine::WaitRealSeconds(kTipStep);
        state->slot = upTipPitSite.OccupyAvailablePit();
    }
    GameObject* tip = GetUpTip();
    if (!tip) {
        upTipPitSite.ReleasePit(state->slot);
        co_return;
    }
    state->tip = tip;
    runningTips.push_back(state);
    tip->SetActive(true);
    float w = 0.0f, h = 0.0f;
    if (engine::Text* text = UiNodes::FirstText(tip)) {
        // Set on every use: a pooled tip may have shown a server text before.
        text->supportRichText = isRich;
        text->text = content;
        RectTransform* r = text->rectTransform();
        w = text->preferredWidth();
        r->SetSize({w, r->Size().y});
        h = text->preferredHeight();
        r->SetSize({w, h});
        // The tip's own panel frames its text.
        if (text->gameObject() != tip) RectTransform::Of(tip)->SetSize({w + 90.0f, h + 36.0f});
    }
    Vector2 canvasSize = upTipCanvas ? upTipCanvas->CanvasSize() : Vector2{2880.0f, 1440.0f};
    float startX = -canvasSize.x / 2.0f - w / 2.0f;
    float rowY = 0.35f * canvasSize.y + (h + 25.0f) * static_cast<float>(state->slot - 1);
    RectTransform* rect = RectTransform::Of(tip);

    float t = 0.0f;
    while (t < kTipSlideTime) {
        if (!state->tip) break;
        rect->anchoredPosition = {startX * (1.0f - Clamp01(t / kTipSlideTime)), rowY};
        t += kTipStep;
        co_await engine::WaitRealSeconds(kTipStep);
    }
    if (state->tip) rect->anchoredPosition = {0.0f, rowY};

    t = 0.0f;
    while (t < timeToShow) {
        t += kTipStep;
        co_await engine::WaitRealSeconds(kTipStep);
    }

    upTipPitSite.ReleasePit(state->slot);
    float endY = canvasSize.y / 2.0f;
    t = 0.0f;
    while (t < kTipExitTime) {
        if (state->tip) rect->anchoredPosition = {0.0f, rowY + (endY - rowY) * Clamp01(t / kTipExitTime)};
        t += kTipStep;
        co_await engine::WaitRealSeconds(kTipStep);
    }
    std::erase(runningTips, state);
    if (GameObject* done = state->tip.Get()) RecycleUpTip(done);
}

GameObject* UIManager::GetUpTip() {
    for (auto it = upTipPool.rbegin(); it != upTipPool.rend(); ++it)
        if (GameObject* o = it->Get(); o && !o->activeSelf()) return o;
    engine::Canvas* canvas = upTipCanvas.Get();
    engine::Scene* scene = engine::Scene::Current();
    if (!canvas || !scene) return nullptr;
    GameObject* tip = scene->Instantiate(upTipTemplate, canvas->Root().gameObject()->transform());
    if (tip) upTipPool.emplace_back(tip);
    return tip;
}

void UIManager::RecycleUpTip(GameObject* tip) {
    tip->SetActive(false);
    if (engine::Canvas* canvas = upTipCanvas.Get())
        if (RectTransform* r = RectTransform::Of(tip)) r->SetParent(&canvas->Root());
}

std::vector<UIManager::UpTipView> UIManager::TipsOnScreen() const {
    std::vector<UpTipView> views;
    for (auto& s : runningTips) {
        GameObject* o = s->tip.Get();
        if (!o || !o->activeInHierarchy()) continue;
        views.push_back({s->content, s->slot, RectTransform::Of(o)->anchoredPosition});
    }
    return views;
}

// ---- Screen wipes ----

void UIManager::PlayCutToAnimation(float duration) {
    StopAllCutToAnimation();
    cutToAnimationRoutine = StartRoutine(CutToAnimation(kFull, duration));
}

void UIManager::PlayFirstHalfCutToAnimation(float duration) {
    StopAllCutToAnimation();
    firstHalfCutToAnimationRoutine = StartRoutine(CutToAnimation(kFirstHalf, duration));
}

void UIManager::PlaySecondHalfCutToAnimation(float duration) {
    StopAllCutToAnimation();
    secondHalfCutToAnimationRoutine = StartRoutine(CutToAnimation(kSecondHalf, duration));
}

void UIManager::StopAllCutToAnimation() {
    StopRoutine(cutToAnimationRoutine);
    StopRoutine(firstHalfCutToAnimationRoutine);
    StopRoutine(secondHalfCutToAnimationRoutine);
}

engine::Routine UIManager::CutToAnimation(int kind, float duration) {
    RectTransform* panel = cutToRect.Get();
    if (!panel) co_return;
    UiNodes::SetAsLastSibling(panel->gameObject());
    float start = kind == kSecondHalf ? panel->anchoredPosition.x : -kCutToOut;
    float end = kind == kFirstHalf ? 0.0f : kCutToOut;
    float clock = 0.0f;
    while (clock < duration) {
        co_await engine::WaitRealSeconds(kCutToStep);
        clock += kCutToStep;
        if (RectTransform* p = cutToRect.Get())
            p->anchoredPosition = {start + (end - start) * Clamp01(clock / duration), 0.0f};
    }
}

// ---- Loading view ----

void UIManager::ShowLoadingView() {
    GameObject* view = loadingView.Get();
    if (!view) return;
    view->SetActive(true);
    UiNodes::SetAsLastSibling(view);
    StartRoutine(RotateLoadingIcon());
}

void UIManager::HideLoadingView() {
    UiNodes::SetActive(loadingView.Get(), false);
}

engine::Routine UIManager::RotateLoadingIcon() {
    while (GameObject* view = loadingView.Get()) {
        if (!view->activeInHierarchy()) co_return;
        if (RectTransform* icon = UiNodes::Rect(view, "LoadingIcon")) icon->rotation -= 2.0f;
        co_await engine::NextFrame();
    }
}

// ---- Hand guides ----

void UIManager::SetHandPicture(const UiPicture& picture) {
    if (RectTransform* hand = handRect.Get())
        if (auto* image = hand->gameObject()->GetComponent<engine::Image>()) picture.ApplyTo(*image);
}

void UIManager::ShowClickEffect(RectTransform* targetRect, Vector2 offset, std::function<void()> onClick,
                                std::function<void()> onClickBackground, bool isForceClickValue) {
    onClickClickEffect = std::move(onClick);
    onClickClickEffectBackground = std::move(onClickBackground);
    isForceClick = isForceClickValue;
    if (RectTransform* ring = clickEffectRect.Get())
        if (auto* image = ring->gameObject()->GetComponent<engine::Image>())
            image->raycastTarget = isForceClick;
    if (RectTransform* view = tutorView.Get()) UiNodes::SetAsLastSibling(view->gameObject());
    if (targetRect) {
        // Offsets are canvas units.
        float scale = targetRect->GetCanvas() ? targetRect->GetCanvas()->scaleFactor() : 1.0f;
        Vector2 at = targetRect->Position() + Vector2{offset.x * scale, -offset.y * scale};
        if (RectTransform* hand = handRect.Get()) hand->SetPosition(at);
        if (RectTransform* ring = clickEffectRect.Get()) ring->SetPosition(at);
    }
    StartClickEffect();
}

void UIManager::StartClickEffect() {
    StopClickEffect();
    if (RectTransform* shade = clickEffectBackgroundRect.Get()) shade->gameObject()->SetActive(isForceClick);
    clickEffectRoutine = StartRoutine(ClickEffectLoop());
}

void UIManager::StopClickEffect() {
    StopRoutine(clickEffectRoutine);
    clickEffectRoutine = {};
    for (RectTransform* r : {clickEffectRect.Get(), clickEffectBackgroundRect.Get(), handRect.Get()})
        if (r) r->gameObject()->SetActive(false);
}

engine::Routine UIManager::ClickEffectLoop() {
    auto ring = [this](bool isShown) {
        if (RectTransform* r = clickEffectRect.Get()) r->gameObject()->SetActive(isShown);
    };
    if (RectTransform* hand = handRect.Get()) hand->gameObject()->SetActive(true);
    SetHandPicture(hoverHandSprite);
    ring(false);
    co_await engine::WaitSeconds(0.2f);
    while (true) {
        SetHandPicture(clickHandSprite);
        ring(true);
        co_await engine::WaitSeconds(0.2f);
        SetHandPicture(hoverHandSprite);
        co_await engine::WaitSeconds(0.2f);
        SetHandPicture(clickHandSprite);
        co_await engine::WaitSeconds(0.6f);
        SetHandPicture(hoverHandSprite);
        ring(false);
        co_await engine::WaitSeconds(0.2f);
    }
}

void UIManager::OnClickClickEffect() {
    StopClickEffect();
    auto action = std::move(onClickClickEffect);
    onClickClickEffect = nullptr;
    onClickClickEffectBackground = nullptr;
    if (action) action();
}

void UIManager::OnClickClickEffectBackground() {
    if (onClickClickEffectBackground) {
        auto action = onClickClickEffectBackground;
        action();
    }
}

void UIManager::ShowDragEffect(Vector2 startPos, Vector2 targetPos) {
    StartDragEffect(startPos, targetPos);
}

void UIManager::StartDragEffect(Vector2 startPos, Vector2 targetPos) {
    StopDragEffect();
    dragEffectRoutine = StartRoutine(DragEffectLoop(startPos, targetPos));
}

void UIManager::StopDragEffect() {
    StopRoutine(dragEffectRoutine);
    if (RectTransform* hand = handRect.Get()) hand->gameObject()->SetActive(false);
}

engine::Routine UIManager::DragEffectLoop(Vector2 startPos, Vector2 targetPos) {
    while (true) {
        RectTransform* hand = handRect.Get();
        if (!hand) co_return;
        hand->gameObject()->SetActive(true);
        hand->SetPosition(startPos);
        SetHandPicture(hoverHandSprite);
        co_await engine::WaitSeconds(0.5f);
        SetHandPicture(clickHandSprite);
        co_await engine::WaitSeconds(0.2f);
        float t = 0.0f;
        while (t < 0.5f) {
            co_await engine::NextFrame();
            t = std::min(0.5f, t + engine::Time::deltaTime());
            if (RectTransform* h = handRect.Get())
                h->SetPosition(startPos + (targetPos - startPos) * (t / 0.5f));
        }
        co_await engine::WaitSeconds(0.2f);
        SetHandPicture(hoverHandSprite);
        co_await engine::WaitSeconds(0.5f);
    }
}

// ---- Hosted dialogs ----

GameObject* UIManager::ShowHostedDialog(engine::Ref<GameObject>& instance, const std::string& templatePath) {
    if (!instance) {
        engine::Scene* scene = engine::Scene::Current();
        RectTransform* parent = activeCanvas.Get();
        if (!scene || !parent) return nullptr;
        GameObject* made = scene->Instantiate(templatePath, parent->gameObject()->transform());
        if (!made) return nullptr;
        instance = made;
    }
    GameObject* dialog = instance.Get();
    dialog->SetActive(true);
    if (RectTransform* r = RectTransform::Of(dialog); r && activeCanvas && r->parent() != activeCanvas.Get())
        r->SetParent(activeCanvas.Get());
    UiNodes::SetAsLastSibling(dialog);
    return dialog;
}

void UIManager::ShowNoticeDialog(std::string title, std::string description, std::string conformText,
                                 std::function<void()> onConfirm, bool isShowExitBtn,
                                 std::function<void()> onExit, float contentWidth) {
    GameObject* dialog = ShowHostedDialog(noticeDialog, noticeDialogTemplate);
    if (!dialog) return;
    if (auto* notice = dialog->GetComponent<NoticeDialog>())
        notice->InitNotice(std::move(title), std::move(description), std::move(conformText),
                           std::move(onConfirm), isShowExitBtn, std::move(onExit), contentWidth);
}

void UIManager::ShowConfirmDialog(std::string title, std::string description, std::string conformText,
                                  std::function<void()> onComfirm, std::string cancelText,
                                  std::function<void()> onCancel, bool isShowExitBtn,
                                  std::function<void()> onExit, bool isShowAdBtn, std::string adText,
                                  std::function<void()> onClickAdBtn,
                                  std::optional<ButtonConfig> confirmButtonConfig,
                                  std::optional<ButtonConfig> cancelButtonConfig,
                                  std::optional<ButtonConfig> adButtonConfig) {
    GameObject* dialog = ShowHostedDialog(confirmDialog, confirmDialogTemplate);
    if (!dialog) return;
    if (auto* confirm = dialog->GetComponent<ConfirmDialog>())
        confirm->InitConfirm(std::move(title), std::move(description), std::move(conformText),
                             std::move(onComfirm), std::move(cancelText), std::move(onCancel), isShowExitBtn,
                             std::move(onExit), isShowAdBtn, std::move(adText), std::move(onClickAdBtn),
                             confirmButtonConfig, cancelButtonConfig, adButtonConfig);
}

void UIManager::HideConfirmDialog() {
    UiNodes::SetActive(confirmDialog.Get(), false);
}

void UIManager::ShowItemInfoDialog(RectTransform* targetRect, float offsetY, std::string itemName,
                                   std::string description, bool isShowPrice, int price, bool isShowRepairBtn,
                                   int repairPrice, std::function<void()> repairAction, bool isTitleWrap) {
    GameObject* dialog = ShowHostedDialog(itemInfoDialog, itemInfoDialogTemplate);
    if (!dialog) return;
    RectTransform* root = RectTransform::Of(dialog);
    RectTransform* body = root->GetChild(0);
    RectTransform* arrow = root->GetChild(1);
    if (body) body->gameObject()->SetActive(true);
    if (arrow) arrow->gameObject()->SetActive(true);
    // Moved to another item while open: the press that moved it must not close it.
    if (auto* hide = dialog->GetComponent<HideOnClickOutsize>()) hide->Shown();
    if (auto* info = dialog->GetComponent<ItemInfoDialog>())
        info->RenderItemInfoDialog(std::move(itemName), std::move(description), isShowPrice, price,
                                   isShowRepairBtn, repairPrice, std::move(repairAction), isTitleWrap);
    if (targetRect && body && arrow) AdjustDialogAndArrow(body, arrow, CanvasPointOf(*targetRect), offsetY);
    StartRoutine(WaitThenAdjustRectPosition(body, true, 50.0f, false, 0.0f));
}

void UIManager::ShowItemInfoDialog(const ItemInfoDialogRequest& request) {
    ShowItemInfoDialog(request.target.Get(), request.offsetY, request.title, request.text,
                       request.isShowPrice, request.price, request.isShowRepairBtn, request.repairPrice,
                       request.onRepair, request.isTitleWrap);
}

void UIManager::ShowRenameDialog(const RenameDialogRequest& request) {
    RenameDialog* dialog = renameDialog.Get();
    if (!dialog) return;
    dialog->gameObject()->SetActive(true);
    dialog->rectTransform()->transform()->SetAsLastSibling();
    dialog->InitRenameDialog(request);
}

void UIManager::HideRenameDialog() {
    if (RenameDialog* dialog = renameDialog.Get()) dialog->gameObject()->SetActive(false);
}

void UIManager::ShowMailDialog(std::function<void()> exitAction) {
    MailDialog* dialog = mailDialog.Get();
    if (!dialog) return;
    dialog->gameObject()->SetActive(true);
    dialog->rectTransform()->transform()->SetAsLastSibling();
    dialog->Init(std::move(exitAction));
    dialog->RenderMailDialog();
}

engine::Vector2 UIManager::CanvasPointOf(const RectTransform& rect) const {
    // Screen pixels to canvas units of the main canvas: the placement compares the point with canvas
    // sizes, which only holds in the canvas' own units on every screen size.
    engine::Canvas* canvas = mainCanvas ? mainCanvas->GetCanvas() : nullptr;
    if (!canvas) return rect.Position();
    return canvas->CanvasToScreen().Inverse().Apply(rect.Position());
}

void UIManager::SetCanvasPoint(RectTransform& rect, Vector2 canvasPoint) const {
    engine::Canvas* canvas = mainCanvas ? mainCanvas->GetCanvas() : nullptr;
    rect.SetPosition(canvas ? canvas->CanvasToScreen().Apply(canvasPoint) : canvasPoint);
}

void UIManager::AdjustDialogAndArrow(RectTransform* dialog, RectTransform* arrow, Vector2 targetPos,
                                     float offsetY) {
    if (!dialog || !arrow || !mainCanvas) return;
    float canvasHeight = mainCanvas->Size().y;
    float a = arrow->Size().y;
    float d = dialog->Size().y;
    float y = 0.0f;
    if (targetPos.y > canvasHeight / 2.0f && targetPos.y + d + offsetY + a > canvasHeight) {
        dialog->pivot.y = 1.0f;
        UiNodes::SetVerticalScaleSign(arrow, -1.0f);
        y = targetPos.y - (a + offsetY);
    } else {
        dialog->pivot.y = 0.0f;
        UiNodes::SetVerticalScaleSign(arrow, 1.0f);
        y = targetPos.y + (a + offsetY);
    }
    SetCanvasPoint(*dialog, {targetPos.x, y});
    SetCanvasPoint(*arrow, {targetPos.x, y});
}

void UIManager::AdjustRectPosition(RectTransform* targetRect, bool horzional, float offsetX, bool vertrical,
                                   float offsetY) {
    if (!targetRect || !mainCanvas) return;
    Vector2 room = mainCanvas->Size();
    Vector2 size = targetRect->Size();
    Vector2 p = targetRect->anchoredPosition;
    if (horzional) {
        if (p.x - size.x / 2.0f < offsetX - room.x / 2.0f) p.x = offsetX - room.x / 2.0f + size.x / 2.0f;
        if (p.x + size.x / 2.0f > room.x / 2.0f - offsetX) p.x = room.x / 2.0f - offsetX - size.x / 2.0f;
    }
    if (vertrical) {
        if (p.y - size.y / 2.0f < offsetY - room.y / 2.0f) p.y = offsetY - room.y / 2.0f + size.y / 2.0f;
        if (p.y + size.y / 2.0f > room.y / 2.0f - offsetY) p.y = room.y / 2.0f - offsetY - size.y / 2.0f;
    }
    targetRect->anchoredPosition = p;
}

engine::Routine UIManager::WaitThenAdjustRectPosition(engine::Ref<RectTransform> targetRect, bool horzional,
                                                      float offsetX, bool vertrical, float offsetY) {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    RectTransform* r = targetRect.Get();
    if (!r) co_return;
    if (RectTransform* top = activeCanvas.Get()) engine::UiLayout::ForceRebuildLayoutImmediate(*top);
    AdjustRectPosition(r, horzional, offsetX, vertrical, offsetY);
}

void UIManager::ShowVideoDialog(std::string titleStr, std::string videoPath, std::string confirmStr,
                                std::function<void()> onConfirm, float forceViewTime) {
    GameObject* dialog = ShowHostedDialog(videoDialog, videoDialogTemplate);
    if (!dialog) return;
    if (auto* video = dialog->GetComponent<VideoDialog>())
        video->RenderVideoDialog(std::move(titleStr), std::move(videoPath), std::move(confirmStr),
                                 std::move(onConfirm), forceViewTime);
}

void UIManager::HideVideoDialog() {
    UiNodes::SetActive(videoDialog.Get(), false);
}

void UIManager::HideDescriptionDialog() {
    UiNodes::SetActive(descriptionDialog.Get(), false);
}

// ---- Scene dialogs ----

void UIManager::ShowSettingDialog() {
    GameObject* dialog = settingDialog.Get();
    if (!dialog) return;
    dialog->SetActive(true);
    UiNodes::SetAsLastSibling(dialog);
    if (auto* settings = dialog->GetComponent<SettingDialog>()) settings->RenderSettingDialog();
    // Only a pause made here is undone on close: a game paused by someone else stays paused.
    GameManager* game = GameManager::Instance();
    if (game && engine::Time::timeScale() != 0.0f) {
        game->PauseGame();
        isSettingPausedGame = true;
    }
}

void UIManager::HideSettingDialog() {
    if (GameManager* game = GameManager::Instance(); isSettingPausedGame && game) game->ResumeGame();
    isSettingPausedGame = false;
    UiNodes::SetActive(settingDialog.Get(), false);
}

void UIManager::ShowRankDialog() {
    GameObject* dialog = rankDialog.Get();
    if (!dialog) return;
    dialog->SetActive(true);
    UiNodes::SetAsLastSibling(dialog);
    if (auto* rank = dialog->GetComponent<RankDialog>()) rank->RenderRankDialog();
}

void UIManager::HideRankDialog() {
    UiNodes::SetActive(rankDialog.Get(), false);
}

void UIManager::ShowUsedBulletDialog(std::string content, int totalPrice) {
    GameObject* dialog = usedBulletDialog.Get();
    if (!dialog) return;
    dialog->SetActive(true);
    UiNodes::SetAsLastSibling(dialog);
    UiNodes::SetText(UiNodes::TextAt(dialog, "Dialog/ContentText"), std::move(content));
    UiNodes::SetText(UiNodes::TextAt(dialog, "Dialog/ConsumeBullet/PriceBackground/ValueText"),
                     std::to_string(totalPrice));
}

void UIManager::OnClickFullPriceButton() {
    if (GameManager* game = GameManager::Instance()) game->PayBulletCost(game->bulletCost());
    UiNodes::SetActive(usedBulletDialog.Get(), false);
}

void UIManager::OnClickHalfPriceButton() {
    if (!GameManager::Instance()) return;
    auto onGranted = [this] {
        if (GameManager* game = GameManager::Instance()) game->PayBulletCost(game->bulletCost() / 2);
        UiNodes::SetActive(usedBulletDialog.Get(), false);
    };
    // A scene without the ad service grants at once.
    if (AdManager* ads = AdManager::Instance())
        ads->ShowRewardAd(onGranted);
    else
        onGranted();
}

std::vector<std::string> UIManager::OpenDialogs() const {
    std::vector<std::string> open;
    auto note = [&open](const engine::Ref<GameObject>& d, const char* name) {
        if (GameObject* o = d.Get(); o && o->activeInHierarchy()) open.emplace_back(name);
    };
    note(noticeDialog, "NoticeDialog");
    note(confirmDialog, "ConfirmDialog");
    note(itemInfoDialog, "ItemInfoDialog");
    note(videoDialog, "VideoDialog");
    note(settingDialog, "SettingDialog");
    note(rankDialog, "RankDialog");
    note(usedBulletDialog, "UsedBulletDialog");
    note(descriptionDialog, "DescriptionDialog");
    return open;
}

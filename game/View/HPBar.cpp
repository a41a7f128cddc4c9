// Overhead bar: binding by kind, the after-frame follow and fills, the icon row, the hide and fog events.
#include "View/HPBar.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Role/Buff/BuffEvents.h"
#include "Role/Buff/BuffInfo.h"
#include "Role/RoleProperty.h"
#include "Services/GameEventBus.h"
#include "Services/ObjectPoolManager.h"
#include "View/BuffUI.h"
#include "View/IBarrierHp.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace {

// No target has this pair, so the first frame after a bind always redraws the HP fill, even for a
// target showing 0 / 0.
constexpr float kNoneDrawn = std::numeric_limits<float>::quiet_NaN();

}  // namespace

void HPBar::SetShown(const engine::Ref<engine::GameObject>& element, bool isShown) {
    if (engine::GameObject* object = element.Get()) object->SetActive(isShown);
}

void HPBar::ShowBuffGrid() {
    if (engine::RectTransform* grid = buffGrid.Get()) grid->gameObject()->SetActive(true);
}

void HPBar::HideBuffGrid() {
    if (engine::RectTransform* grid = buffGrid.Get()) grid->gameObject()->SetActive(false);
}

float HPBar::GetFillValueWidth(float value) const {
    // A NaN ratio (never made here) would be clamped as 0 rather than spread into the layout.
    float clamped = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
    // Widths of 10 and 110 turn a half-full value into 60; an empty bar keeps minWidth.
    return minWidth + clamped * (maxWidth - minWidth);
}

void HPBar::SetFillColor(const engine::Ref<engine::RectTransform>& fill, engine::Color color) {
    if (engine::RectTransform* rect = fill.Get())
        if (auto* image = rect->GetComponent<engine::Image>()) image->color = color;
}

// Readies a bar that may have served another target before. The optional bars are hidden until
// LateUpdate has read the new target's numbers, and buff icons are left alone here.
void HPBar::BindTargetObject(engine::GameObject* targetObject, HPBarType type) {
    HideArmorBar();
    HideWaitingBar();
    bindObject = engine::Ref<engine::GameObject>(targetObject);
    // A barrier gets no RoleProperty, so the armour and waiting parts of LateUpdate stay off for
    // it.
    bindObjectProperty = engine::Ref<RoleProperty>(
        targetObject && type != HPBarType::barrier ? targetObject->GetComponent<RoleProperty>() : nullptr);
    barrierOwner = engine::Ref<engine::Component>();
    barrierHp = nullptr;
    if (targetObject && type == HPBarType::barrier) {
        for (auto& component : targetObject->Components()) {
            // The first component that offers barrier numbers is used. The plain interface pointer
            // cannot tell whether its object still lives, so a reference to the same component is
            // kept beside it for LateUpdate to check.
            if (auto* numbers = dynamic_cast<const IBarrierHp*>(component.get())) {
                barrierOwner = engine::Ref<engine::Component>(component.get());
                barrierHp = numbers;
                break;
            }
        }
    }
    hPBarType = type;
    // All ornaments go off first because ApplyKind only switches on those its kind needs.
    SetShown(mainPlayerBorder, false);
    SetShown(mainPlayerPlaceHolder, false);
    SetShown(bossBorder, false);
    SetShown(bossPlaceHolder, false);
    ApplyKind(type, targetObject);
    // NaN equals nothing, itself included, so the comparison in RedrawFill cannot skip the next
    // draw.
    lastMaxHp = kNoneDrawn;
    lastHp = kNoneDrawn;
}

// Sets the height above the target, the fill colours and the ornaments of one kind. It hides
// nothing, so it relies on BindTargetObject having cleared the ornaments of the previous kind.
void HPBar::ApplyKind(HPBarType type, engine::GameObject* targetObject) {
    switch (type) {
        case HPBarType::player:
            offsetY = 3.3f;
            SetFillColor(hpFillRect, greenColor);
            SetFillColor(armorFillRect, blueColor);
            SetShown(mainPlayerBorder, true);
            SetShown(mainPlayerPlaceHolder, true);
            break;
        case HPBarType::teammate:
            offsetY = 3.3f;
            SetFillColor(hpFillRect, greenColor);
            SetFillColor(armorFillRect, blueColor);
            break;
        case HPBarType::enemy:
            offsetY = 3.3f;
            SetFillColor(hpFillRect, redColor);
            SetFillColor(armorFillRect, blueColor);
            break;
        case HPBarType::barrier: {
            // The pivot's height within the sprite: 0 at its bottom edge, 1 at its top.
            auto* sprite = targetObject ? targetObject->GetComponent<engine::SpriteRenderer>() : nullptr;
            float pivotHeight = sprite ? sprite->pivot.y : 0.5f;
            // The offset starts at the pivot, so a lower pivot needs a larger one: 2.6 for a pivot
            // at the bottom edge, 1.6 in the middle, 0.6 at the top.
            offsetY = 2.0f * (1.3f - pivotHeight);
            SetFillColor(hpFillRect, grayColor);
            SetFillColor(armorFillRect, blueColor);
            break;
        }
        case HPBarType::boss:
            offsetY = 4.3f;
            SetFillColor(hpFillRect, redColor);
            SetFillColor(armorFillRect, orangeColor);
            SetShown(bossBorder, true);
            SetShown(bossPlaceHolder, true);
            break;
    }
}

// Takes a bar from the pool and binds it in one step. The result is null when there is no pool
// manager or it yields no bar, so callers have to check it.
HPBar* HPBar::TakeFor(engine::GameObject* targetObject, HPBarType type) {
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::GameObject* object = pools ? pools->GetHPBar() : nullptr;
    HPBar* bar = object ? object->GetComponent<HPBar>() : nullptr;
    if (bar) bar->BindTargetObject(targetObject, type);
    return bar;
}

// lastMaximum and lastValue are the caller's memory of what this fill shows; the layout is touched
// only when one of them changes.
void HPBar::RedrawFill(const engine::Ref<engine::RectTransform>& fill, float maximum, float value,
                       float& lastMaximum, float& lastValue) {
    if (maximum == lastMaximum && value == lastValue) return;
    lastMaximum = maximum;
    lastValue = value;
    // A maximum below 1 draws an empty bar, which also avoids dividing by zero; 50 of 200 gives
    // 0.25.
    float ratio = maximum >= 1.0f ? value / maximum : 0.0f;
    if (engine::RectTransform* rect = fill.Get())
        rect->SetSizeWithCurrentAnchors(true, GetFillValueWidth(ratio));
}

// Goes back to the pool, or is merely hidden when the pool manager is already gone.
void HPBar::ReturnSelf() {
    if (ObjectPoolManager* pools = ObjectPoolManager::Instance())
        pools->ReturnHPBar(gameObject());
    else
        gameObject()->SetActive(false);
}

void HPBar::FollowTarget(const engine::GameObject& target) {
    engine::Camera* camera = mainCamera.Get();
    // The camera is remembered between frames and looked up again once it is gone or disabled.
    if (!camera || !camera->isActiveAndEnabled()) {
        camera = engine::Camera::Main(gameObject()->scene());
        mainCamera = engine::Ref<engine::Camera>(camera);
    }
    auto* rect = engine::RectTransform::Of(gameObject());
    if (!camera || !rect) return;
    // The offset is added in world space before the projection, so the gap above the target scales
    // with the camera's zoom.
    engine::Vector3 anchor = target.transform()->position() + engine::Vector3(0.0f, offsetY, 0.0f);
    engine::Vector3 screen = camera->WorldToScreenPoint(anchor);
    rect->SetPosition({screen.x, screen.y});
}

// Runs after the Updates of the frame, so the bar follows where the target ended up. The numbers
// are read and drawn first and the fog is tested last, because it may hide what the earlier steps
// have just shown.
void HPBar::LateUpdate() {
    engine::GameObject* target = bindObject.Get();
    // A target that is destroyed or inactive gives the bar back, and nothing below may touch it.
    if (!target || !target->activeInHierarchy()) {
        ReturnSelf();
        return;
    }
    RoleProperty* property = bindObjectProperty.Get();
    float maximum = 0.0f, value = 0.0f, armorMaximum = 0.0f, armorValue = 0.0f;
    if (hPBarType == HPBarType::barrier) {
        // The interface pointer is used only while its component lives; otherwise the zeros stay
        // and the bar is drawn empty.
        if (barrierHp && barrierOwner.IsAlive()) {
            maximum = static_cast<float>(barrierHp->BarrierMaxHp());
            value = static_cast<float>(barrierHp->BarrierCurrentHp());
        }
    } else if (property) {
        bool isDown = property->IsDead();
        // While IsDead holds, the fill follows the maxCollaspHp and currentCollaspHp pair instead
        // of the normal one; armour is read the same way in both cases.
        maximum = static_cast<float>(isDown ? property->maxCollaspHp : property->maxHp);
        value = static_cast<float>(isDown ? property->currentCollaspHp : property->currentHp);
        armorMaximum = static_cast<float>(property->maxArmor);
        armorValue = static_cast<float>(property->currentArmor);
    }

    FollowTarget(*target);
    RedrawFill(hpFillRect, maximum, value, lastMaxHp, lastHp);

    // A target without armour capacity has no armour bar. Barriers leave this at 0, so they take
    // the hiding branch.
    if (armorMaximum != 0.0f) {
        RedrawFill(armorFillRect, armorMaximum, armorValue, lastMaxArmor, lastArmor);
        ShowArmorBar();
    } else {
        HideArmorBar();
    }

    // The waiting bar is hidden only when both timers are exactly 0, or when the target has no
    // property at all.
    if (!property || (property->residueLoadBulletTime == 0.0f && property->residueWaitingTime == 0.0f)) {
        HideWaitingBar();
    } else {
        // A reload runs ahead of a heal, repair or rescue that overlaps it.
        bool isReloading = property->residueLoadBulletTime > 0.0f;
        // Total and remaining must come from the same timer, or the ratio would mix two actions.
        float total = isReloading ? property->RealLoadBulletDuration() : property->maxWaitingTime;
        float remaining = isReloading ? property->residueLoadBulletTime : property->residueWaitingTime;
        if (total != lastMaxWaitingDuration || remaining != lastWaitingTime) {
            lastMaxWaitingDuration = total;
            lastWaitingTime = remaining;
            // The fill shrinks as time passes: 1.5 of 2 seconds left draws 0.75. A total of 0
            // draws it empty.
            float ratio = total > 0.0f ? remaining / total : 0.0f;
            if (engine::RectTransform* rect = waitingFillRect.Get())
                rect->SetSizeWithCurrentAnchors(true, GetFillValueWidth(ratio));
        }
        ShowWaitingBar();
    }

    if (isWarFoging) {
        engine::GameObject* light = warFogingTargetObj.Get();
        engine::Vector3 centre =
            (light ? light->transform()->position() : engine::Vector3()) + warFogingOffset;
        engine::Vector3 d = target->transform()->position() - centre;
        float distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // Targets inside the radius stay visible. Written as a negation, so a distance equal to
        // the radius, or one that is NaN, hides the bar.
        if (!(distance < warFogingRadius)) {
            // The parts are hidden and not the bar's own object: disabling that would end the fog
            // through OnDisable and stop the LateUpdate that has to show them again.
            HideHpBar();
            HideBuffGrid();
            HideArmorBar();
            HideWaitingBar();
            return;
        }
    }
    // Shown every frame outside the fog's effect, which brings the parts back once the fog ends or
    // the target steps into the radius.
    ShowHpBar();
    ShowBuffGrid();
}

void HPBar::HandleBuffListChanged(engine::GameObject* owner, const std::list<BuffInfo>& newBuffs) {
    engine::GameObject* target = bindObject.Get();
    // The event reaches every enabled bar, so each picks out the changes of its own target.
    if (!target || owner != target) return;
    UpdateBuffUI(newBuffs);
}

// Rebuilds the whole row instead of comparing it with the old one. Each stack gets its own icon,
// so a buff with 3 stacks shows three, and one with no stacks shows none.
void HPBar::UpdateBuffUI(const std::list<BuffInfo>& buffInfos) {
    RecycleAllBuffUI();
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::RectTransform* grid = buffGrid.Get();
    if (!pools || !grid) return;
    for (const BuffInfo& info : buffInfos) {
        for (int32_t stack = 0; stack < info.curStack; ++stack) {
            engine::GameObject* icon = pools->GetBuffUI();
            if (!icon) return;
            if (auto* rect = engine::RectTransform::Of(icon))
                rect->SetParent(grid);
            else
                icon->transform()->SetParent(grid->transform(), false);
            // A reused icon may come with any place among its siblings; moving it to the end keeps
            // the row in list order.
            icon->transform()->SetAsLastSibling();
            // The icon keeps a pointer into the list. List nodes do not move when others are added
            // or removed, but removing this one must be followed by a new rebuild, and a temporary
            // list must not be passed in.
            if (auto* buffUi = icon->GetComponent<BuffUI>()) buffUi->Init(&info);
        }
    }
}

void HPBar::RecycleAllBuffUI() {
    engine::RectTransform* grid = buffGrid.Get();
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    // At scene teardown the pools may go first; the icons go with the scene then.
    if (!grid || !pools || !pools->FindPool("BuffUI")) return;
    // Counts down so that a child leaving the grid does not shift the indices still to be visited.
    for (int i = grid->childCount() - 1; i >= 0; --i) {
        engine::Transform* child = grid->transform()->GetChild(i);
        if (child) pools->ReturnBuffUI(child->gameObject());
    }
}

void HPBar::HandleHideHPBar(engine::GameObject* targetObj) {
    engine::GameObject* target = bindObject.Get();
    // The null test keeps an unbound bar from matching an event that carries no target.
    if (target && target == targetObj) ReturnSelf();
}

void HPBar::HandleWarFogStart(engine::GameObject* targetObj, float duration, engine::Vector3 offset,
                              float radius) {
    warFogingTargetObj = engine::Ref<engine::GameObject>(targetObj);
    warFogingOffset = offset;
    warFogingRadius = radius;
    // The previous timer is stopped before a new one starts; left running, it would end the new
    // fog too early. A null object therefore just ends the current fog.
    EndWarFog();
    if (!targetObj) return;
    isWarFoging = true;
    warFogRoutine = StartRoutine(WarFogTimer(duration));
}

// Clears only the flag; the next LateUpdate shows the hidden parts again.
engine::Routine HPBar::WarFogTimer(float duration) {
    co_await engine::WaitSeconds(duration);
    isWarFoging = false;
}

void HPBar::EndWarFog() {
    StopRoutine(warFogRoutine);
    warFogRoutine = engine::RoutineHandle();
    isWarFoging = false;
}

// Subscribes only while enabled, so a bar resting in the pool hears nothing. OnDisable removes
// each handler by the same owner and name, so the two places must keep matching names.
void HPBar::OnEnable() {
    BuffEvents::OnBuffListChanged.Add(this, "HandleBuffListChanged",
                                      [this](engine::GameObject* owner, const std::list<BuffInfo>& buffs) {
                                          HandleBuffListChanged(owner, buffs);
                                      });
    GameEventBus::OnWarFoging.Add(
        this, "HandleWarFogStart",
        [this](engine::GameObject* target, float duration, engine::Vector3 offset, float radius) {
            HandleWarFogStart(target, duration, offset, radius);
        });
    GameEventBus::OnHideHPBar.Add(this, "HandleHideHPBar",
                                  [this](engine::GameObject* target) { HandleHideHPBar(target); });
}

void HPBar::OnDisable() {
    // The icons are handed back before the bar rests, so the next target does not inherit them.
    RecycleAllBuffUI();
    BuffEvents::OnBuffListChanged.Remove(this, "HandleBuffListChanged");
    GameEventBus::OnWarFoging.Remove(this, "HandleWarFogStart");
    GameEventBus::OnHideHPBar.Remove(this, "HandleHideHPBar");
    // Ends the fog with the bar's use, so a reused bar does not start out hidden by it.
    EndWarFog();
}

// Points a cloned bar at its own parts; without this it would go on moving and hiding those of the
// object it was copied from.
void HPBar::RemapReferences(const engine::CloneMap& map) {
    bindObject = map.Map(bindObject);
    hpBar = map.Map(hpBar);
    hpFillRect = map.Map(hpFillRect);
    armorBar = map.Map(armorBar);
    armorFillRect = map.Map(armorFillRect);
    waitingBar = map.Map(waitingBar);
    waitingFillRect = map.Map(waitingFillRect);
    buffGrid = map.Map(buffGrid);
    mainPlayerBorder = map.Map(mainPlayerBorder);
    mainPlayerPlaceHolder = map.Map(mainPlayerPlaceHolder);
    bossBorder = map.Map(bossBorder);
    bossPlaceHolder = map.Map(bossPlaceHolder);
}

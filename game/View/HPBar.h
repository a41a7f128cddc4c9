// The overhead bar of a role or a barrier: a pooled element of the battle canvas that follows its
// target after every frame and shows its HP (collapse HP while downed), armour, the progress of a
// reload, heal, repair or rescue, and one icon per buff stack. It hides while a flash fog keeps its
// target in the dark and returns itself to the pool when its target is gone.
#pragma once

#include <list>

#include "View/HPBarType.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"
#include "engine/ui/RectTransform.h"

class BuffInfo;
class IBarrierHp;
class RoleProperty;

namespace engine {
class Camera;
}

class HPBar : public engine::ComponentOf<HPBar> {
  public:
    HPBarType hPBarType = HPBarType::player;
    engine::Ref<engine::GameObject> bindObject;
    engine::Ref<RoleProperty> bindObjectProperty;
    engine::Ref<engine::GameObject> hpBar;
    engine::Ref<engine::RectTransform> hpFillRect;
    engine::Ref<engine::GameObject> armorBar;
    engine::Ref<engine::RectTransform> armorFillRect;
    engine::Ref<engine::GameObject> waitingBar;
    engine::Ref<engine::RectTransform> waitingFillRect;
    // Holds the buff icons and nothing else.
    engine::Ref<engine::RectTransform> buffGrid;
    engine::Ref<engine::GameObject> mainPlayerBorder;
    engine::Ref<engine::GameObject> mainPlayerPlaceHolder;
    engine::Ref<engine::GameObject> bossBorder;
    engine::Ref<engine::GameObject> bossPlaceHolder;
    float lastMaxHp = 1.0f;
    float lastHp = 1.0f;
    float lastMaxArmor = 1.0f;
    float lastArmor = 1.0f;
    float lastMaxWaitingDuration = 1.0f;
    float lastWaitingTime = 1.0f;
    // World units above the target's origin.
    float offsetY = 0.0f;
    // Fill widths at 0 % and 100 %, canvas units.
    float minWidth = 6.0f;
    float maxWidth = 168.0f;
    engine::Color redColor = engine::Color::FromBytes(235, 40, 69, 255);
    engine::Color greenColor = engine::Color::FromBytes(70, 222, 72, 255);
    engine::Color blueColor = engine::Color::FromBytes(70, 111, 222, 255);
    engine::Color grayColor = engine::Color::FromBytes(126, 126, 126, 255);
    engine::Color orangeColor = engine::Color::FromBytes(255, 165, 0, 255);
    bool isWarFoging = false;
    engine::Ref<engine::GameObject> warFogingTargetObj;
    engine::Vector3 warFogingOffset;
    float warFogingRadius = 0.0f;

    // Called right after the bar is taken from the pool.
    void BindTargetObject(engine::GameObject* targetObject, HPBarType type);
    // Takes a bar from the pool and binds it to the target; nullptr without a pool.
    static HPBar* TakeFor(engine::GameObject* targetObject, HPBarType type);

    float GetFillValueWidth(float value) const;

    void ShowHpBar() { SetShown(hpBar, true); }
    void HideHpBar() { SetShown(hpBar, false); }
    void ShowArmorBar() { SetShown(armorBar, true); }
    void HideArmorBar() { SetShown(armorBar, false); }
    void ShowWaitingBar() { SetShown(waitingBar, true); }
    void HideWaitingBar() { SetShown(waitingBar, false); }
    void ShowBuffGrid();
    void HideBuffGrid();

    void HandleBuffListChanged(engine::GameObject* owner, const std::list<BuffInfo>& newBuffs);
    void HandleWarFogStart(engine::GameObject* targetObj, float duration, engine::Vector3 offset,
                           float radius);
    void HandleHideHPBar(engine::GameObject* targetObj);
    void UpdateBuffUI(const std::list<BuffInfo>& buffInfos);
    void RecycleAllBuffUI();
    void EndWarFog();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

  private:
    static void SetShown(const engine::Ref<engine::GameObject>& element, bool isShown);
    void ApplyKind(HPBarType type, engine::GameObject* targetObject);
    void SetFillColor(const engine::Ref<engine::RectTransform>& fill, engine::Color color);
    // Stores the pair and resizes the fill when it differs from the pair last drawn.
    void RedrawFill(const engine::Ref<engine::RectTransform>& fill, float maximum, float value,
                    float& lastMaximum, float& lastValue);
    void ReturnSelf();
    void FollowTarget(const engine::GameObject& target);
    engine::Routine WarFogTimer(float duration);

    // The barrier numbers of the target (a component on it); valid while barrierOwner lives.
    engine::Ref<engine::Component> barrierOwner;
    const IBarrierHp* barrierHp = nullptr;
    engine::Ref<engine::Camera> mainCamera;
    engine::RoutineHandle warFogRoutine;
};

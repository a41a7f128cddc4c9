// The role controller. Sections: lifecycle and the physics step; facing, crouch, roll, aim; the
// cancel table and reset; firing, melee, reload; heal, repair, rescue, stun, death, revive;
// throwing; animation clips, events and diagnostics.
#include "Role/RoleController.h"

#include <algorithm>
#include <cmath>

#include "Grid/WeaponPropertyData.h"
#include "Projectile/AmmunitionLanding.h"
#include "Projectile/ProjectileBase.h"
#include "Role/IBattleManager.h"
#include "Role/IBattleOverlay.h"
#include "Role/IGameManager.h"
#include "Role/IMapManager.h"
#include "Role/ISectorMesh.h"
#include "Role/RoleProperty.h"
#include "Services/AudioManager.h"
#include "Services/DataConfigManager.h"
#include "Services/ObjectPoolManager.h"
#include "Skeleton/SkeletonController.h"
#include "Tools/Frame/ScenePort.h"
#include "Weapon/Bullet/IBulletBase.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer2D.h"

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.14159265358979f;
// Timers are sums of float steps; a remainder this small counts as run out.
constexpr float kTimeEpsilon = 1e-4f;
// The AI's melee swing: the melee record it swings with.
constexpr float kCloseAttackRange = 8.0f;
constexpr int kCloseAttackDamage = 15;

float StepTime() {
    return engine::Time::fixedDeltaTime();
}

// Floating numbers spread a little so several hits stay readable.
Vector3 Jittered(Vector3 at) {
    at.x += engine::Random::Range(-0.5f, 0.5f);
    at.y += engine::Random::Range(-0.5f, 0.5f);
    return at;
}

template <class T>
T* FindInterface(const engine::GameObject* object) {
    if (!object) return nullptr;
    for (auto& c : object->Components())
        if (auto* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
}

}  // namespace

// ---- lifecycle and the physics step ----

RoleController::RoleController(const RoleController& other)
    : ComponentOf<RoleController>(other),
      roleAnimationType(other.roleAnimationType),
      basicSpeed(other.basicSpeed),
      moveSpeedInfluence(other.moveSpeedInfluence),
      attackingMoveSpeedInfluence(other.attackingMoveSpeedInfluence),
      standingColliderSizeY(other.standingColliderSizeY),
      squattingColliderSizeY(other.squattingColliderSizeY),
      rollCooldownTimer(other.rollCooldownTimer),
      rollCooldown(other.rollCooldown),
      rollSpeed(other.rollSpeed),
      aimingCoolDown(other.aimingCoolDown),
      aimingDuration(other.aimingDuration) {}

void RoleController::Awake() {
    animator = GetComponent<engine::Animator>();
    skeletonRenderer = GetComponent<engine::SkeletonRenderer>();
    skeletonController = GetComponent<SkeletonController>();
    roleProperty = GetComponent<RoleProperty>();
    collider2D = GetComponent<engine::Collider2D>();
    if (!attackRangeIndicator) attackRangeIndicator = gameObject()->Find("AttackRangeIndicator");
    BuildOverrideController();
    SetNormalAnimation();
    if (animator) {
        animator->AddEventHandler("OneShotComplete", this, [this] { OneShotComplete(); });
        animator->AddEventHandler("OnCompleteRecover", this, [this] { OnCompleteRecover(); });
        animator->AddEventHandler("OnCompleteRepair", this, [this] { OnCompleteRepair(); });
        animator->AddEventHandler("OnCompleteRescue", this, [this] { OnCompleteRescue(); });
        animator->AddEventHandler("OnCompletePrepareThrow", this, [this] { OnCompletePrepareThrow(); });
        animator->AddEventHandler("OnThrowOut", this, [this] { OnThrowOut(); });
        animator->AddEventHandler("OnCompleteThrow", this, [this] { OnCompleteThrow(); });
    }
}

void RoleController::OnEnable() {
    if (collider2D) collider2D->SetEnabled(true);
    isRolling = false;
}

void RoleController::OnDisable() {
    ResetStatus();
}

void RoleController::OnDestroy() {
    if (animator) animator->RemoveEventHandlers(this);
}

void RoleController::FixedUpdate() {
    PhysicsStep(StepTime());
}

bool RoleController::IsDead() const {
    return roleProperty && roleProperty->IsDead();
}
bool RoleController::IsDeadEntirely() const {
    return roleProperty && roleProperty->IsDeadEntirely();
}
bool RoleController::IsWeaponMelee() const {
    return !roleProperty || roleProperty->weaponType == WeaponType::军刀;
}

float RoleController::RealMoveSpeedInfluence() const {
    float influence = moveSpeedInfluence;
    if (isAttacking || isRunShotDelay || isLoadingBullet) influence += attackingMoveSpeedInfluence;
    if (IsDead()) influence -= 0.5f;
    return influence;
}

float RoleController::RealMoveSpeed() const {
    if (isRolling) return rollSpeed;
    float buff = roleProperty ? roleProperty->RealBuffBasicMoveSpeed() : 0.0f;
    float speed = basicSpeed * (1.0f + fitnessAreaBasicMoveSpeedInfluence) * (1.0f + buff) *
                  (1.0f + RealMoveSpeedInfluence());
    return speed < 0.0f ? 0.0f : speed;
}

float RoleController::RealAttackRange() const {
    if (!roleProperty) return 0.0f;
    return roleProperty->attackRange + (isMoving ? 0.0f : roleProperty->standingExtraAttackRange);
}

float RoleController::RealScatteringAngle() const {
    if (!roleProperty) return 3.0f;
    float angle = roleProperty->scatteringAngle + roleProperty->RealBuffScatteringAngle() +
                  (isMoving ? 0.0f : roleProperty->standingExtraScatteringAngle) -
                  (isSquatting ? 10.0f : 0.0f);
    return std::max(angle, 3.0f);
}

void RoleController::PhysicsStep(float dt) {
    if (IsDeadEntirely()) return;
    bool wasMoving = isMoving;
    if (isDizzied || isBanMove || isAiming) movingDir = {};
    isMoving = movingDir.SqrMagnitude() >= 1e-10f;
    if (isMoving && isSquatting) StopSquat();
    SetAnimBool(animatorParameters.isMoving, isMoving);
    RoleAnimatorParameters::SetFloat(animator, animatorParameters.moveSpeedInfluence,
                                     RealMoveSpeedInfluence());
    TryTurnForward();
    if (isMoving) {
        Vector2 step = movingDir * (RealMoveSpeed() * dt);
        Vector3 p = transform()->position();
        transform()->SetPosition({p.x + step.x, p.y + step.y, p.z});
    }
    if (isMoving != wasMoving) {
        RedrawSector();
        SyncSkeletonMotion();
    }
    if (isMoving) Interrupted({RoleState::aiming, RoleState::recover, RoleState::repair, RoleState::rescue});
    CheckAttack();
    if (!isRolling && rollCooldownTimer > 0.0f) rollCooldownTimer -= dt;
    if (aimingCoolDownTimer > 0.0f) aimingCoolDownTimer -= dt;
}

// ---- facing, crouch, roll, aim ----

void RoleController::TryTurnForward() {
    float x = movingDir.x;
    if (!isFixedForward && x != 0.0f) TurnLeftOrRight(x < 0.0f);
    bool isSame = x == 0.0f || (currentForwardLeft == (x < 0.0f));
    SetAnimBool(animatorParameters.isSameForward, isSame);
}

void RoleController::TurnLeftOrRight(bool isLeft) {
    if (!skeletonRenderer || !skeletonRenderer->GetSkeleton()) {
        engine::Log::Error("Skeleton component is not assigned!");
        return;
    }
    currentForwardLeft = isLeft;
    skeletonRenderer->GetSkeleton()->scaleX = isLeft ? -1.0f : 1.0f;
    if (attackRangeIndicator)
        attackRangeIndicator->transform()->SetLocalScale({isLeft ? -1.0f : 1.0f, 1.0f, 1.0f});
}

void RoleController::SetColliderHeight(float height) {
    if (collider2D && collider2D->shape == engine::ShapeKind::Capsule) collider2D->SetHeight(height);
}

void RoleController::Squat() {
    isSquatting = true;
    SetColliderHeight(squattingColliderSizeY);
    SetAnimTrigger(animatorParameters.squat);
    RedrawSector();
}

void RoleController::StopSquat() {
    isSquatting = false;
    SetColliderHeight(standingColliderSizeY);
    SetAnimTrigger(animatorParameters.idle);
    RedrawSector();
}

void RoleController::SquatOrStopSquat() {
    if (isSquatting)
        StopSquat();
    else
        Squat();
}

void RoleController::Roll() {
    if (IsDead() || isDizzied || (roleProperty && roleProperty->RealIsBanRoll()) || isRolling ||
        rollCooldownTimer > 0.0f)
        return;
    ForceRoll();
}

void RoleController::ForceRoll() {
    if (isRolling || rollCooldownTimer > 0.0f) return;
    Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::aiming, RoleState::loadBullet,
                 RoleState::recover, RoleState::repair, RoleState::rescue, RoleState::throwing});
    StopRollRoutine();
    rollRoutine = StartRoutine(RollRoutine());
}

void RoleController::StopRollRoutine() {
    StopRoutine(rollRoutine);
    rollRoutine = {};
    if (collider2D) collider2D->SetEnabled(true);
    isRolling = false;
    SetAnimBool(animatorParameters.isRolling, false);
    SyncSkeletonMotion();
    rollCooldownTimer = rollCooldown;
}

engine::Routine RoleController::RollRoutine() {
    StopAttack();
    isRolling = true;
    SetAnimTrigger(animatorParameters.roll);
    SetAnimBool(animatorParameters.isRolling, true);
    SyncSkeletonMotion();
    IMapManager* map = FindPort<IMapManager>(*this);
    PlaySound(map && map->IsIndoor() ? "fangun_vorlak" : "shiwaifangun_vorlak");
    float rollTime = StepTime();
    co_await engine::WaitFixedStep();
    while (rollTime < 0.5f - kTimeEpsilon) {
        rollTime += StepTime();
        co_await engine::WaitFixedStep();
    }
    isRolling = false;
    SetAnimBool(animatorParameters.isRolling, false);
    SyncSkeletonMotion();
    rollCooldownTimer = rollCooldown;
}

void RoleController::StartAimingOrStopAiming() {
    if (isAiming)
        StopAiming();
    else
        StartAiming();
}

void RoleController::StartAiming() {
    if (IsDead() || isDizzied || isAiming || (roleProperty && roleProperty->RealIsBanAim()) ||
        aimingCoolDownTimer > 0.0f)
        return;
    Interrupted({RoleState::recover, RoleState::repair, RoleState::rescue});
    StopAiming();
    aimingRoutine = StartRoutine(AimingRoutine());
}

engine::Routine RoleController::AimingRoutine() {
    isAiming = true;
    aimingCoolDownTimer = aimingCoolDown;
    aimingTimer = aimingDuration;
    bool isFirst = true;
    while (true) {
        if (!isFirst) ChooseAimTargetAndTurn();
        isFirst = false;
        if (aimingTimer > kTimeEpsilon) {
            aimingTimer -= StepTime();
            co_await engine::WaitFixedStep();
        } else {
            StopAiming();
            co_return;
        }
    }
}

void RoleController::StopAiming() {
    StopRoutine(aimingRoutine);
    isAiming = false;
    aimingTimer = 0.0f;
    SetSectorRotation(0.0f);
}

void RoleController::StartAutoAiming() {
    isAutoAiming = true;
    StopRoutine(autoAimingRoutine);
    autoAimingRoutine = StartRoutine(AutoAimingRoutine());
}

void RoleController::StopAutoAiming() {
    isAutoAiming = false;
    StopRoutine(autoAimingRoutine);
    SetSectorRotation(0.0f);
}

engine::Routine RoleController::AutoAimingRoutine() {
    co_await engine::WaitFixedStep();
    while (true) {
        ChooseAimTargetAndTurn();
        co_await engine::WaitFixedStep();
    }
}

float RoleController::ChooseAimTurn() const {
    IBattleManager* battle = FindPort<IBattleManager>(*this);
    if (!battle) return 0.0f;
    Vector3 me = transform()->position();
    struct Candidate {
        float distance;
        Vector3 delta;
    };
    std::vector<Candidate> ahead;
    for (engine::GameObject* role : battle->GetAllOpposingCampsRoles(gameObject())) {
        if (!role) continue;
        Vector3 delta = role->transform()->position() - me;
        if (currentForwardLeft ? delta.x > 0.0f : delta.x < 0.0f) continue;
        ahead.push_back({delta.Magnitude(), delta});
    }
    std::stable_sort(ahead.begin(), ahead.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    Vector2 forward{currentForwardLeft ? -1.0f : 1.0f, 0.0f};
    for (const Candidate& c : ahead) {
        Vector2 dir =
            c.distance <= 1e-5f ? Vector2{} : Vector2{c.delta.x / c.distance, c.delta.y / c.distance};
        float length = dir.Magnitude();
        if (length > 0.0f) {
            float cosine = std::clamp((dir.x * forward.x + dir.y * forward.y) / length, -1.0f, 1.0f);
            if (std::acos(cosine) * 180.0f / kPi > 22.5f + 1e-4f) continue;
        }
        float a = std::atan2(dir.y, dir.x) * 180.0f / kPi;
        return currentForwardLeft ? a - 180.0f : a;
    }
    return 0.0f;
}

void RoleController::ChooseAimTargetAndTurn() {
    SetSectorRotation(ChooseAimTurn());
}

ISectorMesh* RoleController::Sector() const {
    if (!attackRangeIndicator) return nullptr;
    const auto& children = attackRangeIndicator->transform()->Children();
    return children.empty() ? nullptr : FindInterface<ISectorMesh>(children.front()->gameObject());
}

void RoleController::SetSectorRotation(float rotZ) {
    setcorRotZ = rotZ;
    try {
        if (!attackRangeIndicator) return;
        const auto& children = attackRangeIndicator->transform()->Children();
        if (!children.empty()) children.front()->SetRotation(rotZ);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("SetSectorRotation: ") + e.what());
    }
}

void RoleController::UpdateSectorIndicator(float radius, float angle) {
    ISectorMesh* sector = Sector();
    if (!sector) return;
    sector->radius = DataConfigManager::GetViewRange(radius);
    sector->angle = angle;
    sector->UpdateView();
}

void RoleController::RedrawSector() {
    UpdateSectorIndicator(RealAttackRange(), RealScatteringAngle());
}

bool RoleController::IsHitedByFrontalAttack(Vector3 dir) const {
    return (dir.x > 0.0f && currentForwardLeft) || (dir.x < 0.0f && !currentForwardLeft);
}

// ---- the cancel table and reset ----

void RoleController::Interrupted(std::initializer_list<RoleState> interruptedStates) {
    for (RoleState state : interruptedStates) {
        switch (state) {
            case RoleState::attack:
                if (isAttacking) StopAttack();
                break;
            case RoleState::closeAttack:
                if (isCloseAttacking) StopCloseAttack();
                break;
            case RoleState::roll:
                if (isRolling) StopRollRoutine();
                break;
            case RoleState::aiming:
                if (isAiming) StopAiming();
                break;
            case RoleState::loadBullet:
                if (isLoadingBullet) StopLoadBullet();
                break;
            case RoleState::recover:
                if (isRecovering) StopRecoverRoutine();
                break;
            case RoleState::repair:
                if (isRepairing) StopRepairRoutine();
                break;
            case RoleState::rescue:
                if (isRescuing) StopRescueRoutine();
                break;
            case RoleState::throwing:
                if (isThrowing) StopThrow();
                break;
            case RoleState::dizzy:
                if (isDizzied) StopDizzy();
                break;
            case RoleState::idle:
                break;
        }
    }
}

void RoleController::ResetStatus() {
    if (collider2D) collider2D->SetEnabled(true);
    isBanMove = false;
    isRolling = false;
    SyncSkeletonMotion();
    StopAutoAiming();
    rollCooldownTimer = 0.0f;
    Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::aiming, RoleState::loadBullet,
                 RoleState::recover, RoleState::repair, RoleState::rescue, RoleState::throwing,
                 RoleState::dizzy});
    SetNormalAnimation();
    SetAnimTrigger(animatorParameters.idle);
}

// ---- firing, melee, reload ----

void RoleController::CheckAttack() {
    if (IsDead() || isDizzied || isRolling || isLoadingBullet || isThrowing || !roleProperty) return;
    bool canFire = roleProperty->bulletCount > 0 || IsWeaponMelee();
    if (isInputAttackLeft) {
        if (isInputAttackRight && (isAttacking || isRunShotDelay)) return;
        if (canFire)
            AttackLeftForward();
        else
            StartLoadBullet();
    } else if (isInputAttackRight) {
        if (canFire)
            AttackRightForward();
        else
            StartLoadBullet();
    } else if (!IsWeaponMelee() && (isAttacking || isRunShotDelay)) {
        StopAttack();
    }
}

void RoleController::AttackLeftForward() {
    if (currentForwardLeft && (isAttacking || isRunShotDelay)) return;
    Interrupted({RoleState::recover, RoleState::repair, RoleState::rescue, RoleState::closeAttack});
    isFixedForward = true;
    TurnLeftOrRight(true);
    StartAttackRoutine();
}

void RoleController::AttackRightForward() {
    if (!currentForwardLeft && (isAttacking || isRunShotDelay)) return;
    Interrupted({RoleState::recover, RoleState::repair, RoleState::rescue});
    isFixedForward = true;
    TurnLeftOrRight(false);
    StartAttackRoutine();
}

void RoleController::StartAttackRoutine() {
    StopAttackRoutine();
    attackRoutine = StartRoutine(DoingAttack());
}

void RoleController::StopAttackRoutine() {
    StopRoutine(attackRoutine);
    attackRoutine = {};
    if (animator) animator->speed = 1.0f;
}

void RoleController::StopAttack() {
    if (isRunShotDelay) SetAnimTrigger(animatorParameters.forceExitRunShotDelay);
    isFixedForward = false;
    isRunShotDelay = false;
    SetAnimBool(animatorParameters.isRunShotDelay, false);
    isAttacking = false;
    SetAnimBool(animatorParameters.isAttacking, false);
    RestoreLayersAndSpeed();
    StopAttackRoutine();
}

void RoleController::RestoreLayersAndSpeed() {
    if (!animator) return;
    if (animatorParameters.bodyLayer >= 0) animator->SetLayerWeight(animatorParameters.bodyLayer, 1.0f);
    if (animatorParameters.handsLayer >= 0) animator->SetLayerWeight(animatorParameters.handsLayer, 1.0f);
}

void RoleController::SetAttackPlaybackSpeed(float interval) {
    if (!animator) return;
    float length = PlaceholderClipLength("AttackEmpty");
    animator->speed = interval > 0.0f ? std::max(1.0f, length / interval) : 1.0f;
}

engine::Routine RoleController::DoingAttack() {
    if (IsWeaponMelee()) {
        isAttacking = true;
        SetAnimBool(animatorParameters.isAttacking, true);
        co_await engine::WaitFixedStep();
        while (true) {
            if (roleProperty->attackCooling <= kTimeEpsilon) {
                float interval = roleProperty->RealAttackInterval();
                roleProperty->attackCooling = interval;
                SetAttackPlaybackSpeed(interval);
                SetAnimTrigger(animatorParameters.doAttackDirectly);
                // Without an attack clip no event ends the swing: it ends at once.
                if (PlaceholderClipLength("AttackEmpty") <= 0.0f) {
                    OneShotComplete();
                    co_return;
                }
            }
            co_await engine::WaitFixedStep();
        }
    }
    if (movingDir.SqrMagnitude() >= 1e-10f && RealMoveSpeedInfluence() > 0.0f) {
        isRunShotDelay = true;
        SetAnimBool(animatorParameters.isRunShotDelay, true);
        co_await engine::WaitSeconds(roleProperty->runingShotDelay + roleProperty->RealBuffRuningShotDelay());
    }
    isRunShotDelay = false;
    SetAnimBool(animatorParameters.isRunShotDelay, false);
    isAttacking = true;
    SetAnimBool(animatorParameters.isAttacking, true);
    if (roleProperty->bulletCount <= 0) {
        StopAttack();
        co_return;
    }
    co_await engine::WaitFixedStep();
    while (true) {
        if (roleProperty->attackCooling <= kTimeEpsilon) OneGunShot();
        if (roleProperty->bulletCount <= 0) {
            StopAttack();
            co_return;
        }
        co_await engine::WaitFixedStep();
    }
}

int RoleController::PelletDamage(int attack, int pelletCount) {
    int pellets = std::max(pelletCount, 1);
    return static_cast<int>(std::ceil(static_cast<double>(attack) / pellets / 0.75));
}

HumanBodyPart RoleController::RollBodyPart(float r, float headShotRate, float limbsHitRate) {
    if (r < headShotRate) return HumanBodyPart::头部;
    if (r < headShotRate + limbsHitRate) return HumanBodyPart::四肢;
    return HumanBodyPart::躯干;
}

void RoleController::OneGunShot() {
    RoleProperty& rp = *roleProperty;
    rp.bulletCount -= 1;
    int pellets = std::max(rp.bulletPelletCount, 1);
    int body = PelletDamage(rp.bodyAttack, pellets);
    int armor = PelletDamage(rp.armorAttack, pellets);
    float scatter = RealScatteringAngle();
    float range =
        DataConfigManager::GetViewRange(rp.attackRange + (isMoving ? 0.0f : rp.standingExtraAttackRange));
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    for (int i = 0; i < pellets; ++i) {
        Vector3 start = transform()->position();
        if (skeletonRenderer && skeletonRenderer->HasSkeleton()) {
            try {
                start = skeletonRenderer->GetSlotWorldPosition(SlotName(shotBulletSlotType));
            } catch (const std::exception& e) {
                engine::Log::Warning(std::string("枪口位置：") + e.what());
            }
        }
        float u = engine::Random::Range(-scatter * 0.5f, scatter * 0.5f);
        float radians = (setcorRotZ + u) * kPi / 180.0f;
        float bx = currentForwardLeft ? -1.0f : 1.0f;
        Vector3 direction = Vector3{bx * std::cos(radians), bx * std::sin(radians), 0.0f}.Normalized();
        HumanBodyPart part =
            RollBodyPart(engine::Random::Range(0.0f, 1.0f), rp.headShotRate, rp.limbsHitRate);
        engine::GameObject* bullet = pools ? pools->GetProjectile("子弹") : nullptr;
        IBulletBase* shooter = FindInterface<IBulletBase>(bullet);
        if (!shooter) continue;
        BulletShot shot;
        shot.belonger = gameObject();
        shot.startPos = start;
        shot.direction = direction;
        shot.bodyAttack = body;
        shot.armorAttack = armor;
        shot.bulletLevel = rp.bulletLevel;
        shot.range = range;
        shot.outofRangeAttackBonus = rp.outofRangeAttackBonus;
        shot.bodyPart = part;
        shot.headShotAttackBonus = rp.headShotAttackBonus;
        shot.limbsHitAttackBonus = rp.limbsHitAttackBonus;
        shooter->Shoot(shot);
    }
    float interval = rp.RealAttackInterval();
    rp.attackCooling = interval;
    SetAttackPlaybackSpeed(interval);
    SetAnimTrigger(animatorParameters.doAttack);
    WeaponType soundType = rp.weaponPropertyData ? rp.weaponPropertyData->weaponType : rp.weaponType;
    switch (soundType) {
        case WeaponType::冲锋枪:
            PlaySound("chongfengqiang");
            break;
        case WeaponType::步枪:
            PlaySound("buqiang");
            break;
        case WeaponType::狙击枪:
            PlaySound("jujiqiang");
            break;
        case WeaponType::手枪:
            PlaySound("shouqiang");
            break;
        case WeaponType::军刀:
            break;
    }
    if (IGameManager* game = FindPort<IGameManager>(*this))
        game->OnPlayerShotBullet(gameObject(), rp.weaponPropertyData ? rp.weaponPropertyData->weaponId : 0);
}

void RoleController::OneShotComplete() {
    if (!roleProperty) return;
    AttackType t = isCloseAttacking ? AttackType::军刀 : roleProperty->attackType;
    bool isHumanRig = roleAnimationType == RoleAnimationType::role0 ||
                      roleAnimationType == RoleAnimationType::role1 ||
                      roleAnimationType == RoleAnimationType::role2;
    if (t == AttackType::自动 || t == AttackType::N连发) {
        if (isHumanRig) SetAnimTrigger(animatorParameters.pullBolt);
    } else if (t == AttackType::栓动) {
        SetAnimTrigger(animatorParameters.pullBolt);
    } else if (t == AttackType::军刀) {
        // The AI's melee swings its own melee record, so its reach is that record's, not the gun's.
        if (isCloseAttacking)
            MeleeStrike(DataConfigManager::GetViewRange(kCloseAttackRange), kCloseAttackDamage);
        else
            MeleeStrike(DataConfigManager::GetViewRange(roleProperty->attackRange), roleProperty->bodyAttack);
        if (isAttacking) StopAttack();
        if (isCloseAttacking) StopCloseAttack();
    }
}

void RoleController::MeleeStrike(float range, int damage) {
    IBattleManager* battle = FindPort<IBattleManager>(*this);
    if (!battle) return;
    Vector3 me = transform()->position();
    Vector3 center = me + Vector3{(currentForwardLeft ? -1.0f : 1.0f) * range * 0.5f, 0.0f, 0.0f};
    const char* tag = gameObject()->CompareTag("Enemy") ? "Player" : "Enemy";
    for (engine::GameObject* target : battle->FindObjectInRange(center, range * 0.5f, tag)) {
        AttackInfo info;
        info.attacker = gameObject();
        info.target = target;
        info.attackEntityType = AttackEntityType::sabre;
        info.attackBodyPart = HumanBodyPart::躯干;
        info.bodyAttack = damage;
        info.armorAttack = 0;
        DamageResult result = battle->TakeDamage(info);
        engine::Log::Info("攻击：" + std::to_string(damage) + " 0,伤害结果：" +
                          std::to_string(result.hpDelta) + " " + std::to_string(result.armorDelta));
        // A swing shows its numbers over the one it hit, as a bullet's do.
        if (IBattleOverlay* overlay = FindPort<IBattleOverlay>(*this)) {
            Vector3 at = target->transform()->position();
            if (result.hpDelta < 0)
                overlay->ShowJumpText(std::to_string(-result.hpDelta), 0xEB2845FFu, Jittered(at));
            if (result.armorDelta < 0)
                overlay->ShowJumpText(std::to_string(-result.armorDelta), 0x466FDEFFu, Jittered(at));
            if (result.isInValidByFrontalImmortant) overlay->ShowJumpText("无效", 0x808080FFu, Jittered(at));
        }
    }
}

void RoleController::StartCloseAttack() {
    if (IsDead() || isDizzied || isRolling || isLoadingBullet || isThrowing || isCloseAttacking) return;
    Interrupted({RoleState::recover, RoleState::repair, RoleState::rescue, RoleState::attack});
    StartCloseAttackRoutine();
}

void RoleController::StartCloseAttackRoutine() {
    StopCloseAttackRoutine();
    closeAttackRoutine = StartRoutine(CloseAttackRoutine());
}

void RoleController::StopCloseAttackRoutine() {
    StopRoutine(closeAttackRoutine);
    closeAttackRoutine = {};
    if (animator) animator->speed = 1.0f;
}

engine::Routine RoleController::CloseAttackRoutine() {
    isCloseAttacking = true;
    if (skeletonController) skeletonController->ShowSabre();
    WeaponPropertyData melee;
    melee.attackRange = kCloseAttackRange;
    melee.weaponType = WeaponType::军刀;
    melee.bodyAttack = kCloseAttackDamage;
    melee.attackRate = 60.0f;
    melee.attackType = AttackType::军刀;
    SetWeaponTypeAnimation(melee);
    co_await engine::WaitFixedStep();
    while (true) {
        if (roleProperty->attackCooling <= kTimeEpsilon) {
            roleProperty->attackCooling = 1.0f;
            SetAttackPlaybackSpeed(1.0f);
            SetAnimTrigger(animatorParameters.doAttackDirectly);
            if (PlaceholderClipLength("AttackEmpty") <= 0.0f) {
                OneShotComplete();
                co_return;
            }
        }
        co_await engine::WaitFixedStep();
    }
}

void RoleController::StopCloseAttack() {
    isCloseAttacking = false;
    SetAnimBool(animatorParameters.isAttacking, false);
    RestoreLayersAndSpeed();
    StopCloseAttackRoutine();
    if (skeletonController) skeletonController->HideSabre();
    SetWeaponTypeAnimation(roleProperty && roleProperty->weaponPropertyData
                               ? *roleProperty->weaponPropertyData
                               : WeaponPropertyData());
}

void RoleController::StartLoadBullet() {
    if (IsWeaponMelee() || IsDead() || isDizzied || isLoadingBullet || isThrowing ||
        roleProperty->bulletCount >= roleProperty->clipCapacity)
        return;
    Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::recover, RoleState::repair,
                 RoleState::rescue});
    StopLoadBullet();
    loadBulletRoutine = StartRoutine(LoadBulletRoutine());
}

engine::Routine RoleController::LoadBulletRoutine() {
    StopAttack();
    isLoadingBullet = true;
    SetAnimBool(animatorParameters.isLoadingBullet, true);
    RoleProperty& rp = *roleProperty;
    rp.residueLoadBulletTime = rp.RealLoadBulletDuration();
    PlaySound("huandan");
    // A reload that takes no time fills the clip at once; otherwise the role could never fire again.
    if (rp.residueLoadBulletTime <= 0.0f) {
        rp.bulletCount = rp.clipCapacity;
        rp.residueLoadBulletTime = 0.0f;
        isLoadingBullet = false;
        SetAnimBool(animatorParameters.isLoadingBullet, false);
        co_return;
    }
    co_await engine::WaitFixedStep();
    while (true) {
        rp.residueLoadBulletTime -= StepTime();
        if (rp.residueLoadBulletTime <= kTimeEpsilon) {
            rp.bulletCount = rp.clipCapacity;
            rp.residueLoadBulletTime = 0.0f;
            isLoadingBullet = false;
            SetAnimBool(animatorParameters.isLoadingBullet, false);
            co_return;
        }
        co_await engine::WaitFixedStep();
    }
}

void RoleController::StopLoadBullet() {
    StopRoutine(loadBulletRoutine);
    loadBulletRoutine = {};
    isLoadingBullet = false;
    SetAnimBool(animatorParameters.isLoadingBullet, false);
    if (roleProperty) roleProperty->residueLoadBulletTime = 0.0f;
}

// ---- heal, repair, rescue, stun, death, revive ----

engine::Routine RoleController::WaitOutTimedAction(float duration) {
    float timer = duration;
    roleProperty->maxWaitingTime = roleProperty->residueWaitingTime = duration;
    co_await engine::WaitFixedStep();
    while (true) {
        timer -= StepTime();
        roleProperty->residueWaitingTime = timer;
        if (timer <= kTimeEpsilon) break;
        co_await engine::WaitFixedStep();
    }
    roleProperty->residueWaitingTime = 0.0f;
    // The clip's event completes the action; a clip that never reaches it must not hold the role.
    for (float waited = 0.0f; waited < kCompleteGraceSeconds - kTimeEpsilon; waited += StepTime())
        co_await engine::WaitFixedStep();
}

void RoleController::StartRecover() {
    if (IsDead() || isDizzied || isRolling || isRecovering) return;
    Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::loadBullet, RoleState::repair,
                 RoleState::rescue});
    StopRecoverRoutine();
    recoverRoutine = StartRoutine(RecoverRoutine());
}

engine::Routine RoleController::RecoverRoutine() {
    isRecovering = true;
    SetAnimTrigger(animatorParameters.recover);
    SetAnimBool(animatorParameters.isRecovering, true);
    PlaySound("daxue_vorlak", &playRecoverAudioSource);
    co_await WaitOutTimedAction(kRecoverDuration);
    if (isRecovering) {
        StopRecoverRoutine();
        if (IGameManager* game = FindPort<IGameManager>(*this)) game->DoRecover(gameObject());
    }
}

void RoleController::OnCompleteRecover() {
    if (!isRecovering) return;  // completed or cancelled already: nothing is spent twice
    StopRecoverRoutine();
    if (IGameManager* game = FindPort<IGameManager>(*this)) game->DoRecover(gameObject());
}

void RoleController::StopRecoverRoutine() {
    StopRoutine(recoverRoutine);
    isRecovering = false;
    SetAnimBool(animatorParameters.isRecovering, false);
    if (roleProperty) roleProperty->maxWaitingTime = roleProperty->residueWaitingTime = 0.0f;
    StopKeptSound(playRecoverAudioSource, "daxue_vorlak");
    StartRoutine(WaitThenHideProp(0.03f));
    StartRoutine(WaitThenHideProp(0.05f));
}

void RoleController::StartRepair() {
    if (IsDead() || isDizzied || isRolling || isRepairing) return;
    Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::loadBullet, RoleState::recover,
                 RoleState::repair, RoleState::rescue});
    StopRepairRoutine();
    repairRoutine = StartRoutine(RepairRoutine());
}

engine::Routine RoleController::RepairRoutine() {
    isRepairing = true;
    SetAnimTrigger(animatorParameters.repair);
    SetAnimBool(animatorParameters.isRepairing, true);
    if (skeletonController)
        skeletonController->SetHeroSkeletonSlot(HeroSkeletonSlotType::backplate, "role/backplate");
    PlaySound("xiujia_vorlak", &playRepairAudioSource);
    co_await WaitOutTimedAction(kRepairDuration);
    if (isRepairing) {
        StopRepairRoutine();
        if (IGameManager* game = FindPort<IGameManager>(*this)) game->DoRepair(gameObject());
    }
}

void RoleController::OnCompleteRepair() {
    if (!isRepairing) return;
    engine::Log::Info("OnCompleteRepair");
    StopRepairRoutine();
    if (IGameManager* game = FindPort<IGameManager>(*this)) game->DoRepair(gameObject());
}

void RoleController::StopRepairRoutine() {
    StopRoutine(repairRoutine);
    isRepairing = false;
    SetAnimBool(animatorParameters.isRepairing, false);
    if (roleProperty) roleProperty->maxWaitingTime = roleProperty->residueWaitingTime = 0.0f;
    StopKeptSound(playRepairAudioSource, "xiujia_vorlak");
    StartRoutine(WaitThenHideProp(0.03f));
    StartRoutine(WaitThenHideProp(0.05f));
}

void RoleController::StartRescue(engine::GameObject* target) {
    rescueTarget = target;
    if (IsDead() || isDizzied || isRolling || isRescuing) return;
    Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::loadBullet, RoleState::recover,
                 RoleState::repair, RoleState::rescue});
    StopRescueRoutine();
    rescueRoutine = StartRoutine(RescueRoutine());
}

engine::Routine RoleController::RescueRoutine() {
    if (IBattleManager* battle = FindPort<IBattleManager>(*this)) battle->TryToRescue(rescueTarget.Get());
    SetColliderHeight(squattingColliderSizeY);
    isRescuing = true;
    SetAnimTrigger(animatorParameters.rescue);
    SetAnimBool(animatorParameters.isRescuing, true);
    PlaySound("jiuyuan_vorlak", &playRescueAudioSource);
    float timer = kRescueDuration;
    roleProperty->maxWaitingTime = roleProperty->residueWaitingTime = kRescueDuration;
    while (timer > kTimeEpsilon) {
        co_await engine::WaitFixedStep();
        timer -= StepTime();
        roleProperty->residueWaitingTime = timer;
        engine::GameObject* target = rescueTarget.Get();
        RoleProperty* targetProperty = target ? target->GetComponent<RoleProperty>() : nullptr;
        bool isStillDowned = targetProperty && !targetProperty->IsDeadEntirely() &&
                             (targetProperty->maxHp < 1 || targetProperty->currentHp < 1);
        if (!target || !target->activeInHierarchy() || !isStillDowned) {
            StopRescueRoutine();  // releases the target
            co_return;
        }
    }
    roleProperty->residueWaitingTime = 0.0f;
    for (float waited = 0.0f; waited < kCompleteGraceSeconds - kTimeEpsilon; waited += StepTime())
        co_await engine::WaitFixedStep();
    if (isRescuing) OnCompleteRescue();
}

void RoleController::OnCompleteRescue() {
    if (!isRescuing) return;
    engine::Log::Info("OnCompleteRescue");
    engine::GameObject* target = rescueTarget.Get();
    StopRescueRoutine(true);
    if (IBattleManager* battle = FindPort<IBattleManager>(*this))
        battle->CompleteResuce(gameObject(), target);
}

void RoleController::StopRescueRoutine(bool isCompleted) {
    bool wasRescuing = isRescuing;
    StopRoutine(rescueRoutine);
    isRescuing = false;
    SetAnimBool(animatorParameters.isRescuing, false);
    if (roleProperty) roleProperty->maxWaitingTime = roleProperty->residueWaitingTime = 0.0f;
    SetColliderHeight(standingColliderSizeY);
    StopKeptSound(playRescueAudioSource, "jiuyuan_vorlak");
    StartRoutine(WaitThenHideProp(0.03f));
    StartRoutine(WaitThenHideProp(0.06f));
    // A rescue that ends without completing never leaves the target unable to move.
    if (wasRescuing && !isCompleted && rescueTarget)
        if (IBattleManager* battle = FindPort<IBattleManager>(*this)) battle->PauseResuce(rescueTarget.Get());
}

void RoleController::AccecptingRescue() {
    isBanMove = true;
}
void RoleController::PauseRescue() {
    isBanMove = false;
}

void RoleController::CompleteAcceptingRescue() {
    isBanMove = false;
    if (roleProperty) {
        roleProperty->currentHp = 10;
        roleProperty->currentCollaspHp = roleProperty->maxCollaspHp;
    }
    SetNormalAnimation();
}

engine::Routine RoleController::WaitThenHideProp(float waitTime) {
    co_await engine::WaitSeconds(waitTime);
    if (!skeletonController) co_return;
    if (roleProperty && roleProperty->weaponPropertyData)
        skeletonController->SetWeaponSkeleton(*roleProperty->weaponPropertyData);
    skeletonController->HideProp();
}

void RoleController::StartDizzy(float duration) {
    StopDizzy();
    Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::aiming, RoleState::loadBullet,
                 RoleState::recover, RoleState::repair, RoleState::rescue, RoleState::throwing});
    isDizzied = true;
    dizzyTimer = duration;
    dizzyRoutine = StartRoutine(DizzyRoutine());
}

engine::Routine RoleController::DizzyRoutine() {
    SetAnimBool(animatorParameters.isDizzied, true);
    SetAnimTrigger(animatorParameters.dizzy);
    while (dizzyTimer > kTimeEpsilon) {
        dizzyTimer -= StepTime();
        co_await engine::WaitFixedStep();
    }
    StopDizzy();
}

void RoleController::StopDizzy() {
    isDizzied = false;
    dizzyTimer = 0.0f;
    SetAnimBool(animatorParameters.isDizzied, false);
    StopRoutine(dizzyRoutine);
}

void RoleController::Dead() {
    // A downed role cannot go on rescuing: its rescue ends too, and its target is released.
    Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::roll, RoleState::aiming,
                 RoleState::loadBullet, RoleState::recover, RoleState::repair, RoleState::rescue,
                 RoleState::throwing, RoleState::dizzy});
    SetAnimTrigger(animatorParameters.dead);
    PlaySound("siwang");
}

void RoleController::DeadEntirely() {
    Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::roll, RoleState::aiming,
                 RoleState::loadBullet, RoleState::recover, RoleState::repair, RoleState::rescue,
                 RoleState::throwing, RoleState::dizzy});
    SetAnimTrigger(animatorParameters.deadEntirely);
    if (collider2D) collider2D->SetEnabled(false);
}

void RoleController::Relife() {
    if (roleProperty) {
        roleProperty->currentHp = 10;
        roleProperty->currentCollaspHp = roleProperty->maxCollaspHp;
    }
    ResetStatus();
}

// ---- throwing ----

void RoleController::StartThrowAmmunition(Vector3 targetPos, AmmunitionType newAmmunitionType) {
    if (IsDead() || isDizzied || isRolling || isThrowing) return;
    Interrupted({RoleState::attack, RoleState::closeAttack, RoleState::loadBullet, RoleState::recover,
                 RoleState::repair, RoleState::rescue});
    ammunitionDropPos = targetPos;
    ammunitionType = newAmmunitionType;
    PrepareThrow();
}

void RoleController::PrepareThrow() {
    StopAttack();
    isFixedForward = true;
    TurnLeftOrRight(ammunitionDropPos.x < transform()->position().x);
    if (skeletonController) {
        skeletonController->SetHeroSkeletonSlot(HeroSkeletonSlotType::gun_1_0, "");
        skeletonController->SetHeroSkeletonSlot(HeroSkeletonSlotType::arm_gun_0, "");
        skeletonController->SetHeroSkeletonSlot(HeroSkeletonSlotType::grenade_0,
                                                AssetManager::GetAmmunitionSkeletonAssetName(ammunitionType));
    }
    isThrowing = true;
    SetAnimBool(animatorParameters.isThrowing, true);
    SetAnimTrigger(animatorParameters.prepareThrow);
}

void RoleController::OnCompletePrepareThrow() {
    if (isThrowing) Throw();
}

void RoleController::Throw() {
    if (IGameManager* game = FindPort<IGameManager>(*this))
        game->ThrowAmmunition(gameObject(), ammunitionType);
    SetAnimTrigger(animatorParameters.throwOut);
}

void RoleController::OnThrowOut() {
    // A throw cancelled before its release throws nothing.
    if (!isThrowing) return;
    const char* poolName = AmmunitionLanding::FlyingName(ammunitionType);
    ObjectPoolManager* pools = ObjectPoolManager::Instance();
    engine::GameObject* thrown = poolName && pools ? pools->GetProjectile(poolName) : nullptr;
    if (!thrown) return;
    if (auto* renderer = thrown->GetComponent<engine::Renderer2D>()) renderer->SetSortingLayerName("Bullet");
    Vector3 from = transform()->position();
    if (skeletonRenderer && skeletonRenderer->HasSkeleton()) {
        try {
            from = skeletonRenderer->GetSlotWorldPosition(SlotName(HeroSkeletonSlotType::grenade_0));
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("投掷物位置：") + e.what());
        }
    }
    thrown->transform()->SetPosition(from);
    if (skeletonController) skeletonController->SetHeroSkeletonSlot(HeroSkeletonSlotType::grenade_0, "");
    // The landing is this release's: a second throw during the flight changes nothing of it.
    engine::Ref<engine::GameObject> thrower(gameObject());
    AmmunitionType releasedType = ammunitionType;
    Vector3 aimedPos = ammunitionDropPos;
    if (auto* projectile = thrown->GetComponent<ProjectileBase>())
        projectile->InitParabolaMove(ammunitionDropPos, kThrowHeight, kThrowDuration, false, nullptr,
                                     [thrower, releasedType, aimedPos](Vector3 landedAt) {
                                         AmmunitionLanding::Drop(thrower, releasedType, landedAt, aimedPos);
                                     });
    PlaySound("touzhi");
    if (IBattleManager* battle = FindPort<IBattleManager>(*this))
        battle->OnAmmunitionThrow(gameObject(), thrown, ammunitionDropPos);
}

void RoleController::OnCompleteThrow() {
    if (isThrowing) StopThrow();
}

void RoleController::StopThrow() {
    isThrowing = false;
    SetAnimBool(animatorParameters.isThrowing, false);
    if (skeletonController && roleProperty && roleProperty->weaponPropertyData)
        skeletonController->SetWeaponSkeleton(*roleProperty->weaponPropertyData);
    isFixedForward = false;
}

void RoleController::AmmunitionDrop(AmmunitionType droppedType, Vector3 dropPos) {
    AmmunitionLanding::Drop(engine::Ref<engine::GameObject>(gameObject()), droppedType, dropPos,
                            ammunitionDropPos);
}

// ---- animation clips, events and diagnostics ----

void RoleController::BuildOverrideController() {
    if (!animator) return;
    try {
        if (const auto& old = animator->OverrideController()) {
            overrideController = std::make_shared<engine::AnimatorOverrideController>(old->Base());
            for (const auto& [name, clip] : old->Overrides()) overrideController->Set(name, clip);
        } else if (animator->Controller()) {
            overrideController = std::make_shared<engine::AnimatorOverrideController>(animator->Controller());
        } else {
            engine::Log::Error("[RoleController] 角色没有动画控制器：" + gameObject()->name);
            return;
        }
        animator->SetOverrideController(overrideController);
        animatorParameters.Resolve(*animator);
    } catch (const std::exception& e) {
        overrideController.reset();
        engine::Log::Error(std::string("[RoleController] 创建动画覆盖失败：") + e.what());
    }
}

std::shared_ptr<engine::AnimationClip> RoleController::GetAnimationClipFromAnimationController(
    std::string_view clipName) const {
    AssetManager* assets = AssetManager::Instance();
    return assets ? assets->GetRoleAnimationClip(clipName, roleAnimationType) : nullptr;
}

void RoleController::SetOverride(std::string_view placeholder, std::string_view clipName) {
    if (overrideController)
        overrideController->Set(placeholder, GetAnimationClipFromAnimationController(clipName));
}

float RoleController::PlaceholderClipLength(std::string_view placeholder) const {
    if (!overrideController) return 0.0f;
    auto clip = overrideController->GetClip(placeholder);
    return clip ? clip->length : 0.0f;
}

void RoleController::SetWeaponTypeAnimation(const WeaponPropertyData& weapon) {
    if (weapon.weaponType != WeaponType::军刀) {
        SetOverride("AimingEmpty", weapon.walkArmAnimationName);
        SetOverride("AttackEmpty", weapon.attackAnimationName);
        if (weapon.attackAnimationName == "attack_1")
            shotBulletSlotType = HeroSkeletonSlotType::effect_01;
        else if (weapon.attackAnimationName == "attack_2")
            shotBulletSlotType = HeroSkeletonSlotType::effect_011;
        else
            shotBulletSlotType = HeroSkeletonSlotType::effect_0;
        switch (roleAnimationType) {
            case RoleAnimationType::ostaVin:
            case RoleAnimationType::boss0:
            case RoleAnimationType::boss1:
                shotBulletSlotType = HeroSkeletonSlotType::effect_0;
                SetOverride("AimingEmpty", "walk_arm");
                SetOverride("AttackEmpty", "attack_0");
                break;
            case RoleAnimationType::paladin:
                shotBulletSlotType = HeroSkeletonSlotType::effect_0;
                SetOverride("AimingEmpty", "walk_arm");
                break;
            default:
                break;
        }
    } else {
        SetOverride("AimingEmpty", "idle_arm");
        SetOverride("AttackEmpty", "attack_3");
    }
}

void RoleController::SetNormalAnimation() {
    bool isHumanRig = roleAnimationType == RoleAnimationType::role0 ||
                      roleAnimationType == RoleAnimationType::role1 ||
                      roleAnimationType == RoleAnimationType::role2;
    bool isBoss =
        roleAnimationType == RoleAnimationType::boss0 || roleAnimationType == RoleAnimationType::boss1;
    SetOverride("Idle_bodyEmpty", "idle_body");
    SetOverride("Walk_bodyEmpty", "walk_body");
    SetOverride("BackWalkEmpty", isHumanRig ? "backwalk" : "backwalk_body");
    if (isBoss) {
        SetOverride("RecoverEmpty", "healing");
        SetOverride("repairEmpry", "repair");
        SetOverride("prepareThrowEmpty", "throw_0");
        SetOverride("ThrowEmpty", "throw_1");
    }
}

void RoleController::SetDeadAnimation() {
    bool isHumanRig = roleAnimationType == RoleAnimationType::role0 ||
                      roleAnimationType == RoleAnimationType::role1 ||
                      roleAnimationType == RoleAnimationType::role2;
    SetOverride("Idle_bodyEmpty", "idle_fallen");
    SetOverride("Walk_bodyEmpty", "crawl");
    SetOverride("BackWalkEmpty", isHumanRig ? "backwalk" : "backwalk_body");
}

std::shared_ptr<engine::AnimationClip> RoleController::GetAnimationClipByNameFromAnimator(
    std::string_view clipName) const {
    if (!animator || !animator->HasController()) return nullptr;
    for (const auto& clip : animator->GetAnimationClips()) {
        if (clip && clip->name == clipName) {
            engine::Log::Info("找到名为 '" + std::string(clipName) + "' 的动画片段");
            return clip;
        }
    }
    engine::Log::Warning("未找到名为 '" + std::string(clipName) + "' 的动画片段");
    return nullptr;
}

void RoleController::ForcePlayAnimation(std::string_view animationName, int layerIndex,
                                        float normalizedTime) {
    if (!animator) {
        engine::Log::Error("[RoleController] 没有动画状态机");
        return;
    }
    engine::Log::Info("强制播放动画：" + std::string(animationName));
    animator->Play(animationName, layerIndex, normalizedTime);
    engine::Log::Info("当前动画状态：" +
                      std::to_string(animator->GetCurrentStateFullPathHash(std::max(layerIndex, 0))));
}

void RoleController::SetAnimTrigger(const RoleAnimatorParameter& p) {
    // A reset's "Idle" stays latched while the body already idles; a later body state must not be
    // bounced straight back to idle by it.
    const RoleAnimatorParameters& a = animatorParameters;
    if (&p == &a.roll || &p == &a.squat || &p == &a.dizzy || &p == &a.dead || &p == &a.deadEntirely)
        RoleAnimatorParameters::ResetTrigger(animator, a.idle);
    RoleAnimatorParameters::SetTrigger(animator, p);
}

void RoleController::SetAnimBool(const RoleAnimatorParameter& p, bool value) {
    RoleAnimatorParameters::SetBool(animator, p, value);
}

void RoleController::PlaySound(std::string_view name, engine::Ref<engine::AudioSource>* kept) {
    AudioManager* audio = AudioManager::Instance();
    if (!audio) return;
    engine::AudioSource* source =
        audio->PlayEffect(engine::AudioClip::Load("Audios/其他/" + std::string(name)), 1.0f, 5);
    if (kept) *kept = source;
}

void RoleController::StopKeptSound(engine::Ref<engine::AudioSource>& kept, std::string_view name) {
    engine::AudioSource* source = kept.Get();
    if (!source || !source->isPlaying() || !source->clip) return;
    if (source->clip == engine::AudioClip::Load("Audios/其他/" + std::string(name))) source->Stop();
}

void RoleController::SyncSkeletonMotion() {
    engine::AnimationState* state = skeletonRenderer ? skeletonRenderer->GetAnimationState() : nullptr;
    if (!state) return;
    // The body's pose follows the roll first, then walking; a pose already playing is not restarted.
    const char* motion = isRolling ? "roll" : (isMoving ? "walk" : "idle");
    if (engine::TrackEntry* current = state->GetCurrent(0); current && current->animationName == motion)
        return;
    try {
        state->SetAnimation(0, motion, !isRolling);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("角色骨骼动画：") + e.what());
    }
}

std::string RoleController::CurrentActionName() const {
    if (IsDeadEntirely()) return "deadEntirely";
    if (isAttacking || isRunShotDelay) return "attack";
    if (isCloseAttacking) return "closeAttack";
    if (isRolling) return "roll";
    if (isAiming) return "aiming";
    if (isLoadingBullet) return "loadBullet";
    if (isRecovering) return "recover";
    if (isRepairing) return "repair";
    if (isRescuing) return "rescue";
    if (isThrowing) return "throwing";
    if (isDizzied) return "dizzy";
    return "idle";
}

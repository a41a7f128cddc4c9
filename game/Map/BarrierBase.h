// A destructible map object: barriers, containers and loot boxes. Hit points, an intact and a damaged
// picture, burning, invincibility and destruction.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "Role/AttackInfo.h"
#include "Role/DamageResult.h"
#include "Role/IBarrier.h"
#include "View/IBarrierHp.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

class BarrierBase : public engine::ComponentOf<BarrierBase>, public IBarrierHp, public IBarrier {
  public:
    static constexpr int initHp = 1000;
    static constexpr int trainingHp = 10000;
    static constexpr int fireDamage = 10;
    static constexpr float burningInterval = 1.0f;
    static constexpr const char* dieSoundPath = "Audios/其他/zhangaiwubaozha_vorlak";

    bool isChangeSprite = true;
    // Sprite paths: 0 intact, 1 damaged.
    std::array<std::string, 2> sprites;
    int maxHp = 0;
    int currentHp = 0;
    bool isCombustible = false;
    bool isBurning = false;
    float burningTimer = 0.0f;
    bool isvincible = false;
    std::shared_ptr<engine::AudioClip> hitedByBulletSound;

    bool IsDead() const { return currentHp <= 0; }
    // What its overhead bar shows.
    int32_t BarrierMaxHp() const override { return maxHp; }
    int32_t BarrierCurrentHp() const override { return currentHp; }

    void OnEnable() override { isBurning = false; }
    void FixedUpdate() override;

    // What the fight asks of it (bullets, fires, cover).
    DamageResult TakeDamage(const AttackInfo& attackInfo) override;
    bool IsCovering(engine::Vector3 rolePosition) const override;
    bool IsCombustible() const override { return isCombustible; }
    void SetBurning() override { SetFire(); }
    void Init();
    void InitTraining();
    void RenderSprite();
    void EnterInvincible() { isvincible = true; }
    void ExitInvincible() { isvincible = false; }
    void SetFire();
    void Die();
};

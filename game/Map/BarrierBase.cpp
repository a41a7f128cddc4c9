// Hits, burning and destruction of a barrier or container.
#include "Map/BarrierBase.h"

#include <exception>
#include <string>

#include "Map/MapFlowView.h"
#include "Map/MapRaidContext.h"
#include "Services/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// Handles the life of a destructible map object, from Init or InitTraining setting its hit points
// to Die removing it. Bullets and fire both go through TakeDamage, which lowers currentHp, swaps
// the picture at half health and calls Die at zero. Burning is driven by FixedUpdate, which deals
// timed fire hits to the object itself through the same method.
void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) {
    if (auto* audio = AudioManager::Instance(); audio && clip) audio->PlayEffect(clip, 1.0f, 5);
}

}  // namespace

DamageResult BarrierBase::TakeDamage(const AttackInfo& attackInfo) {
    if (attackInfo.attackEntityType == AttackEntityType::bullet) PlayEffect(hitedByBulletSound);
    DamageResult result;
    // A dead or invincible barrier returns the untouched default result, though a bullet has
    // already made its sound. This also keeps Die from running again on later hits.
    if (currentHp <= 0 || isvincible) return result;
    int oldHp = currentHp;
    currentHp -= attackInfo.bodyAttack;
    if (currentHp <= 0) {
        currentHp = 0;
        result.isKill = true;
    }
    // Measured after the clamp to zero, so it is the health really lost: 30 hit points struck for
    // 50 give -30, not -50.
    result.hpDelta = currentHp - oldHp;
    // True only for the hit that crosses the half mark. With 1000 hit points, 520 to 480 redraws
    // the sprite, while 480 to 430 does not.
    if (maxHp > 0 && static_cast<double>(oldHp) / maxHp >= 0.5 &&
        static_cast<double>(currentHp) / maxHp < 0.5)
        RenderSprite();
    if (currentHp == 0) Die();
    return result;
}

void BarrierBase::Init() {
    maxHp = initHp;
    currentHp = initHp;
    RenderSprite();
}

void BarrierBase::InitTraining() {
    maxHp = trainingHp;
    currentHp = trainingHp;
    RenderSprite();
}

void BarrierBase::RenderSprite() {
    if (!isChangeSprite) return;
    try {
        auto* renderer = GetComponent<engine::SpriteRenderer>();
        if (!renderer) throw std::runtime_error("no sprite renderer on " + DebugName());
        // Exactly half still counts as intact, matching the test in TakeDamage; the two must
        // change together.
        bool isIntact = maxHp > 0 && static_cast<double>(currentHp) / maxHp >= 0.5;
        const std::string& sprite = sprites[isIntact ? 0 : 1];
        if (sprite.empty()) throw std::runtime_error("no sprite " + std::to_string(isIntact ? 0 : 1));
        renderer->spritePath = sprite;
    } catch (const std::exception& error) {
        // A missing renderer or sprite path is logged and goes no further, so TakeDamage can still
        // finish the hit.
        engine::Log::Error(error.what());
    }
}

bool BarrierBase::IsCovering(engine::Vector3 rolePosition) const {
    return (rolePosition - transform()->position()).Magnitude() < 1.0f;
}

void BarrierBase::SetFire() {
    if (isCombustible) isBurning = true;
}

// Once the timer has run out, a step deals one fire hit and sets it to burningInterval again. With
// the timer at its initial 0 the first hit comes on the first step after catching fire.
void BarrierBase::FixedUpdate() {
    if (!isBurning || !isCombustible) return;
    if (burningTimer > 0.0f) {
        burningTimer -= engine::Time::fixedDeltaTime();
        return;
    }
    burningTimer = burningInterval;
    AttackInfo fire;
    fire.attackEntityType = AttackEntityType::fire;
    fire.bodyAttack = fireDamage;
    // Read before the hit, because that hit may destroy the barrier through Die.
    engine::Vector3 at = transform()->position();
    DamageResult result = TakeDamage(fire);
    if (result.hpDelta < 0) {
        float dx = engine::Random::Range(-0.5f, 0.5f);
        float dy = engine::Random::Range(-0.5f, 0.5f);
        if (MapFlowView* view = MapFlowView::Find())
            view->ShowJumpText(std::to_string(-result.hpDelta), engine::Color::FromBytes(235, 40, 69, 255),
                               at + engine::Vector3{dx, dy, 0.0f});
    }
}

void BarrierBase::Die() {
    PlayEffect(engine::AudioClip::Load(dieSoundPath));
    MapRaidContext* raid = MapRaidContext::Find();
    if (raid && raid->State() == GameState::trainingRoom) {
        gameObject()->SetActive(false);
        return;
    }
    // Without a raid, or when BarrierDestroy returns false, the object is at least deactivated.
    if (!raid || !raid->BarrierDestroy(gameObject())) gameObject()->SetActive(false);
}

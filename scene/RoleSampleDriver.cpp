/*
 * Holds a role in one pose for the sample. Start runs once to switch off the AI, dress the role
 * from the enemyId record and face it; FixedUpdate then feeds the RoleController movement or
 * attack input by mode. The fields Start reads have to be set before it runs.
 */
#include "scene/RoleSampleDriver.h"

#include "Grid/ArmorPropertyData.h"
#include "Grid/WeaponPropertyData.h"
#include "Role/Control/AIControl.h"
#include "Role/Enemy.h"
#include "Role/MainPlayer.h"
#include "Role/RoleController.h"
#include "Role/Teammate.h"
#include "Services/DataConfigManager.h"
#include "View/HPBar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void RoleSampleDriver::Start() {
    // The sample shows set poses: this driver, not the AI, moves the role.
    if (auto* ai = GetComponent<AIControl>()) ai->SetEnabled(false);
    auto* tables = DataConfigManager::Instance();
    // Null without the tables; the player then puts nothing on.
    const EnemyConfig* config = tables ? tables->GetEnemyConfig(enemyId) : nullptr;
    if (auto* enemy = GetComponent<Enemy>())
        enemy->Init(config);
    else if (auto* mate = GetComponent<Teammate>())
        mate->Init(config);
    else if (auto* player = GetComponent<MainPlayer>(); player && config) {
        player->UseWeapon(WeaponPropertyData(config->weaponId, config->accessoryIdList));
        player->UseArmor(ArmorPropertyData(config->helmetId, config->armorId, config->cuishId));
    }
    if (auto* c = GetComponent<RoleController>()) c->TurnLeftOrRight(isFacingLeft);
    // Brought into the sample's fight: the role gets its overhead bar.
    HPBar::TakeFor(gameObject(), barType);
}

void RoleSampleDriver::FixedUpdate() {
    auto* c = GetComponent<RoleController>();
    if (!c) return;
    switch (mode) {
        case Mode::stand:
            break;
        case Mode::walk:
            walkTimer += engine::Time::fixedDeltaTime();
            // Keeps the timer within -2 to 2: the role goes right for two seconds, the timer wraps
            // from just over 2 to about -2, then it goes left for two.
            if (walkTimer > 2.0f) walkTimer -= 4.0f;
            c->SetMovingDir({walkTimer > 0.0f ? 1.0f : -1.0f, 0.0f});
            break;
        case Mode::fire:
            c->SetInputAttack(isFacingLeft, !isFacingLeft);
            break;
    }
}
